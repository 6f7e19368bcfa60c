#include "platform/windowserver/X11Capture.h"

#include <cairo-xcb.h>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_visualtype_t* VisualOf(xcb_screen_t* screen, xcb_visualid_t id) {
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem > 0;
         xcb_depth_next(&depths))
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
             xcb_visualtype_next(&visuals))
            if (visuals.data->visual_id == id) return visuals.data;
    return nullptr;
}

} // namespace

X11Pixels CaptureWindow(X11Connection& x, xcb_window_t window) {
    X11Pixels pixels;
    xcb_connection_t* c = x.Get();
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr),
        &std::free);
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
    if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return pixels;
    xcb_visualtype_t* visual = VisualOf(x.Screen(), attributes->visual);
    if (visual == nullptr || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR) return pixels;
    const int width = geometry->width;
    const int height = geometry->height;
    // cairo reads the window in its visual's format and converts it.
    cairo_surface_t* source = cairo_xcb_surface_create(c, window, visual, width, height);
    x.UsesCairo(source);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(image);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image);
    if (cairo_surface_status(source) == CAIRO_STATUS_SUCCESS) {
        pixels.width = width;
        pixels.height = height;
        pixels.rgb.resize(std::size_t(width) * std::size_t(height));
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        for (int y = 0; y < height; ++y)
            std::memcpy(pixels.rgb.data() + std::size_t(y) * std::size_t(width),
                        data + std::ptrdiff_t(y) * stride, std::size_t(width) * 4);
        for (UInt32& pixel : pixels.rgb)
            pixel &= 0xFFFFFF;
    }
    cairo_surface_destroy(image);
    cairo_surface_destroy(source);
    return pixels;
}
