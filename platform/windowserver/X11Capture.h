#pragma once
// The pixels of a window as the X server shows them, for screenshots and tests.

#include "platform/windowserver/X11Connection.h"

#include <vector>

struct X11Pixels {
    int width = 0;
    int height = 0;
    std::vector<UInt32> rgb; // 0x00RRGGBB, rows top first

    UInt32 At(int x, int y) const {
        return rgb[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

// Empty when the window is not viewable or the screen is not 24 bits deep in 32-bit pixels.
X11Pixels CaptureWindow(X11Connection& x, xcb_window_t window);
