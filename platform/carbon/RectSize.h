#pragma once
// A rectangle's width and height, as int: the difference of two 16-bit sides may not fit one.

#include "platform/carbon/CarbonTypes.h"

inline int RectWidth(const Rect& rect) {
    return int(rect.right) - int(rect.left);
}

inline int RectHeight(const Rect& rect) {
    return int(rect.bottom) - int(rect.top);
}
