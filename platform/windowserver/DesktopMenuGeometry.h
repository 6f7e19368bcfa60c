#pragma once
// Where the desktop screen puts the menu titles and an open menu, in the X window's
// coordinates; shared by the painter and by the damage computation.

#include "platform/windowserver/DisplayList.h"

#include <optional>
#include <string>
#include <vector>

struct DesktopOpenMenu {
    Rect area;               // everything the menu covers, its shadow included
    Rect panel;              // the menu itself
    std::vector<Rect> items; // one a menu item, separators included
};

// One box a menu title, left to right along the menu bar.
std::vector<Rect> DesktopMenuTitles(const std::vector<DisplayMenu>& menus);

// The menu `index` opened below its title, kept inside the window's width where it fits;
// nullopt when there is no such menu.
std::optional<DesktopOpenMenu> DesktopOpenMenuAt(const std::vector<DisplayMenu>& menus, int index,
                                                 int windowWidth);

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
inline constexpr int kShadow = 3;
} // namespace DesktopMenuMetrics
