#include "platform/windowserver/X11Connection.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>

X11Connection::X11Connection(const char* displayName) {
    mConnection = xcb_connect(displayName, &mScreenNumber);
    if (xcb_connection_has_error(mConnection) != 0) {
        xcb_disconnect(mConnection);
        const char* name = displayName != nullptr ? displayName : std::getenv("DISPLAY");
        throw std::runtime_error(std::string("cannot open the X display '") +
                                 (name != nullptr ? name : "") + "'");
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(mConnection));
    for (int i = 0; i < mScreenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    mScreen = screens.data;
    for (auto depths = xcb_screen_allowed_depths_iterator(mScreen); depths.rem > 0 && !mVisual;
         xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
             xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == mScreen->root_visual) {
                mVisual = visuals.data;
                break;
            }
        }
    }
    mKeySymbols = xcb_key_symbols_alloc(mConnection);
}

X11Connection::~X11Connection() {
    if (mCairo != nullptr) {
        cairo_device_finish(mCairo);
        cairo_device_destroy(mCairo);
    }
    xcb_key_symbols_free(mKeySymbols);
    xcb_disconnect(mConnection);
}

void X11Connection::UsesCairo(cairo_surface_t* surface) {
    if (mCairo == nullptr) mCairo = cairo_device_reference(cairo_surface_get_device(surface));
}

void X11Connection::Sync() {
    std::free(xcb_get_input_focus_reply(mConnection, xcb_get_input_focus(mConnection), nullptr));
}

xcb_atom_t X11Connection::Atom(const std::string& name) {
    if (const auto found = mAtoms.find(name); found != mAtoms.end()) return found->second;
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(mConnection, 0, uint16_t(name.size()), name.data());
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(mConnection, cookie, nullptr), &std::free);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    if (atom != XCB_ATOM_NONE) mAtoms.emplace(name, atom);
    return atom;
}

xcb_keysym_t X11Connection::KeysymOf(xcb_keycode_t keycode, bool shifted) const {
    return xcb_key_symbols_get_keysym(mKeySymbols, keycode, shifted ? 1 : 0);
}

xcb_keycode_t X11Connection::KeycodeOf(xcb_keysym_t keysym) const {
    const std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(
        xcb_key_symbols_get_keycode(mKeySymbols, keysym), &std::free);
    return codes ? *codes : xcb_keycode_t(0);
}

void X11Connection::RefreshKeyboard(xcb_mapping_notify_event_t* event) {
    xcb_refresh_keyboard_mapping(mKeySymbols, event);
}

void X11Connection::SetProperty(xcb_window_t window, const std::string& name, xcb_atom_t type,
                                int format, const void* data, std::size_t count) {
    xcb_change_property(mConnection, XCB_PROP_MODE_REPLACE, window, Atom(name), type,
                        uint8_t(format), uint32_t(count), data);
}

void X11Connection::SetStringProperty(xcb_window_t window, const std::string& name,
                                      const std::string& text) {
    SetProperty(window, name, Atom("UTF8_STRING"), 8, text.data(), text.size());
}

void X11Connection::SetAtomProperty(xcb_window_t window, const std::string& name,
                                    const std::string& value) {
    const xcb_atom_t atom = Atom(value);
    SetProperty(window, name, XCB_ATOM_ATOM, 32, &atom, 1);
}

void X11Connection::SetIcon(xcb_window_t window, const std::vector<UInt32>& icon) {
    if (icon.empty())
        xcb_delete_property(mConnection, window, Atom("_NET_WM_ICON"));
    else
        SetProperty(window, "_NET_WM_ICON", XCB_ATOM_CARDINAL, 32, icon.data(), icon.size());
}
