#pragma once
// 'PICT' resource data in the version-2 picture format (carbon/PictureFormat.h).

#include "platform/carbon/CarbonTypes.h"
#include "tools/resourcebuilder/PngImage.h"

#include <span>
#include <vector>

// A picture of width by height pixels (0x00RRGGBB, rows top first), framed at top 0, left 0:
// a clip region of the frame and one DirectBitsRect of 32-bit pixels, rows packed by component
// plane. Throws std::invalid_argument for a size outside 1..kMaxPictureSide or a pixel count
// that does not match it.
std::vector<UInt8> PictureData(int inWidth, int inHeight, std::span<const UInt32> inPixels);

// The picture of an image's colours, and its mask picture: each pixel's alpha as a grey, black
// where it is opaque and white where it is transparent.
std::vector<UInt8> ImagePictureData(const PngImage& inImage);
std::vector<UInt8> MaskPictureData(const PngImage& inImage);
