/*
 * Copies a cairo context's clip into boxes once, so painters can cheaply test each pane against
 * it; a clip cairo cannot express as rectangles in user space becomes its bounding extents.
 */
#include "platform/windowserver/DesktopClip.h"

DesktopClip::DesktopClip(cairo_t* cr) {
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    if (clip->status == CAIRO_STATUS_SUCCESS) {
        mBoxes.assign(clip->rectangles, clip->rectangles + clip->num_rectangles);
    } else {
        // A clip that is no list of rectangles: its extents.
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        mBoxes.push_back({x1, y1, x2 - x1, y2 - y1});
    }
    cairo_rectangle_list_destroy(clip);
}

bool DesktopClip::Meets(double left, double top, double right, double bottom) const {
    for (const cairo_rectangle_t& box : mBoxes)
        if (box.x < right && box.x + box.width > left && box.y < bottom &&
            box.y + box.height > top)
            return true;
    return false;
}
