/*
 * Sizes the X window for a framework window and paints it: the background, then the visible panes
 * below the menu bar, then the bar, collecting hit zones along the way.
 */
#include "platform/windowserver/DesktopPainter.h"

#include "platform/windowserver/DesktopClip.h"
#include "platform/windowserver/DesktopLook.h"
#include "platform/windowserver/DesktopMenuPainter.h"
#include "platform/windowserver/DesktopPanePainter.h"

#include <algorithm>

Point DesktopWindowSize(const DisplayWindow& window) {
    // Height is the frame height plus the bar and width is the frame width, with negatives clamped
    // to 0: frame top 40, bottom 340, left 10, right 410 gives height 324 and width 400.
    return {SInt16(std::max(0, window.frame.bottom - window.frame.top) + kDesktopMenuBarHeight),
            SInt16(std::max(0, window.frame.right - window.frame.left))};
}

std::vector<DesktopHitZone> PaintDesktopWindow(cairo_t* cr, const DisplayWindow& window,
                                               const std::vector<DisplayMenu>& menus,
                                               const DesktopView& view) {
    const Point size = DesktopWindowSize(window);
    std::vector<DesktopHitZone> zones; // bottom first while painting
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, size.h, size.v);
    DesktopLook::kWindow.Use(cr);
    cairo_fill(cr);

    cairo_save(cr);
    cairo_rectangle(cr, 0, kDesktopMenuBarHeight, size.h, size.v - kDesktopMenuBarHeight);
    cairo_clip(cr);
    // After the translate, pane frames are in cr's user space, and so is the DesktopClip taken
    // next, so Meets compares like with like.
    cairo_translate(cr, 0, kDesktopMenuBarHeight);
    const DesktopClip clip(cr);
    for (const DisplayPane& pane : window.panes) {
        if (!pane.visible) continue;
        // Zones are added for every visible pane, whether painted or not.
        AddDesktopPaneZones(window, pane, kDesktopMenuBarHeight, zones);
        // Only the panes in what must be redrawn are painted, each changed area on its own.
        if (clip.Meets(pane.frame.left, pane.frame.top, pane.frame.right, pane.frame.bottom))
            PaintDesktopPane(cr, pane, DesktopViewMarks(view.focusedPane, pane),
                             DesktopViewMarks(view.pressedPane, pane));
    }
    cairo_restore(cr);

    PaintDesktopMenuBar(cr, menus, view.openMenu, size.h, zones);
    cairo_restore(cr);
    // Panes were added before the bar titles, so reversing puts the topmost zones first.
    std::reverse(zones.begin(), zones.end());
    return zones;
}
