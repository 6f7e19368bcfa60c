/*
 * Opens an X display and gathers what its windows need: the screen, a TrueColor visual and its
 * colormap, the Xft.dpi scale and the key symbols. It also answers later queries for atoms,
 * properties and shared memory. The constructor either completes or disconnects and throws. Cached
 * values (atoms, the shared-memory answer, the cairo device) live as long as the connection. The
 * destructor finishes cairo's device before it disconnects.
 */
#include "platform/windowserver/X11Connection.h"

#include "platform/windowserver/X11Resolution.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb_icccm.h>
#include <xcb/xcb_xrm.h>

namespace {

// WM_CLASS takes two NUL-terminated strings, instance then class. sizeof includes the final NUL,
// so both ends are sent.
constexpr const char kWindowClass[] = "kolvex\0Kolvex";

int BitsPerPixel(const xcb_setup_t* setup, uint8_t depth) {
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0;
         xcb_format_next(&formats))
        if (formats.data->depth == depth) return formats.data->bits_per_pixel;
    // 0 when the server lists no pixmap format for that depth.
    return 0;
}

// Xft.dpi from the resource database on the screen's root window.
double DesktopScale(xcb_connection_t* c, xcb_screen_t* screen) {
    xcb_xrm_database_t* database = xcb_xrm_database_from_resource_manager(c, screen);
    // Without a resource database, the scale is 1.
    if (database == nullptr) return 1;
    char* value = nullptr;
    std::optional<std::string> dpi;
    if (xcb_xrm_resource_get_string(database, "Xft.dpi", nullptr, &value) >= 0 &&
        value != nullptr)
        dpi = value;
    // Freed whether or not a value was found; the copy in dpi outlives it.
    std::free(value);
    xcb_xrm_database_free(database);
    // A missing Xft.dpi reaches ScaleForXftDpi as an empty optional.
    return ScaleForXftDpi(dpi);
}

} // namespace

X11Connection::X11Connection(const char* displayName) {
    const char* given = displayName != nullptr ? displayName : std::getenv("DISPLAY");
    // The name serves only the error messages; xcb_connect gets displayName itself and reads
    // DISPLAY when it is null.
    const std::string name = given != nullptr ? given : "";
    // xcb_connect returns a connection object even on failure, which must still be disconnected.
    mConnection = xcb_connect(displayName, &mScreenNumber);
    if (xcb_connection_has_error(mConnection) != 0) {
        xcb_disconnect(mConnection);
        throw std::runtime_error("cannot open the X display '" + name + "'");
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(mConnection));
    for (int i = 0; i < mScreenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    mScreen = screens.data;
    const std::optional<X11Visual> visual =
        ChooseVisual(OfferedVisuals(*mScreen), mScreen->root_visual);
    if (!visual) {
        xcb_disconnect(mConnection);
        throw std::runtime_error("cannot draw on the X display '" + name +
                                 "': it offers no TrueColor visual");
    }
    mVisual = *visual;
    const xcb_setup_t* setup = xcb_get_setup(mConnection);
    mNativePixels = ::TakesNativePixels(mVisual, BitsPerPixel(setup, mVisual.depth),
                                        setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST);
    // A window of a visual other than the root's needs a colormap of that visual, or creating it
    // fails.
    if (mVisual.type.visual_id != mScreen->root_visual) {
        mColormap = xcb_generate_id(mConnection);
        xcb_create_colormap(mConnection, XCB_COLORMAP_ALLOC_NONE, mColormap, mScreen->root,
                            mVisual.type.visual_id);
    }
    mScale = DesktopScale(mConnection, mScreen);
    mKeySymbols = xcb_key_symbols_alloc(mConnection);
}

X11Connection::~X11Connection() {
    if (mCairo != nullptr) {
        cairo_device_finish(mCairo);
        cairo_device_destroy(mCairo);
    }
    if (mColormap != 0) xcb_free_colormap(mConnection, mColormap);
    xcb_key_symbols_free(mKeySymbols);
    xcb_disconnect(mConnection);
}

void X11Connection::UsesCairo(cairo_surface_t* surface) {
    // Only the first surface's device is kept, with a reference of its own, so it outlives the
    // surfaces.
    if (mCairo == nullptr) mCairo = cairo_device_reference(cairo_surface_get_device(surface));
}

// Memory is passed as a descriptor, which only a local socket carries (version 1.2 on).
bool X11Connection::SharesMemory() {
    if (mSharesMemory) return *mSharesMemory;
    // Stored false first, so every early return below is remembered as the answer.
    mSharesMemory = false;
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(Fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        address.ss_family != AF_UNIX)
        return false;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(mConnection, &xcb_shm_id);
    if (extension == nullptr || extension->present == 0) return false;
    const std::unique_ptr<xcb_shm_query_version_reply_t, decltype(&std::free)> version(
        xcb_shm_query_version_reply(mConnection, xcb_shm_query_version(mConnection), nullptr),
        &std::free);
    mSharesMemory = version && (version->major_version > 1 ||
                                (version->major_version == 1 && version->minor_version >= 2));
    return *mSharesMemory;
}

void X11Connection::Sync() {
    // Any reply arrives only after the server has handled the earlier requests; the reply itself
    // is discarded.
    std::free(xcb_get_input_focus_reply(mConnection, xcb_get_input_focus(mConnection), nullptr));
}

xcb_window_t X11Connection::CreateWindow(int x, int y, int width, int height, uint32_t eventMask,
                                         bool overrideRedirect) {
    const xcb_visualtype_t& visual = mVisual.type;
    // White in the visual's own colormap; a 32-bit visual's other bits are its alpha.
    const uint32_t white = mVisual.depth == 32
                               ? 0xFFFFFFFFu
                               : visual.red_mask | visual.green_mask | visual.blue_mask;
    const xcb_colormap_t colormap = mColormap != 0 ? mColormap : mScreen->default_colormap;
    // The values follow the mask bits in ascending order, as the protocol requires. The border
    // pixel is given because inheriting the parent's border fails for a visual other than the
    // root's.
    const uint32_t values[] = {white, 0, overrideRedirect ? 1u : 0u, eventMask, colormap};
    const xcb_window_t window = xcb_generate_id(mConnection);
    xcb_create_window(mConnection, mVisual.depth, window, mScreen->root, SInt16(x), SInt16(y),
                      uint16_t(width), uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      visual.visual_id,
                      XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT |
                          XCB_CW_EVENT_MASK | XCB_CW_COLORMAP,
                      values);
    xcb_icccm_set_wm_class(mConnection, window, sizeof kWindowClass, kWindowClass);
    // A window manager that offers to end a program that hangs asks for its process and host.
    char host[256] = {};
    // One byte is held back so the name stays NUL-terminated even when it is truncated.
    if (gethostname(host, sizeof host - 1) == 0)
        xcb_icccm_set_wm_client_machine(mConnection, window, XCB_ATOM_STRING, 8,
                                        uint32_t(std::string(host).size()), host);
    const uint32_t pid = uint32_t(getpid());
    // Count 1 here means one 32-bit item, not one byte.
    SetProperty(window, "_NET_WM_PID", XCB_ATOM_CARDINAL, 32, &pid, 1);
    return window;
}

xcb_atom_t X11Connection::Atom(const std::string& name) {
    if (const auto found = mAtoms.find(name); found != mAtoms.end()) return found->second;
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(mConnection, 0, uint16_t(name.size()), name.data());
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(mConnection, cookie, nullptr), &std::free);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // A failed lookup is not cached, so the next call asks again.
    if (atom != XCB_ATOM_NONE) mAtoms.emplace(name, atom);
    return atom;
}

xcb_keysym_t X11Connection::KeysymOf(xcb_keycode_t keycode, bool shifted) const {
    return xcb_key_symbols_get_keysym(mKeySymbols, keycode, shifted ? 1 : 0);
}

xcb_keycode_t X11Connection::KeycodeOf(xcb_keysym_t keysym) const {
    const std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(
        xcb_key_symbols_get_keycode(mKeySymbols, keysym), &std::free);
    // The library returns a list of keycodes; only the first is kept, and the list is freed.
    return codes ? *codes : xcb_keycode_t(0);
}

void X11Connection::RefreshKeyboard(xcb_mapping_notify_event_t* event) {
    xcb_refresh_keyboard_mapping(mKeySymbols, event);
}

void X11Connection::SetProperty(xcb_window_t window, const std::string& name, xcb_atom_t type,
                                int format, const void* data, std::size_t count) {
    // count is in items of format bits, and the value replaces any earlier one.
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
