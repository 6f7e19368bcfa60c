/*
 * Turns a Dock tile's straight RGBA pixels into cairo drawing and into _NET_WM_ICON data.
 * DrawDockTile copies the image into a premultiplied cairo surface and paints it scaled and
 * centred into a square. DockTileIconData calls DrawDockTile once for each of kDockTileIconSizes
 * on a new square surface, reads the result back and undoes the premultiplication with Straight.
 * Both check IsDrawable first, so a malformed image yields nothing instead of reading outside its
 * pixels.
 */
#include "platform/windowserver/DockTileIcon.h"

#include <algorithm>
#include <memory>

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// A 4×4 image needs exactly 64 bytes: 63 bytes, a zero size or a negative side is refused. The
// sides are checked as positive before the size_t product uses them.
bool IsDrawable(const DockTileImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() == std::size_t(image.width) * std::size_t(image.height) * 4;
}

// cairo keeps premultiplied ARGB in native-endian words.
SurfacePtr PremultipliedSurface(const DockTileImage& image) {
    // The surface's rows may be wider than width × 4 bytes, so output rows are found by stride,
    // while input rows are packed.
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height),
                       &cairo_surface_destroy);
    // cairo wants a flush before its pixels are written directly, and mark_dirty once they have
    // been.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<UInt32*>(data + std::ptrdiff_t(y) * stride);
        const UInt8* in = image.rgba.data() + std::size_t(y) * std::size_t(image.width) * 4;
        for (int x = 0; x < image.width; ++x, in += 4) {
            // Each channel is scaled by alpha / 255, rounded: 255 at alpha 128 gives (32640 + 127)
            // / 255 = 128.
            const UInt32 alpha = in[3];
            const auto times = [alpha](UInt8 channel) { return (channel * alpha + 127) / 255; };
            row[x] = alpha << 24 | times(in[0]) << 16 | times(in[1]) << 8 | times(in[2]);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// The inverse of the loop above, for pixels read back from cairo: a channel of 128 at alpha 128
// gives (32640 + 64) / 128 = 255.
UInt32 Straight(UInt32 premultiplied) {
    const UInt32 alpha = premultiplied >> 24;
    // Most of a tile is opaque, and its pixels stand as they are.
    if (alpha == 0xFF) return premultiplied;
    // A fully clear pixel has no colour left to recover, and dividing by its alpha would divide by
    // zero.
    if (alpha == 0) return 0;
    const auto undo = [alpha](UInt32 channel) {
        // The min keeps a channel that exceeds its alpha from spilling past one byte.
        return std::min<UInt32>(255, (channel * 255 + alpha / 2) / alpha);
    };
    return alpha << 24 | undo(premultiplied >> 16 & 0xFF) << 16 |
           undo(premultiplied >> 8 & 0xFF) << 8 | undo(premultiplied & 0xFF);
}

} // namespace

// The longer side sets the scale, so the whole image fits: a 2×1 image in 128 gets scale 64 and is
// drawn 128×64, shifted down 32.
void DrawDockTile(cairo_t* cr, const DockTileImage& image, int size) {
    if (!IsDrawable(image) || size <= 0) return;
    const SurfacePtr tile = PremultipliedSurface(image);
    const double scale = double(size) / std::max(image.width, image.height);
    // save and restore leave the caller's transform and source as they were.
    cairo_save(cr);
    cairo_translate(cr, (size - image.width * scale) / 2, (size - image.height * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, tile.get(), 0, 0);
    // GOOD still averages when shrinking; BEST's kernels cost tens of milliseconds a tile.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Edges keep their own colour instead of fading into the clear outside.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    // The rectangle is in image coordinates, so it covers only the scaled image; the rest of the
    // square is left untouched.
    cairo_rectangle(cr, 0, 0, image.width, image.height);
    cairo_fill(cr);
    cairo_restore(cr);
}

// For sizes 128 and 32 the reservation is (2 + 16384) + (2 + 1024) = 17412 words.
std::vector<UInt32> DockTileIconData(const DockTileImage& image) {
    std::vector<UInt32> data;
    if (!IsDrawable(image)) return data;
    std::size_t words = 0;
    for (const int size : kDockTileIconSizes)
        words += 2 + std::size_t(size) * std::size_t(size);
    data.reserve(words);
    for (const int size : kDockTileIconSizes) {
        const SurfacePtr icon(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size),
                              &cairo_surface_destroy);
        // Each size is drawn from the original image on its own new surface, not shrunk from the
        // larger icon.
        cairo_t* cr = cairo_create(icon.get());
        DrawDockTile(cr, image, size);
        cairo_destroy(cr);
        // Flushed so the pixels read below include everything cairo drew.
        cairo_surface_flush(icon.get());
        const unsigned char* pixels = cairo_image_surface_get_data(icon.get());
        const int stride = cairo_image_surface_get_stride(icon.get());
        // Icons are square, so width and height are both the size.
        data.push_back(UInt32(size));
        data.push_back(UInt32(size));
        for (int y = 0; y < size; ++y) {
            const auto* row = reinterpret_cast<const UInt32*>(pixels + std::ptrdiff_t(y) * stride);
            // Straight converts back because the header promises non-premultiplied ARGB.
            for (int x = 0; x < size; ++x)
                data.push_back(Straight(row[x]));
        }
    }
    return data;
}
