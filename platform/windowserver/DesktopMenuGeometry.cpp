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
        const int right = left + text.Width(menu.title) + 2 * kTitlePadding;
        titles.push_back({0, SInt16(left), SInt16(kDesktopMenuBarHeight), SInt16(right)});
        left = right;
    }
    return titles;
}

DesktopMenuPanel DesktopMenuLayout(const DisplayMenu& menu, int titleWidth) {
    const DesktopText& text = DesktopText::Shared();
    int width = titleWidth;
    int height = 2 * kPanelPadding;
    for (const DisplayMenuItem& item : menu.items) {
        height += item.separator ? kSeparatorHeight : kItemHeight;
        if (item.separator) continue;
        int itemWidth = kMarkColumn + text.Width(item.text) + kRightPadding;
        if (item.keyEquivalent)
            itemWidth += kKeyGap + text.Width(DesktopKeyEquivalentText(item.keyEquivalent));
        width = std::max(width, itemWidth);
    }
    DesktopMenuPanel panel{{SInt16(height), SInt16(width)}, {}};
    int top = kPanelPadding;
    for (const DisplayMenuItem& item : menu.items) {
        const int bottom = top + (item.separator ? kSeparatorHeight : kItemHeight);
        panel.items.push_back({SInt16(top), 0, SInt16(bottom), SInt16(width)});
        top = bottom;
    }
    return panel;
}

std::string DesktopKeyEquivalentText(char key) {
    return std::string("Ctrl+") + char(std::toupper(static_cast<unsigned char>(key)));
}
