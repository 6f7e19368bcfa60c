/*
 * Checks that pictures built by PictureData decode through ReadWholePicture to the same frame and
 * pixels, on the plain, one-byte-length and two-byte-length row paths. Also checks that bad sizes
 * are refused and that the image and mask pictures carry the colours and the inverted alpha.
 * Finally checks that ReadPngImage expands a grey PNG to RGBA and throws for a truncated or
 * missing file.
 */
#include "tools/resourcebuilder/PictureData.h"

#include "platform/carbon/testing/WholePicture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>
#include <stdexcept>
#include <unistd.h>

namespace {

TEST(PictureDataTest, PicturesDecodeToThePixelsWritten) {
    const struct {
        const char* rule;
        int width, height;
    } rows[] = {
        {"one pixel: a plain row", 1, 1},
        {"two pixels: the first packed row", 2, 3},
        {"rows of more than 250 bytes: two-byte lengths", 63, 2},
        {"the tile", 128, 128},
    };
    // The widths pick the row paths: 1 pixel is 4 bytes (plain), 2 pixels are 8 bytes (first
    // packed) and 63 pixels are 252 bytes (two-byte lengths).
    for (const auto& row : rows) {
        std::vector<UInt32> pixels(std::size_t(row.width * row.height));
        for (std::size_t i = 0; i < pixels.size(); ++i) // runs and literals
            pixels[i] = i % 7 < 4 ? 0x123456 : UInt32(i * 0x010203) & 0xFFFFFF;
        const std::vector<UInt8> bytes = PictureData(row.width, row.height, pixels);
        // Shows that the pad byte went in before the end opcode.
        EXPECT_EQ(bytes.size() % 2, 0u) << row.rule;
        const auto picture = ReadWholePicture(bytes);
        ASSERT_TRUE(picture) << row.rule;
        EXPECT_EQ(picture->PictureFrame().bottom, row.height) << row.rule;
        EXPECT_EQ(picture->PictureFrame().right, row.width) << row.rule;
        ASSERT_EQ(picture->Maps().size(), 1u) << row.rule;
        EXPECT_EQ(picture->Maps()[0].pixels, pixels) << row.rule;
    }
}

TEST(PictureDataTest, SizesOutOfRangeAreRefused) {
    const std::vector<UInt32> one(1);
    // A width of 0, a side one past the limit, and a 2 by 1 size given only one pixel all throw.
    EXPECT_THROW(PictureData(0, 1, {}), std::invalid_argument);
    EXPECT_THROW(PictureData(kMaxPictureSide + 1, 1, {}), std::invalid_argument);
    EXPECT_THROW(PictureData(2, 1, one), std::invalid_argument);
}

TEST(PictureDataTest, TheImageKeepsTheColoursAndTheMaskIsTheAlphaInGrey) {
    const PngImage image{3, 1, {10, 20, 30, 255, 40, 50, 60, 0, 70, 80, 90, 128}};
    const auto colours = ReadWholePicture(ImagePictureData(image));
    const auto mask = ReadWholePicture(MaskPictureData(image));
    ASSERT_TRUE(colours && mask);
    EXPECT_EQ(colours->Maps()[0].pixels, (std::vector<UInt32>{0x0A141E, 0x28323C, 0x46505A}));
    EXPECT_EQ(mask->Maps()[0].pixels, (std::vector<UInt32>{0x000000, 0xFFFFFF, 0x7F7F7F}));
}

TEST(PngImageTest, ReadsAFileAsRGBAAndNamesOneItCannotRead) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("pngimage-" + std::to_string(getpid()) + ".png"))
            .string();
    // Two grey pixels, black and white, which the reader returns with opaque alpha 255.
    const UInt8 grey[2] = {0x00, 0xFF}; // a grey PNG comes back as RGBA
    png_image written{};
    written.version = PNG_IMAGE_VERSION;
    written.width = 2;
    written.height = 1;
    written.format = PNG_FORMAT_GRAY;
    ASSERT_NE(png_image_write_to_file(&written, path.c_str(), 0, grey, 0, nullptr), 0);
    const PngImage read = ReadPngImage(path);
    EXPECT_EQ(read.width, 2);
    EXPECT_EQ(read.height, 1);
    EXPECT_EQ(read.rgba, (std::vector<UInt8>{0, 0, 0, 255, 255, 255, 255, 255}));

    // A 20-byte prefix no longer holds a whole image, so the read throws, and once the file is
    // removed it throws again.
    std::filesystem::resize_file(path, 20);
    EXPECT_THROW(ReadPngImage(path), std::runtime_error);
    std::filesystem::remove(path);
    EXPECT_THROW(ReadPngImage(path), std::runtime_error);
}

} // namespace
