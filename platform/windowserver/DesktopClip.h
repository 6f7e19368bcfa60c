#pragma once
// What a painting must draw again, taken from a cairo context's clip once: painters ask it of
// every pane, and copying the clip costs more than the question.

#include <cairo.h>

#include <vector>

class DesktopClip {
public:
    // The clip in cr's user coordinates as they are now.
    explicit DesktopClip(cairo_t* cr);

    // Whether any of the box lies in the clip: painters skip what does not, its text layout
    // included.
    bool Meets(double left, double top, double right, double bottom) const;

private:
    std::vector<cairo_rectangle_t> mBoxes;
};
