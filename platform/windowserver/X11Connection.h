#pragma once
// A connection to an X server and what every window of the desktop screen needs from it: the
// default screen, the visual to draw with (see X11Visual.h) and its colormap, the scale of the
// desktop's resolution, interned atoms and the keyboard's symbols.

#include "platform/carbon/CarbonTypes.h"
#include "platform/windowserver/X11Visual.h"

#include <cairo.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

class X11Connection {
public:
    // displayName nullptr: $DISPLAY. Throws std::runtime_error when the display cannot be
    // opened, or offers no TrueColor visual: its colours could not be shown, and a window
    // would stay blank.
    explicit X11Connection(const char* displayName = nullptr);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* Get() const { return mConnection; }
    xcb_screen_t* Screen() const { return mScreen; }
    int ScreenNumber() const { return mScreenNumber; }
    xcb_visualtype_t* Visual() { return &mVisual.type; }
    uint8_t Depth() const { return mVisual.depth; }
    // Whether the visual takes cairo's 32-bit pixels as they are; else cairo converts them.
    bool TakesNativePixels() const { return mNativePixels; }
    // Pixels of the desktop for one of the framework's (Xft.dpi over 96).
    double Scale() const { return mScale; }
    int Fd() const { return xcb_get_file_descriptor(mConnection); }
    bool Failed() const { return xcb_connection_has_error(mConnection) != 0; }

    // The cairo surfaces drawn on this connection: their device is finished before the
    // connection closes, so cairo keeps nothing of it for a later connection at the same address.
    void UsesCairo(cairo_surface_t* surface);
    // Whether the server can read pixels from memory that this process shares with it (see
    // X11SharedPixels.h); asked once.
    bool SharesMemory();
    // After the server refused shared memory: pixels go in requests from now on.
    void StopSharingMemory() { mSharesMemory = false; }
    // Waits until the server has handled every request sent so far.
    void Sync();
    // An input-output window of the visual, with a white background, that says which program
    // and machine it belongs to (WM_CLASS, WM_CLIENT_MACHINE, _NET_WM_PID).
    xcb_window_t CreateWindow(int x, int y, int width, int height, uint32_t eventMask,
                              bool overrideRedirect = false);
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
    X11Visual mVisual;
    xcb_colormap_t mColormap = 0; // made for a visual other than the root's
    bool mNativePixels = false;
    double mScale = 1;
    xcb_key_symbols_t* mKeySymbols = nullptr;
    cairo_device_t* mCairo = nullptr;
    std::optional<bool> mSharesMemory;
    std::map<std::string, xcb_atom_t> mAtoms;
};
