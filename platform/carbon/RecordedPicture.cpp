/*
 * Records the maps and rows a picture reader hands a sink, up to a pixel limit, and replays them
 * to another sink in the same order.
 */
#include "platform/carbon/RecordedPicture.h"

#include "platform/carbon/RectSize.h"

bool RecordedPicture::BeginBits(const PictureBits& bits) {
    const auto pixels = std::size_t(RectWidth(bits.bounds)) * std::size_t(RectHeight(bits.bounds));
    // Comparing against the room left avoids overflowing mPixels + pixels; mPixels never exceeds
    // mMaxPixels.
    if (pixels > mMaxPixels - mPixels) return false;
    mPixels += pixels;
    mMaps.push_back({bits, {}});
    mMaps.back().pixels.reserve(pixels);
    return true;
}

void RecordedPicture::Row(int, std::span<const UInt32> pixels) {
    std::vector<UInt32>& kept = mMaps.back().pixels;
    kept.insert(kept.end(), pixels.begin(), pixels.end());
}

bool RecordedPicture::Replay(PictureSink& sink, PictureRows rows) const {
    sink.Frame(mFrame);
    for (const Bits& map : mMaps) {
        if (!sink.BeginBits(map)) return false;
        // kChecked offers each map for acceptance but hands out none of its rows.
        if (rows == PictureRows::kChecked) continue;
        const auto width = std::size_t(RectWidth(map.bounds));
        for (int y = 0; y < RectHeight(map.bounds); ++y)
            sink.Row(y, std::span<const UInt32>(map.pixels).subspan(std::size_t(y) * width, width));
    }
    return true;
}
