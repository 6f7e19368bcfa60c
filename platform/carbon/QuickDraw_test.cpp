/*
 * Tests QuickDraw's off-screen worlds and picture drawing through their public calls alone. Each
 * case builds a picture as bytes with the plain-picture helpers, draws it into a 4 by 4 world with
 * the former port made current again afterwards, and reads the world's pixels back as one letter
 * per pixel to compare whole rows. The fixture notes the live world count before a case and, after
 * it, clears any forced NewGWorld failure and checks that every world the case made was disposed
 * of. The 2 by 2 picture of A B over C D is shared by most cases and freed when the case ends.
 */
#include "platform/carbon/QuickDraw.h"

#include "platform/carbon/ByteOrder.h"
#include "platform/carbon/PictureFormat.h"
#include "platform/carbon/testing/PlainPicture.h"
#include "platform/carbon/testing/QuickDrawCounts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Sides are top, left, bottom and right, as Letters reads them: a 4 by 4 world whose 32-bit rows
// are 16 bytes apart.
constexpr Rect kWorld{0, 0, 4, 4};

// Pixels by letter: a 2 by 2 picture of A B over C D; '.' is a world's white.
UInt32 Colour(char letter) {
    // Colours are 0xRRGGBB; any other letter, '.' among them, gives white, which is what a new
    // world holds.
    switch (letter) {
    case 'A':
        return 0x112233;
    case 'B':
        return 0x445566;
    case 'C':
        return 0x778899;
    case 'D':
        return 0xAABBCC;
    default:
        return 0xFFFFFF;
    }
}

// The inverse of Colour; '?' marks a colour that is neither one of the four nor white, so a stray
// pixel shows up in the row strings.
char Letter(UInt32 colour) {
    for (const char letter : std::string("ABCD"))
        if (Colour(letter) == colour) return letter;
    return colour == 0xFFFFFF ? '.' : '?';
}

// A plain picture of width by height with a clip region spliced in before its pixels: a
// region of another shape than its bounding box, which is all that clips.
std::vector<UInt8> ClippedPictureBytes(int width, int height, const std::vector<UInt32>& pixels,
                                       const Rect& box) {
    std::vector<UInt8> bytes = PlainPictureBytes(width, height, pixels);
    std::vector<UInt8> clip;
    // The first word opens the clip, and 18 counts the region's own bytes: its size word, the four
    // sides of box and the four words after them, which make the region something other than a
    // plain rectangle.
    for (const int word : {0x0001, 18, int(box.top), int(box.left), int(box.bottom), int(box.right),
                           0, 1, 0x7FFF, 0x7FFF})
        AppendBigEndian16(clip, UInt16(word));
    // Splicing right after the picture's start puts the clip ahead of the pixel data it must apply
    // to.
    const auto firstOpcode = std::ptrdiff_t(PictureStart(width, height).size());
    bytes.insert(bytes.begin() + firstOpcode, clip.begin(), clip.end());
    return bytes;
}

// A picture of the largest frame holding count bit maps as large, all black, each row packed
// into two runs.
std::vector<UInt8> BlackBitMapsBytes(int count) {
    constexpr int kSide = kMaxPictureSide;
    // A bit map has one bit per pixel, so a row of kSide pixels is kSide / 8 bytes.
    constexpr int kRowBytes = kSide / 8;
    std::vector<UInt8> bytes = PictureStart(kSide, kSide);
    for (int map = 0; map < count; ++map) {
        AppendBigEndian16(bytes, 0x0098);    // PackBitsRect
        AppendBigEndian16(bytes, kRowBytes); // a bit map
        for (int rect = 0; rect < 3; ++rect) // bounds, srcRect, dstRect
            AppendPictureRect(bytes, kSide, kSide);
        AppendBigEndian16(bytes, 0); // srcCopy
        for (int y = 0; y < kSide; ++y) {
            AppendBigEndian16(bytes, 4); // packed length, two bytes past 250 row bytes
            // Each run covers 128 bytes, so the runs fill a row exactly when kRowBytes is a
            // multiple of 128; the packed length of 4 above holds only when that makes two runs.
            for (int run = 0; run < kRowBytes / 128; ++run) {
                bytes.push_back(0x81); // 128 times
                bytes.push_back(0xFF);
            }
        }
    }
    // Ends the picture after the last map.
    AppendBigEndian16(bytes, 0x00FF);
    return bytes;
}

// Every world a case makes is given back.
class QuickDrawTest : public testing::Test {
protected:
    // Counting from what is live now keeps a case independent of worlds made before it.
    void SetUp() override { mWorlds = LiveGWorldCount(); }
    void TearDown() override {
        // A count of 0 clears a forced failure, so one case's failure cannot reach the next.
        FailNewGWorldCall(0);
        DisposeHandle(reinterpret_cast<Handle>(mPicture));
        EXPECT_EQ(LiveGWorldCount(), mWorlds);
    }

    static GWorldPtr NewWorld() {
        GWorldPtr world = nullptr;
        // EXPECT rather than ASSERT, since a helper that returns a value cannot use ASSERT; a
        // failure hands back nullptr.
        EXPECT_EQ(NewGWorld(&world, 32, &kWorld, nullptr, nullptr, 0), noErr);
        return world;
    }

    // Draws the picture into world, then makes the former port current again.
    static void DrawInto(GWorldPtr world, PicHandle picture, const Rect& rect) {
        CGrafPtr savedPort = nullptr;
        GDHandle savedDevice = nullptr;
        GetGWorld(&savedPort, &savedDevice);
        // DrawPicture draws only into the current port, so the world is made current first;
        // restoring afterwards keeps the screen's port current between steps.
        SetGWorld(world, nullptr);
        DrawPicture(picture, &rect);
        SetGWorld(savedPort, savedDevice);
    }

    // The world's pixels as letters, one string a row.
    static std::vector<std::string> Letters(GWorldPtr world) {
        const PixMap& map = **GetGWorldPixMap(world);
        std::vector<std::string> rows;
        for (int y = 0; y < map.bounds.bottom - map.bounds.top; ++y) {
            std::string row;
            // Rows are rowBytes apart; within a pixel, byte 0 is unused and bytes 1 to 3 are red,
            // green and blue.
            const auto* pixel = reinterpret_cast<const UInt8*>(map.baseAddr) + y * map.rowBytes;
            for (int x = 0; x < map.bounds.right - map.bounds.left; ++x, pixel += 4)
                row += Letter((UInt32(pixel[1]) << 16) | (UInt32(pixel[2]) << 8) | pixel[3]);
            rows.push_back(row);
        }
        return rows;
    }

    PicHandle mPicture = NewPictureHandle(
        PlainPictureBytes(2, 2, {Colour('A'), Colour('B'), Colour('C'), Colour('D')}));
    long mWorlds = 0;
};

TEST_F(QuickDrawTest, PicturesAreScaledFromTheirFrameOntoTheRectangleAndClippedToTheWorld) {
    using Rows = std::vector<std::string>;
    const struct {
        const char* rule;
        Rect rect;
        Rows pixels;
    } rows[] = {
        {"twice its size", {0, 0, 4, 4}, {"AABB", "AABB", "CCDD", "CCDD"}},
        {"its own size, moved in", {1, 1, 3, 3}, {"....", ".AB.", ".CD.", "...."}},
        {"cut at the world's top left", {-1, -1, 1, 1}, {"D...", "....", "....", "...."}},
        {"cut at the bottom right", {3, 3, 5, 5}, {"....", "....", "....", "...A"}},
        {"squeezed into one row: nearest pixel", {0, 0, 1, 4}, {"CCDD", "....", "....", "...."}},
        {"outside the world", {10, 10, 12, 12}, {"....", "....", "....", "...."}},
    };
    for (const auto& row : rows) {
        GWorldPtr world = NewWorld();
        DrawInto(world, mPicture, row.rect);
        EXPECT_EQ(Letters(world), row.pixels) << row.rule;
        DisposeGWorld(world);
    }
}

TEST_F(QuickDrawTest, OnlyPixelsInsideTheClipRegionsBoundingBoxAreDrawn) {
    using Rows = std::vector<std::string>;
    PicHandle clipped = NewPictureHandle(ClippedPictureBytes(
        2, 2, {Colour('A'), Colour('B'), Colour('C'), Colour('D')}, Rect{0, 1, 2, 2}));
    const struct {
        const char* rule;
        Rect rect;
        Rows pixels;
    } rows[] = {
        {"the right column, scaled with the picture",
         {0, 0, 4, 4},
         {"..BB", "..BB", "..DD", "..DD"}},
        {"moved with it", {1, 1, 3, 3}, {"....", "..B.", "..D.", "...."}},
    };
    for (const auto& row : rows) {
        GWorldPtr world = NewWorld();
        DrawInto(world, clipped, row.rect);
        EXPECT_EQ(Letters(world), row.pixels) << row.rule;
        DisposeGWorld(world);
    }
    DisposeHandle(reinterpret_cast<Handle>(clipped));
}

// Three bit maps of the largest size are within the work a picture may take, four are not:
// that picture draws nothing, not even its first maps.
TEST_F(QuickDrawTest, APictureOfTooMuchPixelWorkDrawsNothing) {
    // Three maps decode 3 × kMaxPictureSide² pixels and write at most 16 each into the 4 by 4
    // world, which stays under the limit; four maps decode exactly the limit before any world
    // pixel is written, so their writes pass it.
    static_assert(4 * std::uint64_t(kMaxPictureSide) * kMaxPictureSide == kMaxPicturePixelWork);
    for (const int maps : {3, 4}) {
        PicHandle picture = NewPictureHandle(BlackBitMapsBytes(maps));
        GWorldPtr world = NewWorld();
        DrawInto(world, picture, kWorld);
        const PixMap& map = **GetGWorldPixMap(world);
        // Byte 1 is the first pixel's red: 0x00 where a black map was drawn, 0xFF where the world
        // stayed white.
        EXPECT_EQ(reinterpret_cast<const UInt8*>(map.baseAddr)[1], maps == 3 ? 0x00 : 0xFF)
            << maps << " maps";
        DisposeGWorld(world);
        DisposeHandle(reinterpret_cast<Handle>(picture));
    }
}

// Pictures drawn before are known by their bytes, not by their handle.
TEST_F(QuickDrawTest, APictureIsDrawnAsItsBytesAreNow) {
    const Rect own{0, 0, 2, 2};
    GWorldPtr world = NewWorld();
    DrawInto(world, mPicture, own);
    const std::vector<UInt8> swapped =
        PlainPictureBytes(2, 2, {Colour('D'), Colour('C'), Colour('B'), Colour('A')});
    // Both pictures are 2 by 2, so the new bytes are as long as the old and overwrite the handle's
    // contents in place without resizing it.
    std::memcpy(*reinterpret_cast<Handle>(mPicture), swapped.data(), swapped.size());
    DrawInto(world, mPicture, own);
    // Only the second picture shows, so the first draw's result was not reused on account of the
    // same handle.
    EXPECT_EQ(Letters(world), (std::vector<std::string>{"DC..", "BA..", "....", "...."}));
    DisposeGWorld(world);
}

// Drawn again where it was drawn before, a picture changes its own pixels as it did then and
// no others: a new world, made in the pixels of one drawn and disposed of, is white around it.
TEST_F(QuickDrawTest, APictureDrawnAgainChangesTheSamePixelsWhateverTheWorldHeld) {
    using Rows = std::vector<std::string>;
    PicHandle swapped = NewPictureHandle(
        PlainPictureBytes(2, 2, {Colour('D'), Colour('C'), Colour('B'), Colour('A')}));
    const Rect middle{1, 1, 3, 3};
    const struct {
        const char* rule;
        PicHandle picture;
        Rect rect;
        bool newWorld;
        Rows pixels;
    } steps[] = {
        {"in the middle", mPicture, middle, true, {"....", ".AB.", ".CD.", "...."}},
        {"another picture over the whole world",
         swapped,
         kWorld,
         false,
         {"DDCC", "DDCC", "BBAA", "BBAA"}},
        {"in the middle again, in a new world",
         mPicture,
         middle,
         true,
         {"....", ".AB.", ".CD.", "...."}},
        {"the other over the whole of a new world",
         swapped,
         kWorld,
         true,
         {"DDCC", "DDCC", "BBAA", "BBAA"}},
        {"the other again", swapped, kWorld, true, {"DDCC", "DDCC", "BBAA", "BBAA"}},
        {"in the middle of that", mPicture, middle, false, {"DDCC", "DABC", "BCDA", "BBAA"}},
    };
    GWorldPtr world = nullptr;
    for (const auto& step : steps) {
        if (step.newWorld) {
            // On the first step world is still nullptr, which DisposeGWorld ignores.
            DisposeGWorld(world);
            world = NewWorld();
        }
        DrawInto(world, step.picture, step.rect);
        EXPECT_EQ(Letters(world), step.pixels) << step.rule;
    }
    DisposeGWorld(world);
    DisposeHandle(reinterpret_cast<Handle>(swapped));
}

TEST_F(QuickDrawTest, AWorldIsWhite32BitPixelsUntilDrawnAndWhatCannotBeDrawnLeavesIt) {
    GWorldPtr world = NewWorld();
    PixMapHandle pixels = GetGWorldPixMap(world);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ((*pixels)->pixelSize, 32);
    // 4 pixels of 4 bytes each.
    EXPECT_EQ((*pixels)->rowBytes, 16);
    EXPECT_EQ(Letters(world), (std::vector<std::string>(4, "....")));
    EXPECT_EQ(PixMapOfLiveWorld(pixels), *pixels);

    std::vector<UInt8> damagedBytes = PlainPictureBytes(2, 2, {0, 0, 0, 0});
    // Dropping the final two bytes leaves a picture with no end, which must draw nothing.
    damagedBytes.resize(damagedBytes.size() - 2); // no end
    PicHandle damaged = NewPictureHandle(damagedBytes);
    const struct {
        const char* rule;
        PicHandle picture;
        Rect rect;
    } rows[] = {
        {"damaged data", damaged, kWorld},
        {"no picture", nullptr, kWorld},
        {"an empty rectangle", mPicture, Rect{1, 1, 1, 3}},
    };
    for (const auto& row : rows) {
        DrawInto(world, row.picture, row.rect);
        EXPECT_EQ(Letters(world), (std::vector<std::string>(4, "...."))) << row.rule;
    }
    // The screen's port has no pixels: drawing there changes no world.
    DrawPicture(mPicture, &kWorld);
    EXPECT_EQ(Letters(world), (std::vector<std::string>(4, "....")));
    DisposeHandle(reinterpret_cast<Handle>(damaged));

    DisposeGWorld(world);
    // After disposal the old handle is stale, and both lookups give nullptr without reading
    // through it.
    EXPECT_EQ(PixMapOfLiveWorld(pixels), nullptr);
    EXPECT_EQ(GetGWorldPixMap(world), nullptr);
}

TEST_F(QuickDrawTest, DisposingTheCurrentWorldGivesTheScreenBack) {
    CGrafPtr screen = nullptr;
    GetGWorld(&screen, nullptr);
    GWorldPtr world = NewWorld();
    SetGWorld(world, nullptr);
    DisposeGWorld(world);
    CGrafPtr current = nullptr;
    GetGWorld(&current, nullptr);
    EXPECT_EQ(current, screen);
    // A stale world is ignored everywhere.
    SetGWorld(world, nullptr);
    DisposeGWorld(world);
    GetGWorld(&current, nullptr);
    EXPECT_EQ(current, screen);
    EXPECT_EQ(GetGWorldPixMap(screen), nullptr);
}

TEST_F(QuickDrawTest, NewGWorldRefusesBadArgumentsAndCanBeMadeToFail) {
    // Top and bottom are both 0, so the rectangle has no height even though it is 128 wide.
    const Rect empty{0, 0, 0, 128};
    // One pixel past the widest world allowed.
    const Rect tooWide{0, 0, 1, kMaxGWorldSide + 1};
    const struct {
        const char* rule;
        SInt16 depth;
        const Rect* bounds;
    } rows[] = {
        {"no bounds", 32, nullptr},
        {"empty bounds", 32, &empty},
        {"wider than a world may be", 32, &tooWide},
        // Only 32-bit worlds are made.
        {"depth 16", 16, &kWorld},
        {"depth 8", 8, &kWorld},
        {"depth 0", 0, &kWorld},
    };
    CGrafPtr screen = nullptr;
    GetGWorld(&screen, nullptr);
    for (const auto& row : rows) {
        // Starting from a non-null value proves a refusal writes nullptr rather than leaving the
        // old value in place.
        GWorldPtr world = screen; // must be cleared
        EXPECT_EQ(NewGWorld(&world, row.depth, row.bounds, nullptr, nullptr, 0), paramErr)
            << row.rule;
        EXPECT_EQ(world, nullptr) << row.rule;
    }
    EXPECT_EQ(NewGWorld(nullptr, 32, &kWorld, nullptr, nullptr, 0), paramErr);

    // With 2, the second NewGWorld call from here fails with memFullErr, and only that one: the
    // calls before and after succeed.
    FailNewGWorldCall(2);
    GWorldPtr first = nullptr;
    GWorldPtr second = nullptr;
    EXPECT_EQ(NewGWorld(&first, 32, &kWorld, nullptr, nullptr, 0), noErr);
    EXPECT_EQ(NewGWorld(&second, 32, &kWorld, nullptr, nullptr, 0), memFullErr);
    EXPECT_EQ(second, nullptr);
    // The failed call left no world behind; only first is live.
    EXPECT_EQ(LiveGWorldCount(), mWorlds + 1);
    EXPECT_EQ(NewGWorld(&second, 32, &kWorld, nullptr, nullptr, 0), noErr);
    DisposeGWorld(first);
    DisposeGWorld(second);
}

} // namespace
