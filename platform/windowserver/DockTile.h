#pragma once
// The application's Dock tile: its image, and a short description of what it shows (for example
// the badge it draws). The framework copies both into DisplayState for the screen.

#include "windowserver/DockTileImage.h"

#include <string>

void SetDockTileDescription(std::string description);
std::string GetDockTileDescription();

void SetDockTileImage(DockTileImage image);
const DockTileImage& GetDockTileImage();
