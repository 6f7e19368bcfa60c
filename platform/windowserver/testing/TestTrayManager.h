#pragma once
// The least of a system tray manager, as a desktop's panel runs it: owns the screen's
// _NET_SYSTEM_TRAY_S<n> selection from its own connection, says so to the root window's
// listeners and, on a dock request, takes the icon window into its own window and maps it.
// Its icons go with it (it keeps no save-set).

#include "platform/windowserver/X11Connection.h"

#include <string>
#include <vector>

class TestTrayManager {
public:
    explicit TestTrayManager(const std::string& display);
    ~TestTrayManager();
    TestTrayManager(const TestTrayManager&) = delete;
    TestTrayManager& operator=(const TestTrayManager&) = delete;

    xcb_window_t Id() const { return mWindow; }
    // Handles the requests that arrived; returns the icons docked so far.
    const std::vector<xcb_window_t>& Serve();

private:
    X11Connection mX;
    xcb_window_t mWindow = 0;
    std::vector<xcb_window_t> mIcons;
};
