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
              (std::vector<TileSample>{{255, 0, 0, 128}, {0, 0, 0, 0}}));
    // More samples than pixels: each sample takes the pixel it falls on.
    EXPECT_EQ(SampleTile(Image(2, 1, red, 1), 4, 2),
              (std::vector<TileSample>{red, red, {}, {}, red, red, {}, {}}));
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

TEST(TileSampler, ShadesGoByBrightnessTimesAlpha) {
    const struct {
        TileSample sample;
        int level;
    } kRows[] = {
        {{255, 255, 255, 255}, 4}, {{255, 255, 255, 0}, 0}, {{255, 255, 255, 128}, 2},
        {{0, 0, 0, 255}, 0},       {{0, 255, 0, 255}, 3},   {{255, 0, 0, 255}, 1},
    };
    for (const auto& row : kRows)
        EXPECT_EQ(ShadeLevel(row.sample, 5), row.level)
            << int(row.sample.red) << "," << int(row.sample.green) << "," << int(row.sample.blue)
            << " alpha " << int(row.sample.alpha);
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
