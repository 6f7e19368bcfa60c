/*
 * Averages blocks of a tile image's RGBA pixels into samples, then turns each sample into a shade
 * level or a terminal colour index. SampleTile fills the samples, and ShadeLevel and
 * TerminalColour each read one sample at a time, with no state shared between them. With 256
 * colours, Colour256 picks whichever is nearer: the 6x6x6 cube or the grey ramp.
 */
#include "platform/windowserver/TileSampler.h"

#include <algorithm>

namespace {

constexpr int kCubeStart = 16;
constexpr int kGreyStart = 232;
constexpr int kGreySteps = 24;

int CubeLevel(int value) {
    // Rounds value * 5 / 255 to the nearest of the cube's six levels: 128 gives 767 / 255 = 3.
    return (value * 5 + 127) / 255;
}
int CubeValue(int level) {
    // Levels 0 to 5 give 0, 95, 135, 175, 215 and 255.
    return level == 0 ? 0 : 55 + 40 * level; // the xterm cube's steps
}

int Distance(const TileSample& s, int red, int green, int blue) {
    return (s.red - red) * (s.red - red) + (s.green - green) * (s.green - green) +
           (s.blue - blue) * (s.blue - blue);
}

int Colour256(const TileSample& s) {
    const int r = CubeLevel(s.red);
    const int g = CubeLevel(s.green);
    const int b = CubeLevel(s.blue);
    const int cube = kCubeStart + 36 * r + 6 * g + b;
    const int mean = (s.red + s.green + s.blue) / 3;
    // The nearest of the ramp's 24 greys, 8 to 238 in steps of 10: a mean of 128 gives 125 / 10 =
    // 12, grey value 128, colour 244.
    const int grey = std::clamp((mean - 8 + 5) / 10, 0, kGreySteps - 1);
    const int greyValue = 8 + 10 * grey;
    // The grey is chosen only when strictly nearer. For 128,128,128 it is exact while the cube's
    // nearest step is 175. Black is exactly cube colour 16, nearer than grey 8.
    return Distance(s, greyValue, greyValue, greyValue) <
                   Distance(s, CubeValue(r), CubeValue(g), CubeValue(b))
               ? kGreyStart + grey
               : cube;
}

} // namespace

std::vector<TileSample> SampleTile(const DockTileImage& inImage, int inColumns, int inRows) {
    // A negative product gives no samples.
    std::vector<TileSample> samples(std::size_t(std::max(0, inColumns * inRows)));
    const std::size_t expected = std::size_t(inImage.width) * std::size_t(inImage.height) * 4;
    if (inImage.width <= 0 || inImage.height <= 0 || inImage.rgba.size() != expected ||
        samples.empty()) {
        return samples;
    }
    // Each block holds at least one pixel and ends within the image.
    for (int row = 0; row < inRows; ++row) {
        // Block edges split the image in proportion. An image 1 pixel high shown in 2 rows gives
        // both rows top 0 and bottom 1, so each sample repeats the pixel it falls on.
        const int top = row * inImage.height / inRows;
        const int bottom = std::max(top + 1, (row + 1) * inImage.height / inRows);
        for (int column = 0; column < inColumns; ++column) {
            const int left = column * inImage.width / inColumns;
            const int right = std::max(left + 1, (column + 1) * inImage.width / inColumns);
            UInt64 red = 0, green = 0, blue = 0, alpha = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) {
                    const std::size_t pixel =
                        std::size_t(y) * std::size_t(inImage.width) + std::size_t(x);
                    const UInt8* p = &inImage.rgba[pixel * 4];
                    // The sums are weighted by alpha, and dividing by the alpha sum below removes
                    // the weighting. A block of 2 opaque red and 2 transparent pixels gives red
                    // 2·255·255 / 510 = 255 and alpha (510 + 2) / 4 = 128.
                    red += UInt64(p[0]) * p[3];
                    green += UInt64(p[1]) * p[3];
                    blue += UInt64(p[2]) * p[3];
                    alpha += p[3];
                }
            const auto count = UInt64(bottom - top) * UInt64(right - left);
            TileSample& sample = samples[std::size_t(row * inColumns + column)];
            // A fully transparent block keeps its zeroed sample, and no division by a zero alpha
            // follows.
            if (alpha == 0) continue;
            sample.red = UInt8(red / alpha);
            sample.green = UInt8(green / alpha);
            sample.blue = UInt8(blue / alpha);
            sample.alpha = UInt8((alpha + count / 2) / count);
        }
    }
    return samples;
}

int ShadeLevel(const TileSample& s, int inLevels) {
    // Rec. 709 luminance, weights in ten-thousandths.
    const long luminance = 2126L * s.red + 7152L * s.green + 722L * s.blue; // up to 255 * 10000
    const long ink = luminance * s.alpha;                                   // up to 255^2 * 10000
    const long full = 255L * 255L * 10000L;
    // Rounds ink / full to the nearest of inLevels steps. Opaque green at 5 levels is 0.7152 · 4 ≈
    // 2.86, so level 3; opaque white is exactly full, so inLevels - 1.
    return int((ink * (inLevels - 1) + full / 2) / full);
}

int TerminalColour(const TileSample& s, int inColours) {
    // Below half alpha, or with fewer than eight colours, the answer is the terminal's own
    // background.
    if (s.alpha < 128 || inColours < 8) return -1;
    if (inColours >= 256) return Colour256(s);
    // One bit a channel, set from half brightness up: 40,200,220 gives 2 | 4 = 6.
    return (s.red >= 128 ? 1 : 0) | (s.green >= 128 ? 2 : 0) | (s.blue >= 128 ? 4 : 0);
}
