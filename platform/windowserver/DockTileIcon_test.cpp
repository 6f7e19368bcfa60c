/*
 * Tests DockTileIconData on malformed images, on the width and height words heading each size, and
 * pixel by pixel through a table of rows. Each row names an image, which of kDockTileIconSizes to
 * look in, a pixel and its expected straight ARGB value. Every channel of that value is compared
 * within 2, allowing for rounding and filtering.
 */
#include "platform/windowserver/DockTileIcon.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// width × height copies of one RGBA pixel.
DockTileImage Solid(int width, int height, UInt8 r, UInt8 g, UInt8 b, UInt8 a) {
    DockTileImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.rgba.insert(image.rgba.end(), {r, g, b, a});
    return image;
}

// Left half red, right half blue, opaque.
DockTileImage Wide() {
    // Drawn at 128 it covers rows 32 to 95, red in the left 64 columns and blue in the right 64.
    DockTileImage image{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
    return image;
}

// Three ways an image fails IsDrawable: no pixels, one byte short, a negative width.
TEST(DockTileIconTest, ImagesWithoutPixelsGiveNoIcon) {
    EXPECT_TRUE(DockTileIconData(DockTileImage{}).empty());
    DockTileImage shortRows = Solid(4, 4, 1, 2, 3, 255);
    shortRows.rgba.pop_back();
    EXPECT_TRUE(DockTileIconData(shortRows).empty());
    EXPECT_TRUE(DockTileIconData(DockTileImage{-1, 4, {}}).empty());
}

TEST(DockTileIconTest, EachSizeComesWithItsWidthAndHeight) {
    const std::vector<UInt32> data = DockTileIconData(Solid(128, 128, 255, 0, 0, 255));
    // 2 + 16384 + 2 + 1024 = 17412 words.
    ASSERT_EQ(data.size(), 2 + 128 * 128 + 2 + 32 * 32);
    EXPECT_EQ(data[0], 128u);
    EXPECT_EQ(data[1], 128u);
    EXPECT_EQ(data[2 + 128 * 128], 32u);
    EXPECT_EQ(data[3 + 128 * 128], 32u);
}

struct PixelRow {
    const char* name;
    DockTileImage image;
    int sizeIndex; // into kDockTileIconSizes
    int x, y;
    UInt32 argb; // non-premultiplied
};

// Only the name is printed, so gtest names a failing row by it instead of by its bytes.
std::ostream& operator<<(std::ostream& out, const PixelRow& row) {
    return out << row.name;
}

class DockTileIconPixels : public testing::TestWithParam<PixelRow> {};

TEST_P(DockTileIconPixels, AreStraightArgb) {
    const PixelRow& row = GetParam();
    const std::vector<UInt32> data = DockTileIconData(row.image);
    std::size_t at = 0;
    // For sizeIndex 1 this skips the 128 block: 2 + 128 × 128 = 16386 words.
    for (int i = 0; i < row.sizeIndex; ++i)
        at += 2 + std::size_t(kDockTileIconSizes[i]) * std::size_t(kDockTileIconSizes[i]);
    const int size = kDockTileIconSizes[row.sizeIndex];
    // The block's last pixel must lie within the data, so the lookup below stays in range.
    ASSERT_GT(data.size(), at + 2 + std::size_t(size * size - 1));
    // Past the two words for width and height, the pixels run row by row.
    const UInt32 pixel = data[at + 2 + std::size_t(row.y * size + row.x)];
    // Each byte is compared alone, so the tolerance applies per channel and not to the packed
    // word.
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(int(pixel >> shift & 0xFF), int(row.argb >> shift & 0xFF), 2)
            << std::hex << "pixel " << pixel << ", wanted " << row.argb;
}

// Translucent green at alpha 128 goes through premultiplying and back and must come out near 0x80,
// 0xFF. The scaled_up corner at (127, 0) keeps its colour because edges pad outwards. Row 2 of the
// wide image lies above its first row at 32.
INSTANTIATE_TEST_SUITE_P(
    Rows, DockTileIconPixels,
    testing::Values(
        // Opaque pixels keep their colour at both sizes; the byte order is A, R, G, B.
        PixelRow{"opaque_large", Solid(128, 128, 0x12, 0x34, 0x56, 255), 0, 64, 64, 0xFF123456},
        PixelRow{"opaque_small", Solid(128, 128, 0x12, 0x34, 0x56, 255), 1, 5, 30, 0xFF123456},
        // Translucent pixels are not premultiplied.
        PixelRow{"translucent", Solid(128, 128, 0, 255, 0, 128), 0, 10, 10, 0x8000FF00},
        // A smaller image is scaled up to fill the icon.
        PixelRow{"scaled_up", Solid(16, 16, 0, 0, 255, 255), 0, 127, 0, 0xFF0000FF},
        // A wide image keeps its proportions: centred, with clear rows above it.
        PixelRow{"wide_clear_top", Wide(), 0, 10, 2, 0x00000000},
        PixelRow{"wide_red_left", Wide(), 0, 10, 64, 0xFFFF0000},
        PixelRow{"wide_blue_right", Wide(), 0, 117, 64, 0xFF0000FF}),
    [](const testing::TestParamInfo<PixelRow>& row) { return std::string(row.param.name); });

} // namespace
