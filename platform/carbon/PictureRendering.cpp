/*
 * Keeps a picture's drawing as runs of pixels so it can be copied back later. Begin resets the
 * store for one rectangle and map geometry. Add appends each run's bytes to one buffer and counts
 * full-width rows once each. DrawInto copies every run to row y, column x of a map that Fits has
 * matched.
 */
#include "platform/carbon/PictureRendering.h"

#include "platform/carbon/RectSize.h"

#include <cstring>

namespace {

constexpr std::size_t kBytesPerPixel = 4;

} // namespace

bool PictureRendering::Fits(const Rect& dstRect, const PixMap& target) const {
    return mKept && dstRect == mDstRect && target.bounds == mBounds &&
           target.rowBytes == mRowBytes;
}

void PictureRendering::Begin(const Rect& dstRect, const PixMap& target, std::size_t pixels) {
    mKept = true;
    mDstRect = dstRect;
    mBounds = target.bounds;
    mRowBytes = target.rowBytes;
    mRuns.clear();
    mPixels.clear();
    mPixels.reserve(pixels * kBytesPerPixel);
    mRowsWritten.assign(std::size_t(RectHeight(target.bounds)), false);
    mWholeRows = 0;
}

void PictureRendering::Add(int y, int x, const UInt8* pixels, std::size_t count) {
    mRuns.push_back({y, x, count, mPixels.size()});
    mPixels.insert(mPixels.end(), pixels, pixels + count * kBytesPerPixel);
    // A row rewritten whole counts only once, so CoversAll compares distinct whole rows with the
    // map's height.
    if (x == 0 && count == std::size_t(RectWidth(mBounds)) && !mRowsWritten[std::size_t(y)]) {
        mRowsWritten[std::size_t(y)] = true;
        ++mWholeRows;
    }
}

void PictureRendering::DrawInto(PixMap& target) const {
    auto* base = reinterpret_cast<UInt8*>(target.baseAddr);
    // For example, y 1, x 2 and rowBytes 16 start the copy at byte 16 + 8 = 24.
    for (const Run& run : mRuns)
        std::memcpy(base + std::size_t(run.y) * std::size_t(target.rowBytes) +
                        std::size_t(run.x) * kBytesPerPixel,
                    mPixels.data() + run.at, run.count * kBytesPerPixel);
}
