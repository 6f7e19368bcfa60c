#pragma once
// A second client of a test's X server, standing in for the person and the window manager:
// reads windows' properties and pixels, clicks and types through XTEST, focuses windows and
// sends them the window manager's close message.

#include "platform/windowserver/X11Capture.h"
#include "platform/windowserver/X11Connection.h"

#include <string>
#include <utility>
#include <vector>

class X11TestClient {
public:
    explicit X11TestClient(const std::string& display);

    X11Connection& X() { return mX; }
    xcb_window_t Root() const { return mX.Screen()->root; }

    std::string StringProperty(xcb_window_t window, const std::string& name);
    std::vector<UInt32> CardinalProperty(xcb_window_t window, const std::string& name);
    std::vector<xcb_atom_t> AtomProperty(xcb_window_t window, const std::string& name);
    // Width and height.
    std::pair<int, int> Size(xcb_window_t window);
    bool IsViewable(xcb_window_t window);
    xcb_window_t Parent(xcb_window_t window);
    // The window's pixels as the server shows them.
    X11Pixels Capture(xcb_window_t window);

    // A left click at x, y of the window.
    void Click(xcb_window_t window, int x, int y);
    // The left button pressed at x, y of the window and released at toX, toY.
    void Drag(xcb_window_t window, int x, int y, int toX, int toY);
    // The key of keysym, with the modifier keys held (such as XK_Control_L).
    void Type(xcb_keysym_t keysym, const std::vector<xcb_keysym_t>& modifiers = {});
    void Focus(xcb_window_t window);
    void SendDelete(xcb_window_t window);
    // Asks for the window's property changes, counted by CountPropertyChanges.
    void WatchProperties(xcb_window_t window);
    // How often the property changed since the last call (waits for the server first).
    int CountPropertyChanges(const std::string& name);

private:
    void FakeKey(uint8_t type, xcb_keysym_t keysym);

    X11Connection mX;
};
