#pragma once
// The text snapshot of a window and the Dock tile, as the headless screen prints it:
//
//   window "Title" close-box
//     SMPT LTabGroup value 2 of "Link|Setup|About" enabled visible
//       TXT1 LStaticText "Connect" disabled visible
//       BAR1 LProgressBar value 40 of 0..100 enabled hidden
//       ONB1 LBevelButton "ON" value 1 enabled visible
//   dock "signal 3"
//
// One pane a line, indented two spaces a level. A text pane shows its text, a bar and a
// selector their value and range, a button its title and value; other panes show a text or
// a value only when they have one. Texts are quoted; '"', '\' and bytes outside printable
// ASCII are escaped. "no window" stands for a window that is not on the screen.

#include "windowserver/DisplayList.h"

#include <string>

// windowID 0: the front window.
std::string FormatSnapshot(const DisplayState& state, UInt32 windowID);
