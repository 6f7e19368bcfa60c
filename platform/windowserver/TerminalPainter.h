#pragma once
// Draws a DisplayState onto the current curses screen (stdscr), without refreshing it:
// the menu bar on the top row, the windows back to front, the open menu, and a status line
// with the Dock tile and the key help on the bottom row.
// Pane and window frames map to cells at 8 pixels a column and 16 pixels a row; a pane draws
// within its own frame. A window's border lies one cell outside its content.
// Buttons show as "[*Title]" when their value is 1 and "[ Title]" otherwise; the chosen
// title of a selector is in brackets; bars as "[####......] 40"; disabled panes are dim and
// the focused pane is in reverse video. Text outside printable ASCII shows as '?'.

#include "windowserver/DisplayList.h"
#include "windowserver/ScreenEvent.h"
#include "windowserver/TerminalView.h"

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
