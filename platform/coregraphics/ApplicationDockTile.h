#pragma once
// The application's Dock tile: a drawing context to clear, and the tile image. Setting the image
// puts a copy of its pixels in the window server (windowserver/DockTile.h), for the screens.

#include "platform/coregraphics/CGContext.h"
#include "platform/coregraphics/CGImage.h"

// The tile's drawing context, to be ended with EndCGContextForApplicationDockTile; never
// nullptr here.
CGContextRef BeginCGContextForApplicationDockTile();
// Ends a context from BeginCGContextForApplicationDockTile; null or unknown ones are ignored.
void EndCGContextForApplicationDockTile(CGContextRef inContext);

// Makes image the tile's image. The tile keeps a copy of the pixels, so the caller may release
// image at once. paramErr, and the tile unchanged, for a null or released image.
OSStatus SetApplicationDockTileImage(CGImageRef inImage);

// For tests: how many times the tile's drawing was cleared.
long DockTileClearCount();
