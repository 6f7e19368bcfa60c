#pragma once
// The application's Dock tile image. The framework copies it into DisplayState for the screen.

#include "platform/windowserver/DockTileImage.h"

#include <cstdint>
#include <span>

// Setting the image it already has changes nothing.
void SetDockTileImage(DockTileImage image);
// The same from pixels elsewhere, copied only when they differ.
void SetDockTileImage(int width, int height, std::span<const UInt8> rgba);
const DockTileImage& GetDockTileImage();
// How many times the image has changed, so a caller sees a change without comparing pixels.
std::uint64_t DockTileImageChanges();
