/*
 * Keeps an in-memory cairo image of one X window and copies areas of it to the window. Resize
 * picks how the pixels travel. Where the visual takes cairo's pixels natively, Send puts them
 * through a shared-memory segment when one could be made, else SendRows packs them into a
 * put-image request. Otherwise a cairo XCB surface on the window receives them and converts them.
 * Callers resize first, paint through Draw, and then Send the areas they changed.
 */
#include "platform/windowserver/X11Canvas.h"

#include <algorithm>
#include <cairo-xcb.h>
#include <cmath>
#include <cstring>

X11Canvas::X11Canvas(X11Connection& x, xcb_window_t window) : mX(x), mWindow(window) {
    mGraphics = xcb_generate_id(mX.Get());
    const uint32_t noExposures = 0;
    // With graphics exposures off, the image copies made with this context do not cause exposure
    // events.
    xcb_create_gc(mX.Get(), mGraphics, mWindow, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

X11Canvas::~X11Canvas() {
    if (mTarget != nullptr) cairo_surface_destroy(mTarget);
    if (mImage != nullptr) cairo_surface_destroy(mImage);
    xcb_free_gc(mX.Get(), mGraphics);
}

void X11Canvas::Resize(int width, int height) {
    // Only an unchanged size with an image already made keeps what was painted.
    if (mImage != nullptr && width == mWidth && height == mHeight) return;
    mWidth = width;
    mHeight = height;
    // The old image is destroyed before mShared is replaced below, since its pixels may live in
    // that segment.
    if (mImage != nullptr) cairo_surface_destroy(mImage);
    // A 32-bit visual's top byte is alpha: opaque pixels keep the window opaque.
    const cairo_format_t format = mX.Depth() == 32 ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
    if (mX.TakesNativePixels()) {
        // The server reads rows of the width, padded to 32 bits as cairo's are.
        const int stride = cairo_format_stride_for_width(format, width);
        // The segment holds stride × height bytes; the height is clamped at zero so a negative one
        // cannot make the size wrap.
        mShared = X11SharedPixels::Make(mX, std::size_t(stride) * std::size_t(std::max(height, 0)));
        // When no segment can be made, a plain image surface is used and Send falls back to
        // request rows.
        mImage = mShared ? cairo_image_surface_create_for_data(mShared->Data(), format, width,
                                                               height, stride)
                         : cairo_image_surface_create(format, width, height);
        return;
    }
    mImage = cairo_image_surface_create(format, width, height);
    // The window surface is made once and only resized afterwards. Registering it lets the
    // connection finish cairo's device before it disconnects.
    if (mTarget == nullptr) {
        mTarget = cairo_xcb_surface_create(mX.Get(), mWindow, mX.Visual(), width, height);
        mX.UsesCairo(mTarget);
    } else {
        cairo_xcb_surface_set_size(mTarget, width, height);
    }
}

cairo_t* X11Canvas::Draw() const {
    cairo_t* cr = cairo_create(mImage);
    // Painters then draw in the framework's pixels. At scale 2, a 10-unit line covers 20 image
    // pixels.
    cairo_scale(cr, mX.Scale(), mX.Scale());
    return cr;
}

void X11Canvas::Send(const Rect& area) {
    // Clips the area to the image. Left −5 and right 20 on a width of 10 give left 0 and width 10.
    const int left = std::max<int>(area.left, 0);
    const int top = std::max<int>(area.top, 0);
    const int width = std::min<int>(area.right, mWidth) - left;
    const int height = std::min<int>(area.bottom, mHeight) - top;
    if (width <= 0 || height <= 0 || mImage == nullptr) return;
    // Finishes cairo's pending drawing before the image's memory is read or copied.
    cairo_surface_flush(mImage);
    if (mTarget != nullptr) {
        cairo_t* cr = cairo_create(mTarget);
        // SOURCE replaces the window's pixels, alpha included, instead of blending over them.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, mImage, 0, 0);
        cairo_rectangle(cr, left, top, width, height);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(mTarget);
        return;
    }
    if (mShared) {
        // The whole image's size and the area's offset select the source rows within the segment.
        // The area lands at the same place in the window, with no completion event asked for.
        xcb_shm_put_image(mX.Get(), mWindow, mGraphics, uint16_t(mWidth), uint16_t(mHeight),
                          uint16_t(left), uint16_t(top), uint16_t(width), uint16_t(height),
                          SInt16(left), SInt16(top), mX.Depth(), XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                          mShared->Segment(), 0);
        return;
    }
    SendRows(left, top, width, height);
}

// Row by row into one request.
void X11Canvas::SendRows(int left, int top, int width, int height) {
    const unsigned char* pixels = cairo_image_surface_get_data(mImage);
    const int stride = cairo_image_surface_get_stride(mImage);
    // Rows are packed tightly at 4 bytes a pixel, the layout the request expects. The buffer is
    // reused across calls.
    mRows.resize(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        std::memcpy(mRows.data() + std::size_t(y) * std::size_t(width) * 4,
                    pixels + std::ptrdiff_t(top + y) * stride + std::ptrdiff_t(left) * 4,
                    std::size_t(width) * 4);
    xcb_put_image(mX.Get(), XCB_IMAGE_FORMAT_Z_PIXMAP, mWindow, mGraphics, uint16_t(width),
                  uint16_t(height), SInt16(left), SInt16(top), 0, mX.Depth(),
                  uint32_t(mRows.size()), mRows.data());
}

Rect ScaledOut(const Rect& area, double scale) {
    // Edges are floored and ceiled so the result covers every partly touched pixel. Top 1 and
    // bottom 3 at scale 1.5 give 1 and 5.
    return Rect{SInt16(std::floor(area.top * scale)), SInt16(std::floor(area.left * scale)),
                SInt16(std::ceil(area.bottom * scale)), SInt16(std::ceil(area.right * scale))};
}
