#pragma once
// The X window of one framework window. It paints on an X11Canvas, so an exposed window is put
// back without painting, and a new presentation paints and sends only the areas that changed.
// The framework's pixels are scaled to the desktop's resolution; a new window is kept within
// the screen where it fits (at its top left where it is larger). An alert is a dialog of the
// window behind it.

#include "platform/windowserver/DesktopPainter.h"
#include "platform/windowserver/X11Canvas.h"
#include "platform/windowserver/X11Connection.h"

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
    // The zones of the last painting, in this window's pixels, topmost first.
    const std::vector<DesktopHitZone>& Zones() const { return mZones; }

    // Paints what differs from the last presentation (everything the first time), updates the
    // title and size, and maps the window.
    void Present(const DisplayWindow& window, const std::vector<DisplayMenu>& menus,
                 const DesktopView& view);
    void Unmap();
    void Raise();
    // Puts the canvas's pixels back where the server lost them.
    void Expose(const xcb_expose_event_t& event);
    // The _NET_WM_ICON data (empty: no icon); an unmapped window takes it when it maps.
    void SetIcon(const std::vector<UInt32>& icon);
    // The window a dialog belongs to; 0: none.
    void SetOwner(xcb_window_t owner);

private:
    void SetTitle(const std::string& title);
    void SetGeometry(const DisplayWindow& window);
    void Paint(const std::vector<Rect>& areas);

    X11Connection& mX;
    xcb_window_t mWindow = 0;
    X11Canvas mCanvas;
    Point mSize; // in the framework's pixels
    bool mMapped = false;
    bool mPainted = false;
    xcb_window_t mOwner = 0;
    DisplayWindow mShown;
    std::vector<DisplayMenu> mMenus;
    DesktopView mView;
    std::vector<DesktopHitZone> mZones;
    std::vector<UInt32> mIcon;
    bool mIconSent = false;
};

// Where a window of that size (in the desktop's pixels) goes on a screen of that size: at
// (left, top) where it fits, else moved up and left just enough, never past the top left.
Point PlaceOnScreen(int left, int top, int width, int height, int screenWidth, int screenHeight);
