#pragma once
// The pixels of the application's Dock tile, as screens draw them.

#include "platform/carbon/CarbonTypes.h"

#include <vector>

struct DockTileImage {
    int width = 0;
    int height = 0;
    // Straight (not premultiplied) RGBA, four bytes a pixel, rows top first, no padding;
    // empty when no image was set.
    std::vector<UInt8> rgba;

    bool IsEmpty() const { return rgba.empty(); }
    bool operator==(const DockTileImage&) const = default;
};
