#pragma once
// Quartz images, here made only from QuickDraw pixel maps. An image holds a description of what
// it shows, which the Dock tile takes over.

#include "carbon/QuickDraw.h"

#include <string>

struct CGImage;
using CGImageRef = CGImage*;

// An image whose pixels are those of image, made transparent where mask holds nothing: it shows
// the text of the picture drawn into image (PictureText) when a picture was drawn into mask as
// well, else nothing (an empty description). The caller releases it with CGImageRelease.
// noErr and *outImage set; paramErr, and *outImage nullptr, for a null argument or a pixel map
// of no live world.
OSStatus CreateCGImageFromPixMaps(PixMapHandle image, PixMapHandle mask, CGImageRef* outImage);

// Frees the image; a null image is ignored.
void CGImageRelease(CGImageRef image);

// Whether image was made and not yet released.
bool CGImageIsLive(CGImageRef image);
// What the image shows; "" for a null or released image.
std::string CGImageDescription(CGImageRef image);

// For tests: images alive now, so a leak shows.
long LiveCGImageCount();
