/*
 * Reads back a window's pixels as the server shows them. It asks for the window's size, then for a
 * Z-pixmap image of all of it, and it keeps the result only when it is 24 bits deep in 32-bit
 * pixels with no row padding.
 */
#include "platform/windowserver/X11Capture.h"

#include <cstdlib>
#include <cstring>
#include <memory>

X11Pixels CaptureWindow(X11Connection& x, xcb_window_t window) {
    X11Pixels pixels;
    xcb_connection_t* c = x.Get();
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
    // A missing geometry reply, as for a destroyed window, gives empty pixels.
    if (!geometry) return pixels;
    const int width = geometry->width;
    const int height = geometry->height;
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          uint16_t(width), uint16_t(height), ~0u),
                            nullptr),
        &std::free);
    if (!image || image->depth != 24 ||
        xcb_get_image_data_length(image.get()) != width * height * 4)
        return pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgb.resize(std::size_t(width) * std::size_t(height));
    std::memcpy(pixels.rgb.data(), xcb_get_image_data(image.get()), pixels.rgb.size() * 4);
    // Clears the unused top byte, whose content the server need not define.
    for (UInt32& pixel : pixels.rgb)
        pixel &= 0xFFFFFF;
    return pixels;
}
