/*
 * Tests making images from QuickDraw worlds, setting them as the Dock tile, and clearing the tile
 * context. Each case starts with a marker tile image. Each case ends by checking that the counts
 * of images, contexts and worlds are back where they started.
 */
#include "platform/coregraphics/CoreGraphics.h"

#include "platform/carbon/testing/PlainPicture.h"
#include "platform/carbon/testing/QuickDrawCounts.h"
#include "platform/coregraphics/testing/CoreGraphicsCounts.h"
#include "platform/windowserver/DockTile.h"

#include <gtest/gtest.h>

namespace {

// One row high and three pixels wide, matching the width and height checks in TileOf.
constexpr Rect kStrip{0, 0, 1, 3};

// Everything a case makes is given back; the tile starts with a marker image.
class CoreGraphicsTest : public testing::Test {
protected:
    void SetUp() override {
        // The marker lets a case show that a failing call left the tile unchanged.
        SetDockTileImage(kBefore);
        mImages = LiveCGImageCount();
        mContexts = LiveCGContextCount();
        mWorlds = LiveGWorldCount();
    }
    void TearDown() override {
        EXPECT_EQ(LiveCGImageCount(), mImages);
        EXPECT_EQ(LiveCGContextCount(), mContexts);
        EXPECT_EQ(LiveGWorldCount(), mWorlds);
    }

    // A world over bounds with the 3 by 1 picture of pixels drawn into it (none when empty).
    static GWorldPtr WorldWith(const std::vector<UInt32>& pixels, const Rect& bounds = kStrip) {
        GWorldPtr world = nullptr;
        EXPECT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
        // An empty picture leaves the world as NewGWorld made it. The last two rows show that a
        // blank mask hides everything and a blank image reads as white.
        if (pixels.empty()) return world;
        CGrafPtr port = nullptr;
        GDHandle device = nullptr;
        // Saves the current port and device so the world is the drawing target only while the
        // picture is drawn.
        GetGWorld(&port, &device);
        SetGWorld(world, nullptr);
        PicHandle picture = NewPictureHandle(PlainPictureBytes(3, 1, pixels));
        DrawPicture(picture, &kStrip);
        DisposeHandle(reinterpret_cast<Handle>(picture));
        SetGWorld(port, device);
        return world;
    }

    // The RGBA bytes of the image of the two worlds, set as the tile's image and released.
    static std::vector<UInt8> TileOf(const std::vector<UInt32>& image,
                                     const std::vector<UInt32>& mask) {
        GWorldPtr imageWorld = WorldWith(image);
        GWorldPtr maskWorld = WorldWith(mask);
        CGImageRef made = nullptr;
        EXPECT_EQ(CreateCGImageFromPixMaps(GetGWorldPixMap(imageWorld), GetGWorldPixMap(maskWorld),
                                           &made),
                  noErr);
        EXPECT_EQ(CGImageGetWidth(made), 3u);
        EXPECT_EQ(CGImageGetHeight(made), 1u);
        // The tile is set before the image is released, which shows that the tile keeps its own
        // copy of the pixels.
        EXPECT_EQ(SetApplicationDockTileImage(made), noErr);
        CGImageRelease(made);
        DisposeGWorld(imageWorld);
        DisposeGWorld(maskWorld);
        const DockTileImage& tile = GetDockTileImage();
        EXPECT_EQ(tile.width, 3);
        EXPECT_EQ(tile.height, 1);
        return tile.rgba;
    }

    // A 1 by 1 marker, compared whole against the tile after each call that must leave it alone.
    const DockTileImage kBefore{1, 1, {9, 9, 9, 9}};
    long mImages = 0;
    long mContexts = 0;
    long mWorlds = 0;
};

// Colour from the image, alpha from the mask's grey: black opaque, white transparent.
TEST_F(CoreGraphicsTest, TheTileTakesItsColourFromTheImageAndItsAlphaFromTheMask) {
    using Bytes = std::vector<UInt8>;
    // Worked alphas: grey 0x80 gives a luminance of (77+150+29)*128/256 = 128, so alpha is 127.
    // Pure red gives 77*255/256 = 76 and alpha 179, green gives 149 and 106, and blue gives 28 and
    // 227.
    const struct {
        const char* rule;
        std::vector<UInt32> image, mask;
        Bytes rgba;
    } rows[] = {
        {"black, grey and white mask",
         {0xFF0000, 0x00FF00, 0x0000FF},
         {0x000000, 0x808080, 0xFFFFFF},
         {255, 0, 0, 255, 0, 255, 0, 127, 0, 0, 255, 0}},
        {"a coloured mask counts by its luminance",
         {0x102030, 0x102030, 0x102030},
         {0xFF0000, 0x00FF00, 0x0000FF},
         {16, 32, 48, 179, 16, 32, 48, 106, 16, 32, 48, 227}},
        {"a mask with nothing drawn hides everything",
         {0xFF0000, 0x00FF00, 0x0000FF},
         {},
         {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0}},
        {"an image with nothing drawn is white",
         {},
         {0x000000, 0x000000, 0x000000},
         {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TileOf(row.image, row.mask), row.rgba) << row.rule;
}

TEST_F(CoreGraphicsTest, ImagesNeedTwoLiveWorldsOfOneSizeAndTheTileKeepsItsImageOtherwise) {
    GWorldPtr image = WorldWith({1, 2, 3});
    GWorldPtr mask = WorldWith({});
    GWorldPtr wider = WorldWith({}, Rect{0, 0, 1, 4});
    PixMapHandle imagePixels = GetGWorldPixMap(image);
    PixMapHandle maskPixels = GetGWorldPixMap(mask);

    // Made to point at something non-null so the test can show that a failed call resets it to
    // nullptr.
    CGImageRef made = reinterpret_cast<CGImageRef>(&made);
    EXPECT_EQ(CreateCGImageFromPixMaps(imagePixels, GetGWorldPixMap(wider), &made), paramErr);
    EXPECT_EQ(made, nullptr);
    // Disposing the mask world leaves its still-held pixel map belonging to no live world, so the
    // next call refuses it.
    DisposeGWorld(mask);
    EXPECT_EQ(CreateCGImageFromPixMaps(imagePixels, maskPixels, &made), paramErr);
    EXPECT_EQ(CreateCGImageFromPixMaps(imagePixels, nullptr, &made), paramErr);
    EXPECT_EQ(CreateCGImageFromPixMaps(imagePixels, imagePixels, nullptr), paramErr);

    EXPECT_EQ(SetApplicationDockTileImage(nullptr), paramErr);
    // Passing the same pixel map twice is accepted, since the two are alike in size.
    ASSERT_EQ(CreateCGImageFromPixMaps(imagePixels, imagePixels, &made), noErr);
    CGImageRelease(made);
    EXPECT_FALSE(CGImageIsLive(made));
    EXPECT_TRUE(CGImageGetRGBA(made).empty());
    // A released image is refused, and the final check shows that none of these calls touched the
    // marker tile.
    EXPECT_EQ(SetApplicationDockTileImage(made), paramErr);
    CGImageRelease(made); // a second release is ignored
    EXPECT_EQ(GetDockTileImage(), kBefore);
    DisposeGWorld(image);
    DisposeGWorld(wider);
}

TEST_F(CoreGraphicsTest, ClearingTheTileContextLeavesTheTileImage) {
    const long clears = DockTileClearCount();
    CGContextRef context = BeginCGContextForApplicationDockTile();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(LiveCGContextCount(), mContexts + 1);
    CGContextClearRect(context, CGRectMake(0, 0, 128, 128));
    EXPECT_EQ(DockTileClearCount(), clears + 1);
    EXPECT_EQ(GetDockTileImage(), kBefore);
    EndCGContextForApplicationDockTile(context);
    // An ended context is ignored from then on.
    CGContextClearRect(context, CGRectMake(0, 0, 128, 128));
    EndCGContextForApplicationDockTile(context);
    // A null context is ignored too, so the count has grown only by the one clear made on a live
    // context.
    CGContextClearRect(nullptr, CGRectMake(0, 0, 128, 128));
    EXPECT_EQ(DockTileClearCount(), clears + 1);
}

} // namespace
