#pragma once
// Draws a DisplayState onto the current curses screen (stdscr), without refreshing it:
// the menu bar on the top row, the windows back to front, the open menu, and a status line
// on the bottom row: the Dock tile (4 by 2 cells in the corner, standing on the line), then
// the key help, the most important keys first. While no window is shown, a hint on the desk
// says how to get one back.
// Pane and window frames map to cells at 8 pixels a column and 16 pixels a row; a pane draws
// within its own frame, and a text taller than one row wraps within it. A window's border lies
// one cell outside its content.
// Buttons show as "[*Title]" when their value is 1 and "[ Title]" otherwise; the chosen
// title of a selector is in brackets; bars as "[####......] 40"; disabled panes are dim and
// the focused pane is in reverse video. Text outside printable ASCII shows as '?'.
// The tile's pixels show as half blocks in the terminal's colours where it has them, else as
// shades by brightness (block shades in UTF-8, " .:+#" otherwise).

#include "platform/windowserver/DisplayList.h"
#include "platform/windowserver/ScreenEvent.h"
#include "platform/windowserver/TerminalView.h"

#include <vector>

// A place on the screen that reports `event` when clicked.
struct HitZone {
    int row = 0;
    int column = 0;
    int width = 0;
    ScreenEvent event;
};

inline constexpr int kPixelsPerColumn = 8;
inline constexpr int kPixelsPerRow = 16;

// Returns the zones that a click can hit, the topmost first.
std::vector<HitZone> PaintScreen(const DisplayState& state, const TerminalView& view);
