#include "platform/carbon/PictureDrawing.h"

#include "platform/carbon/RectSize.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {
constexpr int kBytesPerPixel = 4;

// Where coordinate v of the span [from, from + fromLength) falls on [to, to + toLength).
int Scale(int v, int from, int fromLength, int to, int toLength) {
    const long long offset = (long long)(v - from) * toLength;
    // Rounds toward minus infinity, also left of the frame.
    const long long quotient =
        offset >= 0 ? offset / fromLength : -((-offset + fromLength - 1) / fromLength);
    return to + int(quotient);
}

// The source pixel of target pixel v, for a source of sourceLength pixels from sourceFrom
// placed on placedLength pixels from placedFrom: the one under the target pixel's centre.
int SourceOf(int v, int placedFrom, int placedLength, int sourceFrom, int sourceLength) {
    const long long centre = 2LL * (v - placedFrom) + 1;
    return sourceFrom + int(centre * sourceLength / (2LL * placedLength));
}

// A world's pixel: the unused byte, then red, green and blue, as one store of plain shifts,
// which the compiler turns into vector code.
inline void StorePixel(UInt8* out, UInt32 rgb) {
    static_assert(std::endian::native == std::endian::little, "pixel words are little-endian");
    const UInt32 bytes =
        0xFFu | ((rgb >> 8) & 0xFF00u) | ((rgb & 0xFF00u) << 8) | ((rgb & 0xFFu) << 24);
    std::memcpy(out, &bytes, sizeof bytes);
}
} // namespace

PictureDrawing::Area PictureDrawing::OnTarget(const Rect& rect) const {
    auto x = [&](int v) {
        return Scale(v, mFrame.left, RectWidth(mFrame), mDstRect.left, RectWidth(mDstRect));
    };
    auto y = [&](int v) {
        return Scale(v, mFrame.top, RectHeight(mFrame), mDstRect.top, RectHeight(mDstRect));
    };
    return {x(rect.left), y(rect.top), x(rect.right), y(rect.bottom)};
}

bool PictureDrawing::BeginBits(const PictureBits& bits) {
    mPlaced = OnTarget(bits.dstRect);
    const Area clip = OnTarget(bits.clip);
    const Rect& bounds = mTarget.bounds;
    mDrawn = {std::max({mPlaced.left, clip.left, int(bounds.left)}),
              std::max({mPlaced.top, clip.top, int(bounds.top)}),
              std::min({mPlaced.right, clip.right, int(bounds.right)}),
              std::min({mPlaced.bottom, clip.bottom, int(bounds.bottom)})};
    if (mDrawn.left >= mDrawn.right || mDrawn.top >= mDrawn.bottom) mDrawn = {0, 0, 0, 0};

    const auto decoded =
        std::uint64_t(RectWidth(bits.bounds)) * std::uint64_t(RectHeight(bits.bounds));
    const auto written =
        std::uint64_t(mDrawn.right - mDrawn.left) * std::uint64_t(mDrawn.bottom - mDrawn.top);
    mDecoded += decoded;
    mWork += decoded + written;
    if (mWork > kMaxPicturePixelWork) return false;

    // srcRect counted from the map's first row and column.
    mSource = {SInt16(bits.srcRect.top - bits.bounds.top),
               SInt16(bits.srcRect.left - bits.bounds.left),
               SInt16(bits.srcRect.bottom - bits.bounds.top),
               SInt16(bits.srcRect.right - bits.bounds.left)};
    mColumns.resize(std::size_t(mDrawn.right - mDrawn.left));
    for (int x = mDrawn.left; x < mDrawn.right; ++x)
        mColumns[std::size_t(x - mDrawn.left)] = SourceOf(
            x, mPlaced.left, mPlaced.right - mPlaced.left, mSource.left, RectWidth(mSource));
    mUnscaled = mPlaced.right - mPlaced.left == RectWidth(mSource);
    mNextRow = mDrawn.top;
    return true;
}

void PictureDrawing::Row(int y, std::span<const UInt32> pixels) {
    auto* base = reinterpret_cast<UInt8*>(mTarget.baseAddr);
    // The target rows that take this row: source rows follow target rows in order.
    for (; mNextRow < mDrawn.bottom; ++mNextRow) {
        const int sourceRow = SourceOf(mNextRow, mPlaced.top, mPlaced.bottom - mPlaced.top,
                                       mSource.top, RectHeight(mSource));
        if (sourceRow != y) break;
        UInt8* out = base +
                     std::size_t(mNextRow - mTarget.bounds.top) * std::size_t(mTarget.rowBytes) +
                     std::size_t(mDrawn.left - mTarget.bounds.left) * kBytesPerPixel;
        // Held apart from the members: stores of bytes could change them, as far as the
        // compiler knows, and it would read them again for every pixel.
        const int* const columns = mColumns.data();
        const std::size_t count = mColumns.size();
        const UInt32* const source = pixels.data();
        if (mUnscaled && count > 0) {
            // At its size, as the badge is: a run of pixels side by side.
            const UInt32* const run = source + columns[0];
            for (std::size_t x = 0; x < count; ++x)
                StorePixel(out + x * kBytesPerPixel, run[x]);
        } else {
            for (std::size_t x = 0; x < count; ++x)
                StorePixel(out + x * kBytesPerPixel, source[std::size_t(columns[x])]);
        }
        if (mRendering != nullptr && count > 0)
            mRendering->Add(mNextRow - mTarget.bounds.top, mDrawn.left - mTarget.bounds.left, out,
                            count);
    }
}
