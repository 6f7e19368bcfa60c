#pragma once
// Draws a framework window as a desktop application's window, with cairo (no X here): the
// menu bar inside the window's top edge, the window's panes below it, an open menu on top.
// Text is laid out by Pango in DejaVu Sans (see DesktopText.h, which keeps one Pango context
// per thread, so painting a whole window takes about a millisecond).

#include "platform/windowserver/DisplayList.h"
#include "platform/windowserver/ScreenEvent.h"

#include <cairo.h>
#include <vector>

// What the desktop screen adds to the display state.
struct DesktopView {
    int openMenu = -1;            // index into the menus, -1: none open
    int highlightedItem = -1;     // item index in the open menu, -1: none
    FourCharCode focusedPane = 0; // keyboard focus (a button or the selector), 0: none
    FourCharCode pressedPane = 0; // a button held down with the mouse, 0: none
    bool operator==(const DesktopView&) const = default;
};

// A place that reports `event` when clicked; in the X window's coordinates.
struct DesktopHitZone {
    Rect box;
    ScreenEvent event;
};

// The menu bar inside the window's top; the window's panes start below it.
inline constexpr int kDesktopMenuBarHeight = 24;

// The X window's size for a framework window: its frame plus the menu bar (h: width,
// v: height).
Point DesktopWindowSize(const DisplayWindow& window);

// Paints the whole window onto cr, whose origin is the X window's top left; the caller clips
// cr to what must be redrawn (panes outside the clip are skipped). Returns the zones a click
// can hit, topmost first, whatever the clip: the items of the open menu (Command, enabled
// items only), the menu titles (MenuOpening with the menu's index), the enabled buttons
// (ClickPane) and each tab of an enabled selector (SelectValue with the tab's value).
std::vector<DesktopHitZone> PaintDesktopWindow(cairo_t* cr, const DisplayWindow& window,
                                               const std::vector<DisplayMenu>& menus,
                                               const DesktopView& view);

// The areas (X window coordinates) that differ between two presentations of a window, so only
// those are redrawn; empty when nothing changed.
std::vector<Rect> ChangedAreas(const DisplayWindow& before, const DisplayWindow& after,
                               const std::vector<DisplayMenu>& menusBefore,
                               const std::vector<DisplayMenu>& menusAfter,
                               const DesktopView& viewBefore, const DesktopView& viewAfter);
