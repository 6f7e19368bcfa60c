#pragma once
// The Dock tile's pixels as a desktop shows an application's icon: drawn scaled with cairo, and
// as the CARDINALs of the _NET_WM_ICON window property.

#include "platform/windowserver/DockTileImage.h"

#include <cairo.h>

#include <vector>

// The sizes a desktop gets to choose from: the tile's own, and one for small taskbars.
inline constexpr int kDockTileIconSizes[] = {128, 32};

// Draws the tile scaled into the square of side `size` at the origin of cr, keeping its
// proportions, centred. Nothing for an empty image, or one whose pixels do not fill its size.
void DrawDockTile(cairo_t* cr, const DockTileImage& image, int size);

// Width, height, then the pixels (non-premultiplied ARGB, rows top first) of each of
// kDockTileIconSizes; empty for an image DrawDockTile would not draw.
std::vector<UInt32> DockTileIconData(const DockTileImage& image);
