#pragma once
// Everything of this library: geometry, contexts, images and the application's Dock tile.

#include "platform/coregraphics/ApplicationDockTile.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/coregraphics/CGImage.h"
