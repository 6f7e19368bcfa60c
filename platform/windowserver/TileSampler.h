#pragma once
// The Dock tile reduced to the few cells that a text screen gives it: each sample is the mean
// of one block of the image's pixels, and the screen draws it as a colour or a shade.

#include "platform/windowserver/DockTileImage.h"

#include <vector>

struct TileSample {
    UInt8 red = 0;
    UInt8 green = 0;
    UInt8 blue = 0;
    UInt8 alpha = 0; // 0: transparent

    bool operator==(const TileSample&) const = default;
};

// inColumns by inRows samples, rows top first. Colour is weighted by alpha, so transparent
// pixels do not darken their block. An empty image, or one whose pixels do not match its
// size, gives transparent samples.
std::vector<TileSample> SampleTile(const DockTileImage& inImage, int inColumns, int inRows);

// 0 (nothing) to inLevels - 1 (full): luminance times alpha.
int ShadeLevel(const TileSample& inSample, int inLevels);

// The terminal colour nearest to the sample among inColours (256: the 6x6x6 cube and the grey
// ramp; 8 or more: the eight basic colours); -1 (the terminal's own background) when the
// sample is mostly transparent.
int TerminalColour(const TileSample& inSample, int inColours);
