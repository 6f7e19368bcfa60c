#pragma once
// The X window of one framework window. It paints into an image of its own size in this
// process (cairo's own rasteriser is much cheaper here than drawing through the server) and
// sends the painted areas to the window, so an exposed window is put back without painting,
// and a new presentation paints and sends only the areas that changed. The image is 32-bit
// xRGB in this machine's byte order, as a 24-bit TrueColor screen of a local server takes it.

#include "platform/windowserver/DesktopPainter.h"
#include "platform/windowserver/X11Connection.h"

#include <cairo.h>

#include <vector>

class X11Window {
public:
    X11Window(X11Connection& x, const DisplayWindow& window);
    ~X11Window();
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    xcb_window_t Id() const { return mWindow; }
    UInt32 WindowID() const { return mShown.windowID; }
    const DisplayWindow& Shown() const { return mShown; }
    bool IsMapped() const { return mMapped; }
    // The zones of the last painting, in this window's coordinates, topmost first.
    const std::vector<DesktopHitZone>& Zones() const { return mZones; }

    // Paints what differs from the last presentation (everything the first time), updates the
    // title and size, and maps the window.
    void Present(const DisplayWindow& window, const std::vector<DisplayMenu>& menus,
                 const DesktopView& view);
    void Unmap();
    void Raise();
    // Puts the pixmap's pixels back where the server lost them.
    void Expose(const xcb_expose_event_t& event);
    // The _NET_WM_ICON data (empty: no icon).
    void SetIcon(const std::vector<UInt32>& icon);

private:
    void SetTitle(const std::string& title);
    void SetGeometry(const DisplayWindow& window);
    void Paint(const std::vector<Rect>& areas);
    void PutImage(const Rect& area);

    X11Connection& mX;
    xcb_window_t mWindow = 0;
    xcb_gcontext_t mGraphics = 0; // for the images, without exposure events
    cairo_surface_t* mSurface = nullptr;
    Point mSize;
    bool mMapped = false;
    bool mPainted = false;
    DisplayWindow mShown;
    std::vector<DisplayMenu> mMenus;
    DesktopView mView;
    std::vector<DesktopHitZone> mZones;
    std::vector<UInt8> mRows; // the pixels of one area on their way to the server
};
