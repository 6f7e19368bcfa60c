#pragma once
// For the desktop painter's tests and benchmark: windows laid out like the application's, on
// a grid of 8 by 16 pixels, with the selector across the top and the panel below it.

#include "platform/windowserver/DisplayList.h"

#include <vector>

namespace DesktopTestWindow {

inline constexpr UInt32 kWindowID = 7;

// A frame of `columns` by `rows` cells from (column, row).
Rect Cells(int column, int row, int columns, int rows = 1);
DisplayPane Pane(DisplayPane::Kind kind, const char* id, Rect frame, std::string text = {});

// The selector (tab `chosen` on), the link-info panel's texts, a bar at `signal` of 100.
DisplayWindow LinkInfoPanel(SInt32 chosen = 1, SInt32 signal = 86);
// The selector on Setup and a panel of ON/OFF button pairs with Apply and Reset.
DisplayWindow SetupPanel();
// Apple, File, Display and Help menus, with key equivalents, check marks, a separator and a
// disabled item.
std::vector<DisplayMenu> Menus();

// The first pane with the ID; throws std::invalid_argument when there is none.
const DisplayPane& Find(const DisplayWindow& window, const char* id);
DisplayPane& Find(DisplayWindow& window, const char* id);

} // namespace DesktopTestWindow
