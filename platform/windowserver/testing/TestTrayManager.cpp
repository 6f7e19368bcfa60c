/*
 * Plays a system tray manager on its own X connection. The constructor creates and maps a 200 by
 * 40 window, takes the screen's tray selection and announces itself on the root window. Serve then
 * drains the pending events and docks each icon that asks, placing the icons left to right in
 * order of arrival. The destructor destroys the window.
 */
#include "platform/windowserver/testing/TestTrayManager.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr uint32_t kRequestDock = 0;

} // namespace

TestTrayManager::TestTrayManager(const std::string& display) : mX(display.c_str()) {
    xcb_connection_t* c = mX.Get();
    xcb_screen_t* screen = mX.Screen();
    mWindow = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, mWindow, screen->root, 0, 0, 200, 40, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(c, mWindow);
    // The selection name ends in the screen number, such as "_NET_SYSTEM_TRAY_S0".
    const xcb_atom_t selection = mX.Atom("_NET_SYSTEM_TRAY_S" + std::to_string(mX.ScreenNumber()));
    xcb_set_selection_owner(c, mWindow, selection, XCB_CURRENT_TIME);
    // Clients whose icons wait for a tray learn of this one.
    xcb_client_message_event_t manager{};
    manager.response_type = XCB_CLIENT_MESSAGE;
    manager.format = 32;
    manager.window = screen->root;
    manager.type = mX.Atom("MANAGER");
    // The MANAGER message carries a timestamp, the selection atom and the owner window, in that
    // order.
    manager.data.data32[0] = XCB_CURRENT_TIME;
    manager.data.data32[1] = selection;
    manager.data.data32[2] = mWindow;
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&manager));
    // Makes sure the selection and the announcement have reached the server before the constructor
    // returns.
    mX.Sync();
}

TestTrayManager::~TestTrayManager() {
    xcb_destroy_window(mX.Get(), mWindow);
    mX.Sync();
}

const std::vector<xcb_window_t>& TestTrayManager::Serve() {
    xcb_connection_t* c = mX.Get();
    while (xcb_generic_event_t* raw = xcb_poll_for_event(c)) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, &std::free);
        // Masking with 0x7F clears the bit the server sets on events sent through SendEvent, and
        // tray clients send their requests that way.
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) continue;
        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
        // Only dock requests, opcode kRequestDock in data32[1], are handled. Other client messages
        // are dropped.
        if (message->type != mX.Atom("_NET_SYSTEM_TRAY_OPCODE") ||
            message->data.data32[1] != kRequestDock)
            continue;
        const xcb_window_t icon = message->data.data32[2];
        // Icons sit 36 pixels apart, starting at x = 8: the first at 8, the second at 44 and the
        // third at 80, all at y = 4.
        xcb_reparent_window(c, icon, mWindow, SInt16(8 + 36 * int(mIcons.size())), 4);
        xcb_map_window(c, icon);
        mIcons.push_back(icon);
    }
    mX.Sync();
    return mIcons;
}
