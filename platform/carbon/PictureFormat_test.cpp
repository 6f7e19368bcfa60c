#include "platform/carbon/testing/WholePicture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A 4 by 2 picture of 32-bit pixels, assembled by hand: red, green, blue, white over four black
// pixels, behind a highlight no-op, a clip region and a comment of odd length.
const std::vector<UInt8> kDirectPicture = {
    0x00, 0x9A,                                     // picSize
    0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x04, // picFrame 0,0,2,4
    0x00, 0x11, 0x02, 0xFF,                         // version 2
    0x0C, 0x00,                                     // header: extended version 2
    0xFF, 0xFE, 0x00, 0x00, 0x00, 0x48, 0x00, 0x00, 0x00, 0x48, 0x00, 0x00, //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, //
    0x00, 0x1E,                                                             // DefHilite
    0x00, 0x01, 0x00, 0x0A,                                     // clip region of 10 bytes
    0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x04,             //
    0x00, 0xA1, 0x00, 0x64, 0x00, 0x03, 'A',  'B',  'C',  0x00, // long comment, padded
    0x00, 0x9A,                                                 // DirectBitsRect at 64
    0x00, 0x00, 0x00, 0xFF,                                     // baseAddr
    0x80, 0x10,                                                 // rowBytes 16, a pixel map
    0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x04,             // bounds
    0x00, 0x00,                                                 // pmVersion
    0x00, 0x04,                                                 // packType: component planes
    0x00, 0x00, 0x00, 0x00,                                     // packSize
    0x00, 0x48, 0x00, 0x00, 0x00, 0x48, 0x00, 0x00,             // hRes, vRes
    0x00, 0x10,                                                 // pixelType: direct
    0x00, 0x20,                                                 // pixelSize 32
    0x00, 0x03, 0x00, 0x08,                                     // cmpCount 3, cmpSize 8
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x04,                         // srcRect
    0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x04,                         // dstRect
    0x00, 0x00,                                                             // mode: srcCopy
    0x0D, 0x0B, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF, // row 0
    0x02, 0xF5, 0x00, // row 1: twelve zeros
    0x00,             // pad
    0x00, 0xFF,       // end
};

// A 10 by 2 picture: an 8-bit indexed row of four white and four blue pixels, and below it a
// 1-bit bit map row (plain, since it has fewer than 8 bytes).
const std::vector<UInt8> kIndexedPicture = {
    0x00, 0x00,                                                             // picSize
    0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x0A,                         // picFrame 0,0,2,10
    0x00, 0x11, 0x02, 0xFF,                                                 // version 2
    0x0C, 0x00,                                                             // header: version 2
    0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //
    0x00, 0x0A, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //
    0x00, 0x98,                                                             // PackBitsRect
    0x80, 0x08,                                     // rowBytes 8, a pixel map
    0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, // bounds
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // pmVersion, packType, packSize
    0x00, 0x48, 0x00, 0x00, 0x00, 0x48, 0x00, 0x00, // hRes, vRes
    0x00, 0x00, 0x00, 0x08, 0x00, 0x01, 0x00, 0x08, // indexed, 8 bits, one component
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, // ctSeed, ctFlags, two entries
    0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // 0: white
    0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, // 1: blue
    0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, // srcRect
    0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, // dstRect
    0x00, 0x40,                                     // mode: ditherCopy
    0x04, 0xFD, 0x00, 0xFD, 0x01, 0x00,             // row: 4 x 0, 4 x 1; pad
    0x00, 0x90,                                     // BitsRect
    0x00, 0x02,                                     // rowBytes 2, a bit map
    0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x0A, // bounds
    0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x0A, // srcRect
    0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x0A, // dstRect: the second row
    0x00, 0x00,                                     // mode
    0xA0, 0xC0,                                     // 1010000011
    0x00, 0xFF,                                     // end
};

// A 3 by 2 picture of 32-bit pixels stored without their pad byte (packType 2): red, green,
// blue over a grey, black and white.
const std::vector<UInt8> kNoPadPicture = {
    0x00, 0x00,                                                             // picSize
    0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x03,                         // picFrame 0,0,2,3
    0x00, 0x11, 0x02, 0xFF,                                                 // version 2
    0x0C, 0x00,                                                             // header: version 2
    0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //
    0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //
    0x00, 0x9A,                                                             // DirectBitsRect
    0x00, 0x00, 0x00, 0xFF,                                                 // baseAddr
    0x80, 0x0C,                                     // rowBytes 12, a pixel map
    0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x03, // bounds
    0x00, 0x00,                                     // pmVersion
    0x00, 0x02,                                     // packType: the pad byte dropped
    0x00, 0x00, 0x00, 0x00,                         // packSize
    0x00, 0x48, 0x00, 0x00, 0x00, 0x48, 0x00, 0x00, // hRes, vRes
    0x00, 0x10, 0x00, 0x20, 0x00, 0x03, 0x00, 0x08, // direct, 32 bits, 3 components of 8
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x03,                         // srcRect
    0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x03,                         // dstRect
    0x00, 0x00,                                                             // mode: srcCopy
    0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF,                   // row 0, no length
    0x12, 0x34, 0x56, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF,                   // row 1
    0x00, 0xFF,                                                             // end
};

// A 2 by 1 picture of a plain row behind a clip region that is not a rectangle: its bounding
// box, the right column, then the data of its shape.
const std::vector<UInt8> kClippedPicture = {
    0x00, 0x00,                                                             // picSize
    0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02,                         // picFrame 0,0,1,2
    0x00, 0x11, 0x02, 0xFF,                                                 // version 2
    0x0C, 0x00,                                                             // header: version 2
    0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //
    0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //
    0x00, 0x01, 0x00, 0x12,                         // clip region of 18 bytes
    0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, // its bounding box 0,1,1,2
    0x00, 0x00, 0x00, 0x01, 0x7F, 0xFF, 0x7F, 0xFF, // its shape
    0x00, 0x9A,                                     // DirectBitsRect
    0x00, 0x00, 0x00, 0xFF,                         // baseAddr
    0x80, 0x08,                                     // rowBytes 8, a pixel map
    0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, // bounds
    0x00, 0x00, 0x00, 0x01,                         // pmVersion, packType: plain rows
    0x00, 0x00, 0x00, 0x00,                         // packSize
    0x00, 0x48, 0x00, 0x00, 0x00, 0x48, 0x00, 0x00, // hRes, vRes
    0x00, 0x10, 0x00, 0x20, 0x00, 0x03, 0x00, 0x08, // direct, 32 bits, 3 components of 8
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02,                         // srcRect
    0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02,                         // dstRect
    0x00, 0x00,                                                             // mode: srcCopy
    0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF,                         // red, blue
    0x00, 0xFF,                                                             // end
};

TEST(PictureFormatTest, DecodesDirectPixelsPackedByComponent) {
    const auto picture = ReadWholePicture(kDirectPicture);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->PictureFrame() == (Rect{0, 0, 2, 4}));
    ASSERT_EQ(picture->Maps().size(), 1u);
    const RecordedPicture::Bits& bits = picture->Maps()[0];
    EXPECT_TRUE(bits.bounds == (Rect{0, 0, 2, 4}));
    EXPECT_TRUE(bits.dstRect == (Rect{0, 0, 2, 4}));
    EXPECT_TRUE(bits.clip == (Rect{0, 0, 2, 4}));
    EXPECT_EQ(bits.pixels,
              (std::vector<UInt32>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0, 0, 0, 0}));
}

TEST(PictureFormatTest, DecodesDirectPixelsWithoutThePadByte) {
    const auto picture = ReadWholePicture(kNoPadPicture);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->Maps().size(), 1u);
    EXPECT_EQ(picture->Maps()[0].pixels,
              (std::vector<UInt32>{0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0x000000, 0xFFFFFF}));
}

// Until a clip region, nothing is clipped; after one, its bounding box, whatever its shape.
TEST(PictureFormatTest, PixelsAfterAClipRegionAreClippedToItsBoundingBox) {
    const auto clipped = ReadWholePicture(kClippedPicture);
    ASSERT_TRUE(clipped);
    ASSERT_EQ(clipped->Maps().size(), 1u);
    EXPECT_TRUE(clipped->Maps()[0].clip == (Rect{0, 1, 1, 2}));
    EXPECT_EQ(clipped->Maps()[0].pixels, (std::vector<UInt32>{0xFF0000, 0x0000FF}));
    const auto open = ReadWholePicture(kIndexedPicture);
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->Maps()[0].clip == (Rect{-32768, -32768, 32767, 32767}));
}

TEST(PictureFormatTest, DecodesIndexedPixelsAndBitMapsInDrawingOrder) {
    const auto picture = ReadWholePicture(kIndexedPicture);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->Maps().size(), 2u);
    EXPECT_EQ(picture->Maps()[0].pixels, (std::vector<UInt32>{0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                                              0xFFFFFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(picture->Maps()[1].dstRect == (Rect{1, 0, 2, 10}));
    constexpr UInt32 W = 0xFFFFFF, B = 0;
    EXPECT_EQ(picture->Maps()[1].pixels, (std::vector<UInt32>{B, W, B, W, W, W, W, W, B, B}));
}

const std::vector<UInt8>* const kPictures[] = {&kDirectPicture, &kIndexedPicture, &kNoPadPicture,
                                               &kClippedPicture};

// Counts what a reading hands out, and refuses the map numbered refuse (from 1; 0 none).
struct CountingSink final : PictureSink {
    int maps = 0;
    int rows = 0;
    int refuse = 0;
    void Frame(const Rect&) override {}
    bool BeginBits(const PictureBits&) override { return ++maps != refuse; }
    void Row(int, std::span<const UInt32>) override { ++rows; }
};

// A reading that only checks hands out no rows and agrees with one that decodes; a sink that
// refuses a map ends the reading there.
TEST(PictureFormatTest, ACheckedReadingHandsOutNoRowsAndASinkCanRefuse) {
    CountingSink checked;
    EXPECT_TRUE(ReadPicture(kIndexedPicture, checked, PictureRows::kChecked));
    EXPECT_EQ(checked.maps, 2);
    EXPECT_EQ(checked.rows, 0);
    CountingSink decoded;
    EXPECT_TRUE(ReadPicture(kIndexedPicture, decoded, PictureRows::kDecoded));
    EXPECT_EQ(decoded.rows, 2);
    CountingSink refusing;
    refusing.refuse = 1;
    EXPECT_FALSE(ReadPicture(kIndexedPicture, refusing, PictureRows::kDecoded));
    EXPECT_EQ(refusing.maps, 1);
    EXPECT_EQ(refusing.rows, 0);
}

// Each cut is a buffer of its own, so that a read past its end shows under the sanitizer.
TEST(PictureFormatTest, EveryPictureCutShortIsRefused) {
    for (const auto* whole : kPictures) {
        for (std::size_t length = 0; length < whole->size(); ++length) {
            const std::vector<UInt8> cut(whole->begin(), whole->begin() + std::ptrdiff_t(length));
            EXPECT_FALSE(ReadWholePicture(cut)) << "cut at " << length;
        }
    }
}

// Whatever one byte becomes, the picture is refused or decodes to maps whose pixels fill their
// bounds, and checking it alone gives the same answer; nothing is read outside the data.
TEST(PictureFormatTest, AnyByteChangedIsRefusedOrDecodedWhole) {
    for (const auto* whole : kPictures) {
        for (std::size_t offset = 0; offset < whole->size(); ++offset) {
            for (const UInt8 value : {UInt8(0x00), UInt8(0xFF), UInt8((*whole)[offset] ^ 0x80)}) {
                std::vector<UInt8> changed = *whole;
                changed[offset] = value;
                const auto picture = ReadWholePicture(changed);
                CountingSink checked;
                EXPECT_EQ(ReadPicture(changed, checked, PictureRows::kChecked), bool(picture))
                    << "byte " << offset << " = " << int(value);
                if (!picture) continue;
                for (const RecordedPicture::Bits& bits : picture->Maps())
                    EXPECT_EQ(bits.pixels.size(),
                              std::size_t(bits.bounds.right - bits.bounds.left) *
                                  std::size_t(bits.bounds.bottom - bits.bounds.top))
                        << "byte " << offset << " = " << int(value);
            }
        }
    }
}

TEST(PictureFormatTest, DamagedPicturesAreRefused) {
    const struct {
        const char* rule;
        std::size_t offset;
        std::vector<UInt8> bytes;
    } rows[] = {
        {"version 1", 12, {0x01, 0xFF}},
        {"an empty frame", 6, {0x00, 0x00}},
        {"a frame wider than any picture", 4, {0x80, 0x00}},
        {"a line, which is not pixels", 40, {0x00, 0x20}},
        {"a clip region shorter than its header", 44, {0x00, 0x08}},
        {"a clip region past the end", 44, {0x7F, 0xF0}},
        {"a comment past the end", 58, {0x7F, 0xFF}},
        {"bounds of no pixels", 76, {0x00, 0x00}},
        {"row bytes too few for the width", 70, {0x80, 0x0C}},
        {"16-bit pixels", 98, {0x00, 0x10}},
        {"32-bit pixels packed in 16-bit runs", 82, {0x00, 0x03}},
        {"a source outside the bounds", 120, {0x00, 0x03}},
        {"a transfer mode other than copying", 132, {0x00, 0x01}},
        {"a row that unpacks past its length", 149, {0xF4}},
        {"a row that unpacks short", 149, {0xF6}},
        {"a packed length past the data", 148, {0x40}},
        {"no end", 152, {0x00, 0x00}},
    };
    for (const auto& row : rows) {
        std::vector<UInt8> damaged = kDirectPicture;
        std::copy(row.bytes.begin(), row.bytes.end(), damaged.begin() + std::ptrdiff_t(row.offset));
        EXPECT_FALSE(ReadWholePicture(damaged)) << row.rule;
    }
}

} // namespace
