#include "platform/windowserver/X11Window.h"

#include <algorithm>
#include <cstring>
#include <xcb/xcb_icccm.h>

namespace {

constexpr const char kWindowClass[] = "kolvex\0Kolvex";

bool SameSize(Point a, Point b) {
    return a.h == b.h && a.v == b.v;
}

} // namespace

X11Window::X11Window(X11Connection& x, const DisplayWindow& window) : mX(x), mShown(window) {
    xcb_connection_t* c = mX.Get();
    mWindow = xcb_generate_id(c);
    mSize = DesktopWindowSize(window);
    const uint32_t values[] = {mX.Screen()->white_pixel,
                               XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS |
                                   XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                   XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, mWindow, mX.Screen()->root, window.frame.left,
                      window.frame.top, uint16_t(mSize.h), uint16_t(mSize.v), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, mX.Screen()->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_icccm_set_wm_class(c, mWindow, sizeof kWindowClass, kWindowClass);
    xcb_atom_t protocols[] = {mX.Atom("WM_DELETE_WINDOW")};
    xcb_icccm_set_wm_protocols(c, mWindow, mX.Atom("WM_PROTOCOLS"), 1, protocols);
    xcb_icccm_wm_hints_t hints{};
    xcb_icccm_wm_hints_set_input(&hints, 1);
    xcb_icccm_wm_hints_set_normal(&hints);
    xcb_icccm_set_wm_hints(c, mWindow, &hints);
    mX.SetAtomProperty(mWindow, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL");
    mGraphics = xcb_generate_id(c);
    const uint32_t noExposures = 0;
    xcb_create_gc(c, mGraphics, mWindow, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    SetTitle(window.title);
    SetGeometry(window);
}

X11Window::~X11Window() {
    if (mSurface != nullptr) cairo_surface_destroy(mSurface);
    xcb_connection_t* c = mX.Get();
    xcb_free_gc(c, mGraphics);
    xcb_destroy_window(c, mWindow);
}

void X11Window::Present(const DisplayWindow& window, const std::vector<DisplayMenu>& menus,
                        const DesktopView& view) {
    if (window.title != mShown.title) SetTitle(window.title);
    const Point size = DesktopWindowSize(window);
    const bool moved =
        window.frame.left != mShown.frame.left || window.frame.top != mShown.frame.top;
    if (!SameSize(size, mSize) || moved) {
        mSize = size;
        SetGeometry(window);
    }
    std::vector<Rect> areas;
    if (!mPainted)
        areas.push_back(Rect{0, 0, mSize.v, mSize.h});
    else
        areas = ChangedAreas(mShown, window, mMenus, menus, mView, view);
    mShown = window;
    mMenus = menus;
    mView = view;
    if (!mMapped) {
        xcb_map_window(mX.Get(), mWindow);
        mMapped = true;
    }
    if (!areas.empty()) Paint(areas);
}

void X11Window::Unmap() {
    if (!mMapped) return;
    xcb_unmap_window(mX.Get(), mWindow);
    mMapped = false;
}

void X11Window::Raise() {
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(mX.Get(), mWindow, XCB_CONFIG_WINDOW_STACK_MODE, &above);
}

void X11Window::Expose(const xcb_expose_event_t& event) {
    if (!mPainted) return;
    PutImage(Rect{SInt16(event.y), SInt16(event.x), SInt16(event.y + event.height),
                  SInt16(event.x + event.width)});
}

// Sends the area's pixels, row by row into one request.
void X11Window::PutImage(const Rect& area) {
    const int left = std::max<int>(area.left, 0);
    const int top = std::max<int>(area.top, 0);
    const int width = std::min<int>(area.right, mSize.h) - left;
    const int height = std::min<int>(area.bottom, mSize.v) - top;
    if (width <= 0 || height <= 0) return;
    const unsigned char* pixels = cairo_image_surface_get_data(mSurface);
    const int stride = cairo_image_surface_get_stride(mSurface);
    mRows.resize(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        std::memcpy(mRows.data() + std::size_t(y) * std::size_t(width) * 4,
                    pixels + std::ptrdiff_t(top + y) * stride + std::ptrdiff_t(left) * 4,
                    std::size_t(width) * 4);
    xcb_put_image(mX.Get(), XCB_IMAGE_FORMAT_Z_PIXMAP, mWindow, mGraphics, uint16_t(width),
                  uint16_t(height), SInt16(left), SInt16(top), 0, mX.Screen()->root_depth,
                  uint32_t(mRows.size()), mRows.data());
}

void X11Window::SetIcon(const std::vector<UInt32>& icon) {
    mX.SetIcon(mWindow, icon);
}

void X11Window::SetTitle(const std::string& title) {
    xcb_icccm_set_wm_name(mX.Get(), mWindow, mX.Atom("UTF8_STRING"), 8, uint32_t(title.size()),
                          title.data());
    mX.SetStringProperty(mWindow, "_NET_WM_NAME", title);
}

// A fixed size where the framework placed the window; a new size needs a new pixmap.
void X11Window::SetGeometry(const DisplayWindow& window) {
    xcb_connection_t* c = mX.Get();
    xcb_size_hints_t hints{};
    xcb_icccm_size_hints_set_position(&hints, 0, window.frame.left, window.frame.top);
    xcb_icccm_size_hints_set_size(&hints, 0, mSize.h, mSize.v);
    xcb_icccm_size_hints_set_min_size(&hints, mSize.h, mSize.v);
    xcb_icccm_size_hints_set_max_size(&hints, mSize.h, mSize.v);
    xcb_icccm_set_wm_normal_hints(c, mWindow, &hints);
    const uint32_t geometry[] = {uint32_t(window.frame.left), uint32_t(window.frame.top),
                                 uint32_t(mSize.h), uint32_t(mSize.v)};
    xcb_configure_window(c, mWindow,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         geometry);
    if (mSurface != nullptr) cairo_surface_destroy(mSurface);
    mSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, mSize.h, mSize.v);
    mPainted = false;
}

void X11Window::Paint(const std::vector<Rect>& areas) {
    cairo_t* cr = cairo_create(mSurface);
    for (const Rect& area : areas)
        cairo_rectangle(cr, area.left, area.top, area.right - area.left, area.bottom - area.top);
    cairo_clip(cr);
    mZones = PaintDesktopWindow(cr, mShown, mMenus, mView);
    cairo_destroy(cr);
    cairo_surface_flush(mSurface);
    mPainted = true;
    for (const Rect& area : areas)
        PutImage(area);
}
