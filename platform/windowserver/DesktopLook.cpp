/*
 * Helpers for the desktop look: a colour's disabled shade, a rounded-rectangle path and a vertical
 * gradient fill.
 */
#include "platform/windowserver/DesktopLook.h"

#include <algorithm>
#include <cmath>

DesktopColour DesktopColour::Dimmed() const {
    const DesktopColour& window = DesktopLook::kWindow;
    // Averages each channel with the window background, so kInk's 0.11 becomes (0.11 + 0.925) / 2
    // = 0.5175.
    return {(red + window.red) / 2, (green + window.green) / 2, (blue + window.blue) / 2};
}

void DesktopRoundedRectangle(cairo_t* cr, double x, double y, double width, double height,
                             double radius) {
    // Clamped so that arcs of opposite corners cannot overlap: a box 6 wide with radius 4 gets r =
    // 3.
    const double r = std::min({radius, width / 2, height / 2});
    // Starts a new sub-path so no line joins the previous current point; the arcs run clockwise
    // from the top right.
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
