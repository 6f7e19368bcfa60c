/*
 * Paints the menu bar and a single menu panel with cairo, and records where clicks land. Bar
 * titles come from DesktopMenuGeometry, so they match the damage computation. The bar's zones are
 * recorded before the clip test, so clicks work whatever was redrawn. A menu panel is painted
 * whole from its own origin, using DesktopMenuLayout's size and item boxes, and Item draws each
 * row.
 */
#include "platform/windowserver/DesktopMenuPainter.h"

#include "platform/windowserver/DesktopClip.h"
#include "platform/windowserver/DesktopLook.h"
#include "platform/windowserver/DesktopMenuGeometry.h"
#include "platform/windowserver/DesktopText.h"

using namespace DesktopMenuMetrics;

namespace {

constexpr UInt16 kCheckMark = 18;
constexpr const char* kCheckMarkSymbol = "\u2713";

// The text standing for an item's mark: a check mark, or the mark's own character.
std::string MarkText(UInt16 mark) {
    // Example: 0 gives no mark, 'x' (0x78) gives "x", and 18 or any value outside printable ASCII
    // gives the check mark symbol.
    if (mark == 0) return {};
    if (mark != kCheckMark && mark >= 0x21 && mark <= 0x7e) return std::string(1, char(mark));
    return kCheckMarkSymbol;
}

// A line of text centred on the box's height, from x.
void TextLine(cairo_t* cr, std::string_view text, double x, const Rect& box, DesktopColour ink,
              bool bold = false) {
    // Vertically centred: in a box from 0 to 24, text 16 high starts at 4.
    const DesktopLayout layout = DesktopText::Shared().Layout(text, bold);
    ink.Use(cr);
    DesktopText::Show(cr, layout.get(), x,
                      box.top + (box.bottom - box.top - DesktopText::Height(layout.get())) / 2);
}

void Item(cairo_t* cr, const DisplayMenuItem& item, const Rect& box, bool highlighted) {
    if (item.separator) {
        DesktopLook::kSeparator.Use(cr);
        // The half unit puts the 1-wide stroke on a single pixel row instead of spreading it over
        // two.
        const double y = (box.top + box.bottom) / 2 + 0.5;
        cairo_move_to(cr, box.left + 1, y);
        cairo_line_to(cr, box.right - 1, y);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        return;
    }
    // A disabled item never lights up, even when highlighted.
    const bool lit = highlighted && item.enabled;
    if (lit) {
        // The highlight is inset 3 on each side, leaving the panel's edge visible.
        DesktopRoundedRectangle(cr, box.left + 3, box.top, box.right - box.left - 6,
                                box.bottom - box.top, 3);
        DesktopLook::kAccent.Use(cr);
        cairo_fill(cr);
    }
    const DesktopColour ink = lit            ? DesktopLook::kHighlightInk
                              : item.enabled ? DesktopLook::kInk
                                             : DesktopLook::kInk.Dimmed();
    const std::string mark = MarkText(item.mark);
    if (!mark.empty()) TextLine(cr, mark, box.left + 7, box, ink);
    TextLine(cr, item.text, box.left + kMarkColumn, box, ink);
    if (item.keyEquivalent) {
        const std::string key = DesktopKeyEquivalentText(item.keyEquivalent);
        const DesktopColour keyInk = lit            ? DesktopLook::kHighlightInk
                                     : item.enabled ? DesktopLook::kFaintInk
                                                    : DesktopLook::kFaintInk.Dimmed();
        // Right-aligned, with its right edge kRightPadding inside the box.
        TextLine(cr, key, box.right - kRightPadding - DesktopText::Shared().Width(key), box,
                 keyInk);
    }
}

} // namespace

void PaintDesktopMenuBar(cairo_t* cr, const std::vector<DisplayMenu>& menus, int openMenu,
                         int windowWidth, std::vector<DesktopHitZone>& zones) {
    const std::vector<Rect> titles = DesktopMenuTitles(menus);
    for (std::size_t i = 0; i < menus.size(); ++i)
        zones.push_back(
            {titles[i], ScreenEvent{.kind = ScreenEvent::Kind::MenuOpening, .index = int(i)}});
    // The zones are already added, so skipping the paint here leaves clicks working.
    if (!DesktopClip(cr).Meets(0, 0, windowWidth, kDesktopMenuBarHeight)) return;

    cairo_rectangle(cr, 0, 0, windowWidth, kDesktopMenuBarHeight);
    DesktopFillGradient(cr, 0, kDesktopMenuBarHeight, DesktopLook::kMenuBarTop,
                        DesktopLook::kMenuBarBottom);
    DesktopLook::kBorder.Use(cr);
    // A one-unit border line along the bar's bottom row.
    cairo_rectangle(cr, 0, kDesktopMenuBarHeight - 1, windowWidth, 1);
    cairo_fill(cr);
    for (std::size_t i = 0; i < menus.size(); ++i) {
        const Rect& box = titles[i];
        // An openMenu of -1 equals no index, so then no title is lit.
        const bool open = int(i) == openMenu;
        if (open) {
            // The open title's pill is inset 2 from the bar's top and bottom.
            DesktopRoundedRectangle(cr, box.left, box.top + 2, box.right - box.left,
                                    box.bottom - box.top - 4, 3);
            DesktopLook::kAccent.Use(cr);
            cairo_fill(cr);
        }
        TextLine(cr, menus[i].title, box.left + kTitlePadding, box,
                 open ? DesktopLook::kHighlightInk : DesktopLook::kInk);
    }
}

void PaintDesktopMenu(cairo_t* cr, const DisplayMenu& menu, int highlighted, int titleWidth,
                      std::vector<DesktopHitZone>& zones) {
    const DesktopMenuPanel panel = DesktopMenuLayout(menu, titleWidth);
    const double width = panel.size.h;
    const double height = panel.size.v;
    cairo_rectangle(cr, 0, 0, width, height);
    DesktopLook::kMenu.Use(cr);
    cairo_fill(cr);
    // Offset by half a unit so the 1-wide border covers exactly the outermost pixels.
    cairo_rectangle(cr, 0.5, 0.5, width - 1, height - 1);
    DesktopLook::kBorder.Use(cr);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const DisplayMenuItem& item = menu.items[i];
        // panel.items is indexed like menu.items, with one box per item.
        Item(cr, item, panel.items[i], int(i) == highlighted);
        // Disabled items and separators get no zone, so clicks on them report nothing.
        if (item.enabled && !item.separator)
            zones.push_back({panel.items[i], ScreenEvent{.kind = ScreenEvent::Kind::Command,
                                                         .command = item.command}});
    }
}
