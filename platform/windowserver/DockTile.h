#pragma once
// The application's Dock tile image. The framework copies it into DisplayState for the screen.

#include "windowserver/DockTileImage.h"

void SetDockTileImage(DockTileImage image);
const DockTileImage& GetDockTileImage();
