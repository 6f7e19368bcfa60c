/*
 * Shows the tile either docked in a system tray or as a small window of its own, painted on a
 * canvas tied to that window and sent whole. Show looks for the tray manager each time, creates
 * the window and paints, then either sends the dock request or maps the window itself. Hide
 * destroys the canvas and the window. The title, icon and image are kept, so Renew and SetImage
 * can rebuild or repaint from them. IsShown follows mWindow, which Show sets and Hide and Renew
 * clear.
 */
#include "platform/windowserver/X11TileWindow.h"

#include "platform/windowserver/DockTileIcon.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <xcb/xcb_icccm.h>

namespace {

// Opcode of the system tray's dock request, sent in the second data word of the client message.
constexpr uint32_t kSystemTrayRequestDock = 0;
// XEmbed flag that asks the embedder to map the icon once it has reparented it.
constexpr uint32_t kXEmbedMapped = 1;
// Gap in pixels between an undocked tile and the screen's bottom right corner.
constexpr int kTileMargin = 16;

} // namespace

X11TileWindow::X11TileWindow(X11Connection& x) : mX(x) {}

X11TileWindow::~X11TileWindow() {
    Hide();
}

// On screen 0 this names _NET_SYSTEM_TRAY_S0.
xcb_atom_t X11TileWindow::TraySelection() {
    return mX.Atom("_NET_SYSTEM_TRAY_S" + std::to_string(mX.ScreenNumber()));
}

xcb_window_t X11TileWindow::TrayManager() {
    const xcb_atom_t selection = TraySelection();
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(mX.Get(), xcb_get_selection_owner(mX.Get(), selection),
                                      nullptr),
        &std::free);
    // A failed request gives no reply, and an unowned selection gives NONE as owner; both mean
    // there is no tray.
    return owner ? owner->owner : xcb_window_t(XCB_WINDOW_NONE);
}

void X11TileWindow::Show(const std::string& title, const std::vector<UInt32>& icon) {
    if (IsShown()) return;
    mTitle = title;
    mIcon = icon;
    xcb_connection_t* c = mX.Get();
    xcb_screen_t* screen = mX.Screen();
    const xcb_window_t tray = TrayManager();
    mDocked = tray != XCB_WINDOW_NONE;
    // Square either way: at scale 1.5 this gives a 48-pixel tray icon or a 96-pixel tile.
    mWidth = mHeight = int(std::lround((mDocked ? kTrayIconSize : kTileSize) * mX.Scale()));
    // Undocked on a 1920 by 1080 screen at scale 1, a 64-pixel tile goes to (1840, 1000).
    const int x = mDocked ? 0 : screen->width_in_pixels - mWidth - kTileMargin;
    const int y = mDocked ? 0 : screen->height_in_pixels - mHeight - kTileMargin;
    mWindow = mX.CreateWindow(x, y, mWidth, mHeight,
                              XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                  XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    xcb_icccm_set_wm_name(c, mWindow, mX.Atom("UTF8_STRING"), 8, uint32_t(title.size()),
                          title.data());
    mX.SetStringProperty(mWindow, "_NET_WM_NAME", title);
    mX.SetIcon(mWindow, icon);
    // The canvas must exist before Paint, which draws into it; the pixels themselves go out later,
    // on Expose.
    mCanvas.emplace(mX, mWindow);
    Paint();
    xcb_size_hints_t hints{};
    if (mDocked) {
        // A tray that sizes its icons from their hints (as trayer does) gives a square.
        xcb_icccm_size_hints_set_min_size(&hints, mWidth, mHeight);
        xcb_icccm_size_hints_set_base_size(&hints, mWidth, mHeight);
    } else {
        xcb_icccm_size_hints_set_position(&hints, 0, x, y);
        xcb_icccm_size_hints_set_size(&hints, 0, mWidth, mHeight);
    }
    xcb_icccm_set_wm_normal_hints(c, mWindow, &hints);
    if (mDocked) {
        // The tray reparents the icon and maps it, as the embedding info asks.
        const uint32_t info[] = {0, kXEmbedMapped};
        mX.SetProperty(mWindow, "_XEMBED_INFO", mX.Atom("_XEMBED_INFO"), 32, info, 2);
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = tray;
        request.type = mX.Atom("_NET_SYSTEM_TRAY_OPCODE");
        request.data.data32[0] = XCB_CURRENT_TIME;
        request.data.data32[1] = kSystemTrayRequestDock;
        request.data.data32[2] = mWindow;
        xcb_send_event(c, 0, tray, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&request));
        // A docked window is left unmapped here, because the tray maps it after reparenting it.
        return;
    }
    mX.SetAtomProperty(mWindow, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_map_window(c, mWindow);
}

void X11TileWindow::Hide() {
    if (!IsShown()) return;
    // The canvas goes before the window it draws into.
    mCanvas.reset();
    // A tray forgets an icon whose window is gone.
    xcb_destroy_window(mX.Get(), mWindow);
    mWindow = 0;
    mDocked = false;
}

void X11TileWindow::Renew(bool windowGone) {
    if (!IsShown()) return;
    // The window went away with the old tray, so it is not destroyed a second time.
    if (windowGone) {
        mCanvas.reset();
        mWindow = 0;
        mDocked = false;
    } else {
        Hide();
    }
    // Passes copies, so that Show's arguments do not refer to the members it assigns.
    Show(std::string(mTitle), std::vector<UInt32>(mIcon));
}

void X11TileWindow::SetImage(const DockTileImage& image, const std::vector<UInt32>& icon) {
    mImage = image;
    mIcon = icon;
    // The image is kept while hidden, so the next Show paints the new one.
    if (!IsShown()) return;
    Paint();
    Send();
    // Last, so that the large property takes the requests before it along in its write.
    mX.SetIcon(mWindow, icon);
}

void X11TileWindow::Expose() {
    if (IsShown()) Send();
}

void X11TileWindow::Resized(const xcb_configure_notify_event_t& event) {
    // A tray may resize the icon; when the size has not changed, no repaint is needed.
    if (event.width == mWidth && event.height == mHeight) return;
    mWidth = event.width;
    mHeight = event.height;
    Paint();
    Send();
}

// In the desktop's pixels: the tile as large as the window's shorter side, in its middle.
void X11TileWindow::Paint() {
    mCanvas->Resize(mWidth, mHeight);
    cairo_t* cr = mCanvas->Draw();
    cairo_identity_matrix(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // A 48 by 32 window gives a 32-pixel tile, shifted 8 pixels to the right.
    const int size = std::min(mWidth, mHeight);
    cairo_translate(cr, (mWidth - size) / 2.0, (mHeight - size) / 2.0);
    DrawDockTile(cr, mImage, size);
    cairo_destroy(cr);
}

void X11TileWindow::Send() {
    // The whole tile, given as top, left, bottom, right.
    mCanvas->Send(Rect{0, 0, SInt16(mHeight), SInt16(mWidth)});
}
