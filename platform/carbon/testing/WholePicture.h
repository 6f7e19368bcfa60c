#pragma once
// For tests: a picture read with every pixel map's pixels kept, to compare with what was
// written.

#include "platform/carbon/PictureFormat.h"

#include <optional>
#include <span>
#include <vector>

struct WholeBits : PictureBits {
    // 0x00RRGGBB, bounds' width times height, rows top first.
    std::vector<UInt32> pixels;
};

struct WholePicture {
    Rect frame;
    std::vector<WholeBits> bits; // in drawing order
};

// The picture with all its pixels, or nullopt when ReadPicture refuses it.
std::optional<WholePicture> ReadWholePicture(std::span<const UInt8> bytes);
