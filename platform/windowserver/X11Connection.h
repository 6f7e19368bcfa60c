#pragma once
// A connection to an X server and what every window of the desktop screen needs from it: the
// default screen, its visual, interned atoms and the keyboard's symbols.

#include "platform/carbon/CarbonTypes.h"

#include <cairo.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class X11Connection {
public:
    // displayName nullptr: $DISPLAY. Throws std::runtime_error when the display cannot be
    // opened.
    explicit X11Connection(const char* displayName = nullptr);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* Get() const { return mConnection; }
    xcb_screen_t* Screen() const { return mScreen; }
    int ScreenNumber() const { return mScreenNumber; }
    xcb_visualtype_t* Visual() const { return mVisual; }
    int Fd() const { return xcb_get_file_descriptor(mConnection); }
    bool Failed() const { return xcb_connection_has_error(mConnection) != 0; }

    // The cairo surfaces drawn on this connection: their device is finished before the
    // connection closes, so cairo keeps nothing of it for a later connection at the same address.
    void UsesCairo(cairo_surface_t* surface);
    // Waits until the server has handled every request sent so far.
    void Sync();
    // The atom of that name, interned once.
    xcb_atom_t Atom(const std::string& name);
    // The keysym of a key press or release: the shifted one when shift is held.
    xcb_keysym_t KeysymOf(xcb_keycode_t keycode, bool shifted) const;
    // The first key that gives the keysym; 0 when none does.
    xcb_keycode_t KeycodeOf(xcb_keysym_t keysym) const;
    // After the server says the keyboard mapping changed.
    void RefreshKeyboard(xcb_mapping_notify_event_t* event);

    void SetProperty(xcb_window_t window, const std::string& name, xcb_atom_t type, int format,
                     const void* data, std::size_t count);
    void SetStringProperty(xcb_window_t window, const std::string& name, const std::string& text);
    void SetAtomProperty(xcb_window_t window, const std::string& name, const std::string& value);
    // _NET_WM_ICON from DockTileIconData; empty removes it.
    void SetIcon(xcb_window_t window, const std::vector<UInt32>& icon);

private:
    xcb_connection_t* mConnection = nullptr;
    xcb_screen_t* mScreen = nullptr;
    int mScreenNumber = 0;
    xcb_visualtype_t* mVisual = nullptr;
    xcb_key_symbols_t* mKeySymbols = nullptr;
    cairo_device_t* mCairo = nullptr;
    std::map<std::string, xcb_atom_t> mAtoms;
};
