#pragma once
// An open menu of the desktop screen, whole in a window of its own below its title, as desktop
// menus are: not managed by the window manager (override-redirect), kept on the screen, and
// holding the pointer while it is open, so that a click anywhere else closes it.

#include "platform/windowserver/DesktopPainter.h"
#include "platform/windowserver/X11Canvas.h"
#include "platform/windowserver/X11Connection.h"

#include <optional>
#include <vector>

class X11MenuWindow {
public:
    explicit X11MenuWindow(X11Connection& x);
    ~X11MenuWindow();
    X11MenuWindow(const X11MenuWindow&) = delete;
    X11MenuWindow& operator=(const X11MenuWindow&) = delete;

    xcb_window_t Id() const { return mWindow; }
    bool IsShown() const { return mShown; }
    // Where a click hits what, in the window's pixels, topmost first.
    const std::vector<DesktopHitZone>& Zones() const { return mZones; }

    // Shows the menu with its top left at (x, y) of the screen, in the desktop's pixels, moved
    // as far as it must be to stay on the screen; paints it again when it changed.
    void Show(const DisplayMenu& menu, int highlighted, int titleWidth, int x, int y);
    void Hide();
    void Expose(const xcb_expose_event_t& event);

private:
    X11Connection& mX;
    xcb_window_t mWindow;
    X11Canvas mCanvas;
    bool mShown = false;
    std::optional<DisplayMenu> mMenu; // as last painted
    int mHighlighted = -1;
    int mLeft = 0;
    int mTop = 0;
    int mWidth = 0;
    int mHeight = 0;
    std::vector<DesktopHitZone> mZones;
};
