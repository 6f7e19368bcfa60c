#pragma once
// The application's Dock tile image. The framework copies it into DisplayState for the screen.

#include "platform/windowserver/DockTileImage.h"

#include <cstdint>

// Setting the image it already has changes nothing.
void SetDockTileImage(DockTileImage image);
const DockTileImage& GetDockTileImage();
// How many times the image has changed, so a caller sees a change without comparing pixels.
std::uint64_t DockTileImageChanges();
