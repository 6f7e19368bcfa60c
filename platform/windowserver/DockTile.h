#pragma once
// The application's Dock tile image. The framework copies it into DisplayState for the screen.

#include "platform/windowserver/DockTileImage.h"

#include <cstdint>
#include <memory>
#include <span>

// Setting the image it already has changes nothing.
void SetDockTileImage(DockTileImage image);
// The same from pixels elsewhere, copied only when they differ.
void SetDockTileImage(int width, int height, std::span<const UInt8> rgba);
const DockTileImage& GetDockTileImage();
// The same, shared: an image once set is never changed, so the same pointer is the same image;
// one of the last few images, set again, comes back with the pointer it had.
std::shared_ptr<const DockTileImage> SharedDockTileImage();
// How many times the image has changed, so a caller sees a change without comparing pixels.
std::uint64_t DockTileImageChanges();
