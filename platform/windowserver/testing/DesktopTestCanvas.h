#pragma once
// For the desktop painter's tests: an image surface of a window's size to paint on and to
// read pixels from.

#include "platform/windowserver/DesktopPainter.h"

#include <algorithm>
#include <cairo.h>
#include <optional>
#include <vector>

namespace DesktopTestWindow {

inline constexpr UInt32 kMagenta = 0xffff00ff;

// A frame in the window's content moved to X window coordinates, below the menu bar.
Rect Below(Rect frame);
bool Inside(const Rect& box, int x, int y);

// An ARGB image of a window's size, filled with magenta so that unpainted pixels show.
class Canvas {
public:
    explicit Canvas(const DisplayWindow& window)
        : mSize(DesktopWindowSize(window)),
          mSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mSize.h, mSize.v)),
          mCr(cairo_create(mSurface)) {
        cairo_set_source_rgb(mCr, 1, 0, 1);
        cairo_paint(mCr);
    }
    ~Canvas() {
        cairo_destroy(mCr);
        cairo_surface_destroy(mSurface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Clipped to `clip` where one is given.
    std::vector<DesktopHitZone> Paint(const DisplayWindow& window,
                                      const std::vector<DisplayMenu>& menus = {},
                                      const DesktopView& view = {},
                                      std::optional<Rect> clip = std::nullopt) {
        cairo_save(mCr);
        if (clip) {
            cairo_rectangle(mCr, clip->left, clip->top, clip->right - clip->left,
                            clip->bottom - clip->top);
            cairo_clip(mCr);
        }
        auto zones = PaintDesktopWindow(mCr, window, menus, view);
        cairo_restore(mCr);
        cairo_surface_flush(mSurface);
        return zones;
    }

    Point Size() const { return mSize; }

    UInt32 At(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(mSurface);
        const int stride = cairo_image_surface_get_stride(mSurface);
        return *reinterpret_cast<const UInt32*>(data + y * stride + x * 4);
    }

    // Pixels in the box that differ from the other canvas.
    int Differences(const Canvas& other, const Rect& box) const {
        int count = 0;
        ForEach(box, [&](int x, int y) { count += At(x, y) != other.At(x, y); });
        return count;
    }

    // Mean brightness (0 to 255) over the box.
    double Brightness(const Rect& box) const {
        double sum = 0;
        int count = 0;
        ForEach(box, [&](int x, int y) {
            const UInt32 p = At(x, y);
            sum += ((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) / 3.0;
            ++count;
        });
        return count ? sum / count : 0;
    }

    // Pixels that are clearly blue, as the accent colour is.
    int Accent(const Rect& box) const {
        int count = 0;
        ForEach(box, [&](int x, int y) {
            const UInt32 p = At(x, y);
            count += int(p & 0xff) - int(p >> 16 & 0xff) > 80;
        });
        return count;
    }

    template <typename F> void ForEach(const Rect& box, F f) const {
        for (int y = std::max<int>(0, box.top); y < std::min<int>(mSize.v, box.bottom); ++y)
            for (int x = std::max<int>(0, box.left); x < std::min<int>(mSize.h, box.right); ++x)
                f(x, y);
    }

private:
    Point mSize;
    cairo_surface_t* mSurface;
    cairo_t* mCr;
};

} // namespace DesktopTestWindow
