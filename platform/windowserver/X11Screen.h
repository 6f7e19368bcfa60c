#pragma once
// The screen of a desktop: each framework window is a top-level X window with its menu bar
// drawn inside its top edge, and the Dock tile is the windows' icon (_NET_WM_ICON) and, while
// no window is shown, a tray icon or a tile window of its own (see X11TileWindow.h).
//
// Mouse: a press on a menu title opens (or closes) that menu, on an item of the open menu (in
// a window of its own, see X11MenuWindow.h) chooses it, anywhere else closes it; on a tab it
// chooses the tab; a button is pressed while the mouse is held on it and
// clicked when released there. Keys go to the front window: F10 opens the first menu,
// Alt+letter the menu of that initial; in a menu, up/down move, left/right go to the next
// menu, Enter or Space chooses, Esc or F10 closes. A menu item's key equivalent K is Ctrl+K.
// Tab/Shift+Tab and up/down move the focus over the buttons and the selector; Space or Enter
// presses the focused button; left/right on the selector choose the next or previous tab. The
// window manager's close button is the close box; a click on the tray icon or tile reopens.
//
// Before a menu shows, or a key equivalent is acted on, WaitEvent reports MenuOpening and the
// item states of the next Present are used; a disabled item does nothing but ring the bell.

#include "platform/windowserver/DesktopPainter.h"
#include "platform/windowserver/KeyEquivalentQueue.h"
#include "platform/windowserver/Screen.h"
#include "platform/windowserver/SignalEvents.h"
#include "platform/windowserver/X11Connection.h"
#include "platform/windowserver/X11MenuWindow.h"
#include "platform/windowserver/X11TileWindow.h"
#include "platform/windowserver/X11Window.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

class X11Screen : public Screen {
public:
    // displayName nullptr: $DISPLAY. Throws std::runtime_error when it cannot be opened, or
    // offers no visual to draw on (see X11Connection.h). An error of the server on one of the
    // screen's requests is reported on standard error, once for each kind.
    explicit X11Screen(const char* displayName = nullptr);
    ~X11Screen() override;
    X11Screen(const X11Screen&) = delete;
    X11Screen& operator=(const X11Screen&) = delete;

    void Present(const DisplayState& state) override;
    std::optional<ScreenEvent> WaitEvent(std::optional<UInt32> timeoutTicks) override;
    void PrintSnapshot(const DisplayState& state, UInt32 windowID) override;

    // The X window of a framework window, 0 before it was first shown.
    xcb_window_t WindowOf(UInt32 windowID) const;
    // Where a click on that window hits what, in its coordinates.
    std::vector<DesktopHitZone> HitZones(UInt32 windowID) const;
    // The open menu's window, and where a click on it hits what; 0 while no menu is open.
    xcb_window_t MenuWindow() const { return mMenu.IsShown() ? mMenu.Id() : 0; }
    const std::vector<DesktopHitZone>& MenuZones() const { return mMenu.Zones(); }
    // The tray icon or tile window, 0 while a window is shown.
    xcb_window_t TileWindow() const { return mTile.Id(); }
    bool TileDocked() const { return mTile.IsDocked(); }

private:
    std::optional<ScreenEvent> HandleEvent(const xcb_generic_event_t& event);
    std::optional<ScreenEvent> HandleKey(const xcb_key_press_event_t& event);
    std::optional<ScreenEvent> HandleMenuKey(xcb_keysym_t key, char controlLetter);
    std::optional<ScreenEvent> HandlePress(const xcb_button_press_event_t& event);
    std::optional<ScreenEvent> HandleRelease(const xcb_button_release_event_t& event);
    void HandleMotion(const xcb_motion_notify_event_t& event);
    std::optional<ScreenEvent> HandleClientMessage(const xcb_client_message_event_t& event);
    std::optional<ScreenEvent> KeyEquivalent(char letter);
    std::optional<ScreenEvent> PendingKeyEquivalent();
    std::optional<ScreenEvent> Press();
    ScreenEvent OpenMenu(int index, bool highlightFirst);
    void CloseMenu();
    void SetView(const DesktopView& view);
    const DesktopHitZone* ZoneAt(xcb_window_t window, int x, int y) const;
    X11Window* FindXWindow(xcb_window_t window) const;
    X11Window* Find(UInt32 windowID) const;
    void Normalise();
    void Draw();
    void UpdateMenu();
    void UpdateIcon();
    void UpdateTile();
    void ReportError(const xcb_generic_error_t& error);
    void Bell();

    SignalEvents mSignals;
    X11Connection mX;
    std::vector<std::unique_ptr<X11Window>> mWindows;
    X11TileWindow mTile;
    X11MenuWindow mMenu;
    int mMenuShown = -1; // the index of the menu in mMenu
    int mMenuLeft = 0;   // where it goes on the screen, in the desktop's pixels
    int mMenuTop = 0;
    DisplayState mState;
    DesktopView mView;
    std::shared_ptr<const DockTileImage> mIconImage = std::make_shared<const DockTileImage>();
    std::vector<UInt32> mIcon;
    // The icons of the last tile images: a badge shows a few in turn.
    std::vector<std::pair<std::shared_ptr<const DockTileImage>, std::vector<UInt32>>> mKnownIcons;
    UInt32 mFrontID = 0;
    std::string mTitle; // of the last front window, for the tile
    KeyEquivalentQueue mKeyEquivalents;
    bool mHighlightFirst = false; // a menu opened from the keyboard highlights its first item
    bool mNeedsDraw = false;
    bool mGone = false;                // the server closed the connection
    bool mServerWrote = true;          // the socket has bytes that xcb has not read
    std::set<uint8_t> mReportedErrors; // their error codes
};
