#include "platform/windowserver/DesktopLook.h"

#include <algorithm>
#include <cmath>

DesktopColour DesktopColour::Dimmed() const {
    const DesktopColour& window = DesktopLook::kWindow;
    return {(red + window.red) / 2, (green + window.green) / 2, (blue + window.blue) / 2};
}

void DesktopRoundedRectangle(cairo_t* cr, double x, double y, double width, double height,
                             double radius) {
    const double r = std::min({radius, width / 2, height / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + width - r, y + height - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + height - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void DesktopFillGradient(cairo_t* cr, double top, double bottom, DesktopColour from,
                         DesktopColour to) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(gradient, 0, from.red, from.green, from.blue);
    cairo_pattern_add_color_stop_rgb(gradient, 1, to.red, to.green, to.blue);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

bool DesktopClipMeets(cairo_t* cr, double left, double top, double right, double bottom) {
    const auto meets = [&](double x1, double y1, double x2, double y2) {
        return x1 < right && x2 > left && y1 < bottom && y2 > top;
    };
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    bool met = false;
    if (clip->status == CAIRO_STATUS_SUCCESS) {
        for (int i = 0; i < clip->num_rectangles && !met; ++i) {
            const cairo_rectangle_t& box = clip->rectangles[i];
            met = meets(box.x, box.y, box.x + box.width, box.y + box.height);
        }
    } else {
        // A clip that is no list of rectangles: its extents.
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        met = meets(x1, y1, x2, y2);
    }
    cairo_rectangle_list_destroy(clip);
    return met;
}
