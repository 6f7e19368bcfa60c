/*
 * Wraps an X11Connection with blocking queries and XTEST input for tests. Each query sends its
 * request, waits for the reply and hands it to a pointer that frees it. A missing reply gives an
 * empty or zero result rather than an error. Input methods send fake events and then Sync, so the
 * server has handled them before the test looks at the result. CountPropertyChanges sees only the
 * windows passed to WatchProperties first.
 */
#include "platform/windowserver/testing/X11TestClient.h"

#include <cstdlib>
#include <memory>
#include <xcb/xtest.h>

namespace {

// XCB replies are malloc'd buffers that the caller must free, so each one is wrapped with
// std::free as its deleter.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> Take(T* reply) {
    return Reply<T>(reply, &std::free);
}

} // namespace

X11TestClient::X11TestClient(const std::string& display) : mX(display.c_str()) {}

std::string X11TestClient::StringProperty(xcb_window_t window, const std::string& name) {
    // The length is counted in 32-bit units, so up to 16384 bytes are read. Delete is 0, which
    // leaves the property in place, and type ANY accepts any 8-bit string type.
    const auto reply = Take(xcb_get_property_reply(
        mX.Get(),
        xcb_get_property(mX.Get(), 0, window, mX.Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
        nullptr));
    // An absent property and a property of another format both give "", the same as an empty
    // string.
    if (!reply || reply->format != 8) return "";
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       std::size_t(xcb_get_property_value_length(reply.get())));
}

std::vector<UInt32> X11TestClient::CardinalProperty(xcb_window_t window, const std::string& name) {
    const auto reply = Take(xcb_get_property_reply(
        mX.Get(),
        xcb_get_property(mX.Get(), 0, window, mX.Atom(name), XCB_ATOM_CARDINAL, 0, 1 << 20),
        nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const UInt32*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so three cardinals are 12 bytes and give three values.
    return std::vector<UInt32>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

std::vector<xcb_atom_t> X11TestClient::AtomProperty(xcb_window_t window, const std::string& name) {
    const auto reply = Take(xcb_get_property_reply(
        mX.Get(), xcb_get_property(mX.Get(), 0, window, mX.Atom(name), XCB_ATOM_ATOM, 0, 64),
        nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return std::vector<xcb_atom_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

std::pair<int, int> X11TestClient::Size(xcb_window_t window) {
    const auto reply =
        Take(xcb_get_geometry_reply(mX.Get(), xcb_get_geometry(mX.Get(), window), nullptr));
    // (0, 0) when the query fails, for example on a destroyed window.
    return reply ? std::make_pair(int(reply->width), int(reply->height)) : std::make_pair(0, 0);
}

bool X11TestClient::IsViewable(xcb_window_t window) {
    const auto reply = Take(xcb_get_window_attributes_reply(
        mX.Get(), xcb_get_window_attributes(mX.Get(), window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

xcb_window_t X11TestClient::Parent(xcb_window_t window) {
    const auto reply =
        Take(xcb_query_tree_reply(mX.Get(), xcb_query_tree(mX.Get(), window), nullptr));
    // XCB_WINDOW_NONE when the query fails.
    return reply ? reply->parent : xcb_window_t(XCB_WINDOW_NONE);
}

X11Pixels X11TestClient::Capture(xcb_window_t window) {
    return CaptureWindow(mX, window);
}

void X11TestClient::Click(xcb_window_t window, int x, int y) {
    // A drag that starts and ends at the same point.
    Drag(window, x, y, x, y);
}

void X11TestClient::Drag(xcb_window_t window, int x, int y, int toX, int toY) {
    xcb_connection_t* c = mX.Get();
    // Points are translated into root coordinates because the motion is faked relative to the
    // root. If the translation fails, no motion is sent.
    const auto moveTo = [&](int atX, int atY) {
        const auto at = Take(xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, window, Root(), SInt16(atX), SInt16(atY)), nullptr));
        if (at)
            xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, Root(), at->dst_x,
                                at->dst_y, 0);
    };
    moveTo(x, y);
    // Detail 1 is button 1, the left button. The press and the release are sent at wherever the
    // pointer was last moved.
    xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    moveTo(toX, toY);
    xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    mX.Sync();
}

void X11TestClient::FakeKey(uint8_t type, xcb_keysym_t keysym) {
    // The keysym is mapped to a keycode through KeycodeOf, because XTEST takes keycodes.
    xcb_test_fake_input(mX.Get(), type, mX.KeycodeOf(keysym), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void X11TestClient::Type(xcb_keysym_t keysym, const std::vector<xcb_keysym_t>& modifiers) {
    // Modifiers are pressed in the given order and released in reverse. Type(w, {Control, Shift})
    // presses Control, Shift and w, then releases w, Shift and Control.
    for (const xcb_keysym_t modifier : modifiers)
        FakeKey(XCB_KEY_PRESS, modifier);
    FakeKey(XCB_KEY_PRESS, keysym);
    FakeKey(XCB_KEY_RELEASE, keysym);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
        FakeKey(XCB_KEY_RELEASE, *modifier);
    mX.Sync();
}

void X11TestClient::Focus(xcb_window_t window) {
    // If the window goes away, focus reverts to the pointer's root.
    xcb_set_input_focus(mX.Get(), XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    mX.Sync();
}

void X11TestClient::SendDelete(xcb_window_t window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = mX.Atom("WM_PROTOCOLS");
    // The WM_PROTOCOLS message with WM_DELETE_WINDOW in its first field. An empty event mask
    // delivers it to the client that created the window.
    message.data.data32[0] = mX.Atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(mX.Get(), 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    mX.Sync();
}

void X11TestClient::WatchProperties(xcb_window_t window) {
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Replaces this client's event mask on the window with property changes only.
    xcb_change_window_attributes(mX.Get(), window, XCB_CW_EVENT_MASK, &mask);
    mX.Sync();
}

int X11TestClient::CountPropertyChanges(const std::string& name) {
    // The round trip makes sure the events caused by earlier requests are queued before the queue
    // is drained.
    mX.Sync();
    const xcb_atom_t atom = mX.Atom(name);
    int count = 0;
    // Drains the whole queue. Events of other kinds, and changes to other properties, are
    // discarded as well, so later calls never see them.
    while (xcb_generic_event_t* raw = xcb_poll_for_event(mX.Get())) {
        const auto event = Take(raw);
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
            reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->atom == atom)
            ++count;
    }
    return count;
}
