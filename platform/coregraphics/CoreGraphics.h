#pragma once
// Everything of this library: geometry, contexts, images and the application's Dock tile.

#include "coregraphics/ApplicationDockTile.h"
#include "coregraphics/CGContext.h"
#include "coregraphics/CGGeometry.h"
#include "coregraphics/CGImage.h"
