/*
 * Shows a menu in a borderless, override-redirect window that grabs the pointer while it is open.
 * Show lays the menu out, places and sizes the window in desktop pixels, and maps and grabs on the
 * first call. It repaints only when the menu or its highlight changed, keeping the hit zones in
 * desktop pixels. Expose resends painted areas from the canvas, and Hide releases the grab and
 * unmaps. The destructor hides before it destroys the window.
 */
#include "platform/windowserver/X11MenuWindow.h"

#include "platform/windowserver/DesktopMenuGeometry.h"
#include "platform/windowserver/DesktopMenuPainter.h"
#include "platform/windowserver/X11Window.h"

#include <cmath>

namespace {

constexpr uint32_t kPointerEvents =
    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;

} // namespace

X11MenuWindow::X11MenuWindow(X11Connection& x)
    : mX(x), mWindow(mX.CreateWindow(0, 0, 1, 1, XCB_EVENT_MASK_EXPOSURE | kPointerEvents, true)),
      mCanvas(x, mWindow) {
    mX.SetAtomProperty(mWindow, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU");
}

X11MenuWindow::~X11MenuWindow() {
    // Hiding first releases the pointer grab before the window goes.
    Hide();
    xcb_destroy_window(mX.Get(), mWindow);
}

void X11MenuWindow::Show(const DisplayMenu& menu, int highlighted, int titleWidth, int x, int y) {
    xcb_connection_t* c = mX.Get();
    const double scale = mX.Scale();
    const DesktopMenuPanel panel = DesktopMenuLayout(menu, titleWidth);
    // Panel sizes are in the framework's pixels and are rounded up to whole desktop pixels.
    const int width = int(std::ceil(panel.size.h * scale));
    const int height = int(std::ceil(panel.size.v * scale));
    const Point at = PlaceOnScreen(x, y, width, height, mX.Screen()->width_in_pixels,
                                   mX.Screen()->height_in_pixels);
    const bool resized = width != mWidth || height != mHeight;
    // The window is reconfigured only when its place or size changed.
    if (resized || at.h != mLeft || at.v != mTop) {
        mLeft = at.h;
        mTop = at.v;
        const uint32_t geometry[] = {uint32_t(at.h), uint32_t(at.v), uint32_t(width),
                                     uint32_t(height)};
        xcb_configure_window(c, mWindow,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                                 XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             geometry);
    }
    if (resized) {
        mWidth = width;
        mHeight = height;
        mCanvas.Resize(width, height);
        // Resizing the canvas loses its pixels, so the remembered menu is cleared to force the
        // repaint below.
        mMenu.reset();
    }
    if (!mShown) {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        // The window is raised before it is mapped, so it shows above the application's windows.
        xcb_configure_window(c, mWindow, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_map_window(c, mWindow);
        // Clicks elsewhere come here too, with the events of the application's own windows
        // still going to them.
        xcb_grab_pointer(c, 1, mWindow, kPointerEvents, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                         XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
        mShown = true;
    }
    // An unchanged menu and highlight keep the pixels already sent.
    if (mMenu == menu && highlighted == mHighlighted) return;
    mMenu = menu;
    mHighlighted = highlighted;
    cairo_t* cr = mCanvas.Draw();
    mZones.clear();
    PaintDesktopMenu(cr, menu, highlighted, titleWidth, mZones);
    cairo_destroy(cr);
    for (DesktopHitZone& zone : mZones)
        zone.box = ScaledOut(zone.box, scale);
    mCanvas.Send(Rect{0, 0, SInt16(height), SInt16(width)});
}

void X11MenuWindow::Hide() {
    if (!mShown) return;
    xcb_ungrab_pointer(mX.Get(), XCB_CURRENT_TIME);
    xcb_unmap_window(mX.Get(), mWindow);
    mShown = false;
}

void X11MenuWindow::Expose(const xcb_expose_event_t& event) {
    // Before the first painting there is nothing to send.
    if (!mMenu) return;
    mCanvas.Send(Rect{SInt16(event.y), SInt16(event.x), SInt16(event.y + event.height),
                      SInt16(event.x + event.width)});
}
