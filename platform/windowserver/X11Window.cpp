/*
 * Keeps one X window in step with a framework window. Present compares the new presentation with
 * the one last shown, then retitles, moves or resizes the window, maps it, and paints the changed
 * areas onto the canvas before sending them. SetGeometry resizes the canvas and clears mPainted,
 * so the next Present paints everything; until that first painting, Expose sends nothing.
 * Framework pixels are scaled to the desktop's with Scaled and ScaledOut, and the hit zones are
 * kept in desktop pixels.
 */
#include "platform/windowserver/X11Window.h"

#include <algorithm>
#include <cmath>
#include <xcb/xcb_icccm.h>

namespace {

bool SameSize(Point a, Point b) {
    return a.h == b.h && a.v == b.v;
}

// Rounds up: 101 pixels at scale 1.5 give 152.
int Scaled(int pixels, double scale) {
    return int(std::ceil(pixels * scale));
}

} // namespace

// Returns (v, h). Left 1800 with width 300 on a 1920-wide screen gives 1620; with width 2000 it
// gives 0.
Point PlaceOnScreen(int left, int top, int width, int height, int screenWidth, int screenHeight) {
    return {SInt16(std::max(0, std::min(top, screenHeight - height))),
            SInt16(std::max(0, std::min(left, screenWidth - width)))};
}

// The window starts at 1 by 1 and gets its real place and size from SetGeometry at the end of the
// constructor.
X11Window::X11Window(X11Connection& x, const DisplayWindow& window)
    : mX(x),
      mWindow(mX.CreateWindow(0, 0, 1, 1,
                              XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS |
                                  XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                  XCB_EVENT_MASK_POINTER_MOTION |
                                  XCB_EVENT_MASK_STRUCTURE_NOTIFY)),
      mCanvas(x, mWindow), mShown(window) {
    xcb_connection_t* c = mX.Get();
    mSize = DesktopWindowSize(window);
    // With WM_DELETE_WINDOW listed, the window manager asks to close the window with a client
    // message.
    xcb_atom_t protocols[] = {mX.Atom("WM_DELETE_WINDOW")};
    xcb_icccm_set_wm_protocols(c, mWindow, mX.Atom("WM_PROTOCOLS"), 1, protocols);
    xcb_icccm_wm_hints_t hints{};
    // Asks the window manager to give this window keyboard focus.
    xcb_icccm_wm_hints_set_input(&hints, 1);
    xcb_icccm_wm_hints_set_normal(&hints);
    xcb_icccm_set_wm_hints(c, mWindow, &hints);
    mX.SetAtomProperty(mWindow, "_NET_WM_WINDOW_TYPE",
                       window.dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL");
    SetTitle(window.title);
    SetGeometry(window);
}

X11Window::~X11Window() {
    xcb_destroy_window(mX.Get(), mWindow);
}

void X11Window::Present(const DisplayWindow& window, const std::vector<DisplayMenu>& menus,
                        const DesktopView& view) {
    if (window.title != mShown.title) SetTitle(window.title);
    const Point size = DesktopWindowSize(window);
    const bool moved =
        window.frame.left != mShown.frame.left || window.frame.top != mShown.frame.top;
    // SetGeometry clears mPainted, so after a resize or move the whole window is painted below.
    if (!SameSize(size, mSize) || moved) {
        mSize = size;
        SetGeometry(window);
    }
    std::vector<Rect> areas;
    // ChangedAreas compares against mShown, mMenus and mView, so it must run before they are
    // replaced.
    if (!mPainted)
        areas.push_back(Rect{0, 0, mSize.v, mSize.h});
    else
        areas = ChangedAreas(mShown, window, mMenus, menus, mView, view);
    mShown = window;
    mMenus = menus;
    mView = view;
    if (!mMapped) {
        // An icon set while the window was unmapped goes out just before it maps.
        if (!mIconSent) mX.SetIcon(mWindow, mIcon);
        mIconSent = true;
        xcb_map_window(mX.Get(), mWindow);
        mMapped = true;
    }
    if (!areas.empty()) Paint(areas);
}

void X11Window::Unmap() {
    if (!mMapped) return;
    xcb_unmap_window(mX.Get(), mWindow);
    // Once unmapped, the window is mapped again by the next Present.
    mMapped = false;
}

void X11Window::Raise() {
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(mX.Get(), mWindow, XCB_CONFIG_WINDOW_STACK_MODE, &above);
}

void X11Window::Expose(const xcb_expose_event_t& event) {
    // Before the first painting, the canvas holds nothing to put back.
    if (!mPainted) return;
    // The exposed rectangle, given as top, left, bottom, right.
    mCanvas.Send(Rect{SInt16(event.y), SInt16(event.x), SInt16(event.y + event.height),
                      SInt16(event.x + event.width)});
}

void X11Window::SetIcon(const std::vector<UInt32>& icon) {
    mIcon = icon;
    // While the window is unmapped, the icon waits for Present.
    mIconSent = mMapped;
    if (mMapped) mX.SetIcon(mWindow, mIcon);
}

void X11Window::SetOwner(xcb_window_t owner) {
    if (owner == mOwner) return;
    mOwner = owner;
    // Owner 0 removes WM_TRANSIENT_FOR, so the window no longer belongs to another one.
    if (owner != 0)
        xcb_icccm_set_wm_transient_for(mX.Get(), mWindow, owner);
    else
        xcb_delete_property(mX.Get(), mWindow, XCB_ATOM_WM_TRANSIENT_FOR);
}

void X11Window::SetTitle(const std::string& title) {
    xcb_icccm_set_wm_name(mX.Get(), mWindow, mX.Atom("UTF8_STRING"), 8, uint32_t(title.size()),
                          title.data());
    mX.SetStringProperty(mWindow, "_NET_WM_NAME", title);
}

// A fixed size where the framework placed the window, within the screen; a new size needs a
// new canvas.
void X11Window::SetGeometry(const DisplayWindow& window) {
    xcb_connection_t* c = mX.Get();
    const double scale = mX.Scale();
    const int width = Scaled(mSize.h, scale);
    const int height = Scaled(mSize.v, scale);
    const Point at =
        PlaceOnScreen(Scaled(window.frame.left, scale), Scaled(window.frame.top, scale), width,
                      height, mX.Screen()->width_in_pixels, mX.Screen()->height_in_pixels);
    xcb_size_hints_t hints{};
    xcb_icccm_size_hints_set_position(&hints, 0, at.h, at.v);
    xcb_icccm_size_hints_set_size(&hints, 0, width, height);
    // Equal minimum and maximum sizes keep the window manager from resizing it.
    xcb_icccm_size_hints_set_min_size(&hints, width, height);
    xcb_icccm_size_hints_set_max_size(&hints, width, height);
    xcb_icccm_set_wm_normal_hints(c, mWindow, &hints);
    const uint32_t geometry[] = {uint32_t(at.h), uint32_t(at.v), uint32_t(width),
                                 uint32_t(height)};
    xcb_configure_window(c, mWindow,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         geometry);
    mCanvas.Resize(width, height);
    // The resized canvas holds nothing yet, so it is painted in full before anything is sent.
    mPainted = false;
}

void X11Window::Paint(const std::vector<Rect>& areas) {
    cairo_t* cr = mCanvas.Draw();
    for (const Rect& area : areas)
        cairo_rectangle(cr, area.left, area.top, area.right - area.left, area.bottom - area.top);
    // The clip is the union of the areas, so PaintDesktopWindow touches only them.
    cairo_clip(cr);
    mZones = PaintDesktopWindow(cr, mShown, mMenus, mView);
    cairo_destroy(cr);
    const double scale = mX.Scale();
    // The zones and the areas sent are in desktop pixels, as the window's events report them.
    for (DesktopHitZone& zone : mZones)
        zone.box = ScaledOut(zone.box, scale);
    mPainted = true;
    for (const Rect& area : areas)
        mCanvas.Send(ScaledOut(area, scale));
}
