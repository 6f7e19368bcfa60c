#pragma once
// The Dock tile as a PNG file, for people and tests to look at.

#include "platform/windowserver/DockTileImage.h"

#include <string>

// Writes tile to path as an 8-bit RGBA PNG. The file is opened without following a symbolic
// link, and only a regular file (new or truncated) is written. False, with the reason in
// outProblem, for an empty tile or a file that cannot be written.
bool WriteDockTilePng(const DockTileImage& tile, const std::string& path, std::string& outProblem);
