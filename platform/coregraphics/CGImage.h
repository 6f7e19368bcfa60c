#pragma once
// Quartz images, here made only from QuickDraw pixel maps: straight (not premultiplied) RGBA.

#include "platform/carbon/QuickDraw.h"

#include <cstddef>
#include <span>

struct CGImage;
using CGImageRef = CGImage*;

// An image of the size of the two maps, which must be alike: its colour comes from image, its
// alpha from mask, as a mask's grey level: black is opaque, white transparent, a grey in
// between (alpha 255 minus the pixel's luminance). The caller releases it with CGImageRelease.
// noErr and *outImage set; paramErr, and *outImage nullptr, for a null argument, a pixel map
// of no live world, or maps of different sizes.
OSStatus CreateCGImageFromPixMaps(PixMapHandle image, PixMapHandle mask, CGImageRef* outImage);

// Frees the image; a null image is ignored.
void CGImageRelease(CGImageRef image);

// Whether image was made and not yet released.
bool CGImageIsLive(CGImageRef image);

// The image's size in pixels; 0 for a null or released image.
std::size_t CGImageGetWidth(CGImageRef image);
std::size_t CGImageGetHeight(CGImageRef image);
// Its pixels: four bytes each (red, green, blue, alpha), rows top first, no padding; empty for
// a null or released image.
std::span<const UInt8> CGImageGetRGBA(CGImageRef image);
