/*
 * Helpers for the painter's tests: moving a content frame below the menu bar and testing a point
 * against a box.
 */
#include "platform/windowserver/testing/DesktopTestCanvas.h"

namespace DesktopTestWindow {

Rect Below(Rect frame) {
    frame.top = SInt16(frame.top + kDesktopMenuBarHeight);
    frame.bottom = SInt16(frame.bottom + kDesktopMenuBarHeight);
    return frame;
}

// Half-open: points on the right and bottom edges lie outside.
bool Inside(const Rect& box, int x, int y) {
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

} // namespace DesktopTestWindow
