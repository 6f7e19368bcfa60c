#pragma once
// The Dock tile while the application has no window in sight: docked as an icon in the
// desktop's system tray when a tray manager owns the screen's _NET_SYSTEM_TRAY_S<n> selection,
// else a small undecorated window of its own (of the dock type, so window managers keep it
// on every desktop, above the others, without a frame). The window is made anew each time the
// tile is shown, and when a tray starts or goes away while it is shown.

#include "platform/windowserver/DockTileImage.h"
#include "platform/windowserver/X11Connection.h"

#include <cairo.h>

#include <string>
#include <vector>

class X11TileWindow {
public:
    static constexpr int kTileSize = 64;
    static constexpr int kTrayIconSize = 32;

    explicit X11TileWindow(X11Connection& x);
    ~X11TileWindow();
    X11TileWindow(const X11TileWindow&) = delete;
    X11TileWindow& operator=(const X11TileWindow&) = delete;

    void Show(const std::string& title, const std::vector<UInt32>& icon);
    void Hide();
    bool IsShown() const { return mWindow != 0; }
    bool IsDocked() const { return mDocked; }
    xcb_window_t Id() const { return mWindow; }

    // The tile again, in the tray that now runs or in a window of its own; windowGone when the
    // old window went with a tray that stopped.
    void Renew(bool windowGone);
    // The selection that a tray manager of this screen owns.
    xcb_atom_t TraySelection();

    // Redraws with the new pixels while shown.
    void SetImage(const DockTileImage& image, const std::vector<UInt32>& icon);
    void Expose();
    void Resized(const xcb_configure_notify_event_t& event);

private:
    xcb_window_t TrayManager();
    void Draw();

    X11Connection& mX;
    xcb_window_t mWindow = 0;
    cairo_surface_t* mSurface = nullptr;
    bool mDocked = false;
    int mWidth = 0;
    int mHeight = 0;
    DockTileImage mImage;
    std::string mTitle;
    std::vector<UInt32> mIcon;
};
