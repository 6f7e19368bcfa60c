#pragma once
// PNG files read with libpng, as 8-bit straight RGBA whatever their colour type.

#include "platform/carbon/CarbonTypes.h"

#include <string>
#include <vector>

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<UInt8> rgba; // four bytes a pixel, rows top first, no padding
};

// Throws std::runtime_error naming the file when it cannot be read as a PNG image.
PngImage ReadPngImage(const std::string& inPath);
