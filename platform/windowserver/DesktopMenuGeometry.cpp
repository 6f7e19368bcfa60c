/*
 * Computes the menu bar's title boxes and an open menu's panel, shadowed area and item rows from
 * text widths and fixed metrics, so the painter and the damage computation share one set of
 * positions.
 */
#include "platform/windowserver/DesktopMenuGeometry.h"

#include "platform/windowserver/DesktopPainter.h"
#include "platform/windowserver/DesktopText.h"

#include <algorithm>
#include <cctype>

using namespace DesktopMenuMetrics;

std::vector<Rect> DesktopMenuTitles(const std::vector<DisplayMenu>& menus) {
    const DesktopText& text = DesktopText::Shared();
    std::vector<Rect> titles;
    int left = kBarInset;
    for (const DisplayMenu& menu : menus) {
        // Each title is its text width plus padding on both sides, abutting the previous title:
        // widths 30 and 50 give left edges 4 and 54, ending at 124.
        const int right = left + text.Width(menu.title) + 2 * kTitlePadding;
        titles.push_back({0, SInt16(left), SInt16(kDesktopMenuBarHeight), SInt16(right)});
        left = right;
    }
    return titles;
}

std::optional<DesktopOpenMenu> DesktopOpenMenuAt(const std::vector<DisplayMenu>& menus, int index,
                                                 int windowWidth) {
    if (index < 0 || std::size_t(index) >= menus.size()) return std::nullopt;
    const DesktopText& text = DesktopText::Shared();
    const DisplayMenu& menu = menus[std::size_t(index)];
    const Rect title = DesktopMenuTitles(menus)[std::size_t(index)];

    // The menu is at least as wide as its title; separators add height only.
    int width = title.right - title.left;
    int height = 2 * kPanelPadding;
    for (const DisplayMenuItem& item : menu.items) {
        height += item.separator ? kSeparatorHeight : kItemHeight;
        if (item.separator) continue;
        int itemWidth = kMarkColumn + text.Width(item.text) + kRightPadding;
        if (item.keyEquivalent)
            itemWidth += kKeyGap + text.Width(DesktopKeyEquivalentText(item.keyEquivalent));
        width = std::max(width, itemWidth);
    }
    // Shifted left where it would leave the window, but never past its left edge.
    const int left = std::max(0, std::min<int>(title.left, windowWidth - width - kShadow));

    DesktopOpenMenu open;
    open.panel = {SInt16(kDesktopMenuBarHeight), SInt16(left),
                  SInt16(kDesktopMenuBarHeight + height), SInt16(left + width)};
    open.area = {open.panel.top, open.panel.left, SInt16(open.panel.bottom + kShadow),
                 SInt16(open.panel.right + kShadow)};
    int top = open.panel.top + kPanelPadding;
    for (const DisplayMenuItem& item : menu.items) {
        const int bottom = top + (item.separator ? kSeparatorHeight : kItemHeight);
        // Rows span the panel's full width and stack down from the top padding, separators
        // included, so row indices match item indices.
        open.items.push_back({SInt16(top), open.panel.left, SInt16(bottom), open.panel.right});
        top = bottom;
    }
    return open;
}

std::string DesktopKeyEquivalentText(char key) {
    // The unsigned char cast keeps toupper defined for negative char values.
    return std::string("Ctrl+") + char(std::toupper(static_cast<unsigned char>(key)));
}
