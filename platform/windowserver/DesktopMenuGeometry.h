#pragma once
// Where the desktop screen puts the menu titles, in the X window's coordinates, and the items
// of an open menu, in the menu's own window; shared by the painters and the screen.

#include "platform/windowserver/DisplayList.h"

#include <string>
#include <vector>

struct DesktopMenuPanel {
    Point size;              // of the menu's window (h: width, v: height)
    std::vector<Rect> items; // one a menu item, separators included
};

// One box a menu title, left to right along the menu bar.
std::vector<Rect> DesktopMenuTitles(const std::vector<DisplayMenu>& menus);

// The menu laid out in a window of its own, at least as wide as its title.
DesktopMenuPanel DesktopMenuLayout(const DisplayMenu& menu, int titleWidth);

// "Ctrl+K" for the key equivalent 'k' or 'K'.
std::string DesktopKeyEquivalentText(char key);

namespace DesktopMenuMetrics {
inline constexpr int kTitlePadding = 10;
inline constexpr int kBarInset = 4;
inline constexpr int kItemHeight = 22;
inline constexpr int kSeparatorHeight = 9;
inline constexpr int kPanelPadding = 4;
inline constexpr int kMarkColumn = 22;
inline constexpr int kKeyGap = 28;
inline constexpr int kRightPadding = 14;
} // namespace DesktopMenuMetrics
