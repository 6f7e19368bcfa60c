#pragma once
// The pixels of one X window, painted in this process (cairo's own rasteriser is much cheaper
// here than drawing through the server) and sent to the window area by area, so an exposed
// window is put back without painting. On a visual that takes cairo's 32-bit pixels as they
// are they go out as they stand, from memory shared with a local server where it can (see
// X11SharedPixels.h), else in the requests; on any other TrueColor visual cairo converts them.
// The image is as large as the window in the desktop's pixels; painters draw on it in the
// framework's pixels, scaled by the desktop's resolution.

#include "platform/carbon/CarbonTypes.h"
#include "platform/windowserver/X11Connection.h"
#include "platform/windowserver/X11SharedPixels.h"

#include <cairo.h>

#include <memory>
#include <vector>

class X11Canvas {
public:
    X11Canvas(X11Connection& x, xcb_window_t window);
    ~X11Canvas();
    X11Canvas(const X11Canvas&) = delete;
    X11Canvas& operator=(const X11Canvas&) = delete;

    // A new size in the desktop's pixels; what was painted is gone (the same size keeps it).
    void Resize(int width, int height);
    // A context to paint with, in the framework's pixels; the caller destroys it.
    cairo_t* Draw() const;
    // Sends an area, in the desktop's pixels, cut to the window.
    void Send(const Rect& area);

private:
    void SendRows(int left, int top, int width, int height);

    X11Connection& mX;
    xcb_window_t mWindow;
    xcb_gcontext_t mGraphics = 0; // for the images, without exposure events
    std::unique_ptr<X11SharedPixels> mShared; // the image's pixels, when shared
    cairo_surface_t* mImage = nullptr;
    cairo_surface_t* mTarget = nullptr; // the window, where cairo converts the pixels
    int mWidth = 0;
    int mHeight = 0;
    std::vector<UInt8> mRows; // the pixels of one area on their way to the server
};

// The desktop's pixels that cover an area of the framework's, at a scale.
Rect ScaledOut(const Rect& area, double scale);
