#include "platform/windowserver/TileSampler.h"

#include <gtest/gtest.h>

namespace {

// A width x height image of one colour; the pixels from `split` columns on are transparent.
DockTileImage Image(int width, int height, TileSample colour, int split) {
    DockTileImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const TileSample p = x < split ? colour : TileSample{};
            image.rgba.insert(image.rgba.end(), {p.red, p.green, p.blue, p.alpha});
        }
    return image;
}

TEST(TileSampler, EachSampleIsTheMeanOfItsBlock) {
    const TileSample red{255, 0, 0, 255};
    // A block half red and half transparent: red at half alpha, not a darker red.
    EXPECT_EQ(SampleTile(Image(4, 2, red, 1), 2, 1),
              (std::vector<TileSample>{{255, 0, 0, 128, 128}, {0, 0, 0, 0, 0}}));
    // More samples than pixels: each sample takes the pixel it falls on.
    const TileSample solid{255, 0, 0, 255, 255};
    EXPECT_EQ(SampleTile(Image(2, 1, red, 1), 4, 2),
              (std::vector<TileSample>{solid, solid, {}, {}, solid, solid, {}, {}}));
}

TEST(TileSampler, AnImageThatIsEmptyOrDoesNotMatchItsSizeIsTransparent) {
    DockTileImage damaged = Image(4, 4, {255, 255, 255, 255}, 4);
    damaged.rgba.resize(damaged.rgba.size() - 4);
    const std::vector<TileSample> transparent(8);
    EXPECT_EQ(SampleTile(damaged, 4, 2), transparent);
    EXPECT_EQ(SampleTile(DockTileImage{}, 4, 2), transparent);
    DockTileImage negative = Image(4, 4, {255, 255, 255, 255}, 4);
    negative.width = -4;
    negative.height = -4;
    EXPECT_EQ(SampleTile(negative, 4, 2), transparent);
}

// A block of grey with a coloured stripe: the stripe's colour once it covers a third of what
// the block covers, the mean below that.
TEST(TileSampler, ColoursComeFromTheSaturatedPixels) {
    const auto stripe = [](int redColumns) {
        DockTileImage image{6, 1, {}};
        for (int x = 0; x < 6; ++x) {
            const bool red = x < redColumns;
            image.rgba.insert(image.rgba.end(), {UInt8(red ? 240 : 120), UInt8(red ? 40 : 120),
                                                 UInt8(red ? 40 : 120), 255});
        }
        return SampleTile(image, 1, 1).front();
    };
    EXPECT_EQ(stripe(2), (TileSample{240, 40, 40, 255, 85}));
    EXPECT_EQ(stripe(1), (TileSample{140, 106, 106, 255, 43}));
    EXPECT_EQ(stripe(0), (TileSample{120, 120, 120, 255, 0}));
}

TEST(TileSampler, ColoursAreTheNearestTheTerminalHas) {
    const struct {
        TileSample sample;
        int colours;
        int colour;
    } kRows[] = {
        // The 256-colour cube, and its grey ramp for greys between its steps.
        {{255, 0, 0, 255}, 256, 196},
        {{255, 255, 255, 255}, 256, 231},
        {{0, 0, 0, 255}, 256, 16},
        {{128, 128, 128, 255}, 256, 244},
        // Eight colours: each channel on or off.
        {{255, 0, 0, 255}, 8, 1},
        {{40, 200, 220, 255}, 8, 6},
        {{255, 255, 255, 255}, 16, 7},
        // Mostly transparent, or no colours: the terminal's own.
        {{255, 0, 0, 127}, 256, -1},
        {{255, 0, 0, 255}, 2, -1},
    };
    for (const auto& row : kRows)
        EXPECT_EQ(TerminalColour(row.sample, row.colours), row.colour)
            << int(row.sample.red) << "," << int(row.sample.green) << "," << int(row.sample.blue)
            << " alpha " << int(row.sample.alpha) << " of " << row.colours;
}

} // namespace
