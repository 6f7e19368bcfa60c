#pragma once
// The Dock tile reduced to the few cells that a text screen gives it: each sample stands for
// one block of the image's pixels, and the screen draws it as a colour or a glyph.

#include "platform/windowserver/DockTileImage.h"

#include <vector>

struct TileSample {
    UInt8 red = 0;
    UInt8 green = 0;
    UInt8 blue = 0;
    UInt8 alpha = 0;     // the block's coverage; 0: transparent
    UInt8 saturated = 0; // the share of the block that is of a saturated colour, 0 to 255

    bool operator==(const TileSample&) const = default;
};

// inColumns by inRows samples, rows top first. Where saturated pixels make up a third of what
// the block covers, its colour is theirs (the colour of a badge's bars, not of their greys);
// else the mean of its pixels, weighted by alpha so that transparent pixels do not darken it.
// An empty image, or one whose pixels do not match its size, gives transparent samples.
std::vector<TileSample> SampleTile(const DockTileImage& inImage, int inColumns, int inRows);

// The terminal colour nearest to the sample among inColours (256: the 6x6x6 cube and the grey
// ramp; 8 or more: the eight basic colours); -1 (the terminal's own background) when the
// sample is mostly transparent.
int TerminalColour(const TileSample& inSample, int inColours);
