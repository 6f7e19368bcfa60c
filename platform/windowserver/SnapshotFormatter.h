#pragma once
// The text snapshot of a window and the Dock tile, as the headless screen prints it:
//
//   window "Title" close-box
//     SMPT LTabGroup value 2 of "Link|Setup|About" enabled visible
//       TXT1 LStaticText "Connect" disabled visible
//       BAR1 LProgressBar value 40 of 0..100 enabled hidden
//       ONB1 LBevelButton "ON" value 1 enabled visible
//   dock 128x128 crc32 5d1a0c3e
//
// One pane a line, indented two spaces a level. A text pane shows its text, a bar and a
// selector their value and range, a button its title and value; other panes show a text or
// a value only when they have one. Texts are quoted; '"', '\' and bytes outside printable
// ASCII are escaped. "no window" stands for a window that is not on the screen. The Dock tile
// shows as its size and the CRC-32 of its RGBA bytes, or "dock none" when it has no image.

#include "platform/windowserver/DisplayList.h"

#include <string>

// windowID 0: the front window.
std::string FormatSnapshot(const DisplayState& state, UInt32 windowID);

// The snapshot's line for the tile, without its line end: "dock 128x128 crc32 5d1a0c3e".
std::string DockTileLine(const DockTileImage& tile);
