#pragma once
// Draws a picture into a pixel map of 32-bit pixels as ReadPicture reads it: the picture's
// frame is scaled onto a destination rectangle, each pixel map's dstRect taking the nearest
// pixel of its srcRect, and only pixels inside the map's clip and the pixel map's bounds
// change. Each row is drawn as it comes. The pixel work (pixels decoded and pixels written) is
// counted as each map begins, and a picture of more than kMaxPicturePixelWork is refused.
// Given a rendering, it keeps there each run of pixels it writes.

#include "platform/carbon/PictureFormat.h"
#include "platform/carbon/PictureRendering.h"
#include "platform/carbon/QuickDraw.h"

#include <cstdint>
#include <vector>

class PictureDrawing final : public PictureSink {
public:
    PictureDrawing(const Rect& dstRect, PixMap& target, PictureRendering* rendering = nullptr)
        : mDstRect(dstRect), mTarget(target), mRendering(rendering) {}

    void Frame(const Rect& frame) override { mFrame = frame; }
    bool BeginBits(const PictureBits& bits) override;
    void Row(int y, std::span<const UInt32> pixels) override;

    // The pixels of the maps begun so far.
    std::uint64_t DecodedPixels() const { return mDecoded; }
    // The target's pixels that the maps begun so far write.
    std::uint64_t WrittenPixels() const { return mWork - mDecoded; }

private:
    // A rectangle on the target, which may reach past what a Rect holds.
    struct Area {
        int left, top, right, bottom;
    };
    // Where a rectangle of the picture falls on the target.
    Area OnTarget(const Rect& rect) const;

    Rect mDstRect;
    PixMap& mTarget;
    PictureRendering* mRendering;
    Rect mFrame{};
    std::uint64_t mWork = 0;
    std::uint64_t mDecoded = 0;
    // The map being drawn: its srcRect inside its bounds, its dstRect on the target, the part
    // of that drawn, the source column of each target column drawn (side by side when the map
    // is drawn at its size), and the next target row.
    Rect mSource{};
    Area mPlaced{};
    Area mDrawn{};
    std::vector<int> mColumns;
    bool mUnscaled = false;
    int mNextRow = 0;
};
