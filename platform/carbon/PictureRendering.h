#pragma once
// What a picture drew into a pixel map at one rectangle, kept as the runs of pixels it wrote,
// to be drawn again by copying them: the same picture drawn at the same rectangle into a map
// of the same bounds writes the same pixels, whatever the map held before.

#include "platform/carbon/QuickDraw.h"

#include <cstddef>
#include <vector>

class PictureRendering {
public:
    // Whether this is the drawing at dstRect into a map of target's bounds and row length.
    bool Fits(const Rect& dstRect, const PixMap& target) const;
    // Forgets what was kept, to keep the drawing at dstRect into target, of about that many
    // pixels.
    void Begin(const Rect& dstRect, const PixMap& target, std::size_t pixels);
    // count pixels written from column x of row y, counted from the bounds' top left.
    void Add(int y, int x, const UInt8* pixels, std::size_t count);
    // Whether the runs cover every pixel of the map.
    bool CoversAll() const { return mWholeRows == std::size_t(mRowsWritten.size()); }
    // Writes the runs again, in the order they were written.
    void DrawInto(PixMap& target) const;

private:
    struct Run {
        int y;
        int x;
        std::size_t count;
        std::size_t at; // the run's first byte in mPixels
    };

    bool mKept = false;
    Rect mDstRect{};
    Rect mBounds{};
    SInt16 mRowBytes = 0;
    std::vector<Run> mRuns;
    std::vector<UInt8> mPixels;
    std::vector<bool> mRowsWritten; // whole, one a row of the map
    std::size_t mWholeRows = 0;
};
