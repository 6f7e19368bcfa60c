#pragma once
// A picture's pixel maps with all their rows, kept as ReadPicture hands them out, to be handed
// out again without reading the picture: for small pictures drawn again and again.

#include "platform/carbon/PictureFormat.h"

#include <cstddef>
#include <vector>

class RecordedPicture final : public PictureSink {
public:
    struct Bits : PictureBits {
        std::vector<UInt32> pixels; // bounds' width times height, rows top first
    };

    // Keeps at most maxPixels pixels of all the maps together: a picture of more is refused.
    explicit RecordedPicture(std::size_t maxPixels) : mMaxPixels(maxPixels) {}

    void Frame(const Rect& frame) override { mFrame = frame; }
    bool BeginBits(const PictureBits& bits) override;
    void Row(int y, std::span<const UInt32> pixels) override;

    // Hands the picture to sink as ReadPicture does; false when the sink refuses a map.
    bool Replay(PictureSink& sink, PictureRows rows) const;

    const Rect& PictureFrame() const { return mFrame; }
    const std::vector<Bits>& Maps() const { return mMaps; }

private:
    std::size_t mMaxPixels;
    std::size_t mPixels = 0;
    Rect mFrame{};
    std::vector<Bits> mMaps;
};
