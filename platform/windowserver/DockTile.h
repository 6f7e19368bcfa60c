#pragma once
// The application's Dock tile, as a short description of what it shows (for example the
// badge it draws). The framework copies it into DisplayState::dockTile for the screen.

#include <string>

void SetDockTileDescription(std::string description);
std::string GetDockTileDescription();
