/*
 * Lists a screen's visuals and picks one to draw with. The root visual wins when it is 24- or
 * 32-bit TrueColor; otherwise the first 24-bit and then the first 32-bit TrueColor visual;
 * otherwise the deepest TrueColor visual of any depth; otherwise none. TakesNativePixels tells
 * whether 32-bit xRGB words can go out as they are.
 */
#include "platform/windowserver/X11Visual.h"

#include <algorithm>
#include <bit>

namespace {

bool IsTrueColor(const X11Visual& visual) {
    return visual.type._class == XCB_VISUAL_CLASS_TRUE_COLOR;
}

} // namespace

std::vector<X11Visual> OfferedVisuals(const xcb_screen_t& screen) {
    std::vector<X11Visual> offered;
    // A visual listed under several depths is added once for each of them.
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem > 0;
         xcb_depth_next(&depths))
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
             xcb_visualtype_next(&visuals))
            offered.push_back({*visuals.data, depths.data->depth});
    return offered;
}

std::optional<X11Visual> ChooseVisual(const std::vector<X11Visual>& offered,
                                      xcb_visualid_t rootVisual) {
    const auto deep = [](const X11Visual& v) {
        return IsTrueColor(v) && (v.depth == 24 || v.depth == 32);
    };
    for (const X11Visual& visual : offered)
        if (visual.type.visual_id == rootVisual && deep(visual)) return visual;
    // 24 bits before 32: a window of 32 bits may be translucent under a compositor.
    for (const int depth : {24, 32})
        for (const X11Visual& visual : offered)
            if (deep(visual) && visual.depth == depth) return visual;
    std::optional<X11Visual> deepest;
    for (const X11Visual& visual : offered)
        if (IsTrueColor(visual) && (!deepest || visual.depth > deepest->depth)) deepest = visual;
    return deepest;
}

bool TakesNativePixels(const X11Visual& visual, int bitsPerPixel, bool serverLsbFirst) {
    // Also needs the server's byte order to match this machine's, with red, green and blue in the
    // low three bytes.
    return IsTrueColor(visual) && (visual.depth == 24 || visual.depth == 32) &&
           bitsPerPixel == 32 && serverLsbFirst == (std::endian::native == std::endian::little) &&
           visual.type.red_mask == 0xFF0000 && visual.type.green_mask == 0xFF00 &&
           visual.type.blue_mask == 0xFF;
}
