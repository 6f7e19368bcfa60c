#include "coregraphics/CoreGraphics.h"

#include "carbon/Resources.h"
#include "windowserver/DockTile.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

constexpr Rect kTile{0, 0, 128, 128};
constexpr SInt16 kGood = 137, kGoodMask = 138, kNoModem = 129, kDamaged = 200;

Handle HandleWith(const std::string& bytes) {
    Handle h = NewHandle(Size(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

// Badge pictures in a resource file that is current for each case; everything a case makes is
// given back.
class CoreGraphicsTest : public testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/coregraphics-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        mFolder = folder;
        const std::string path = (mFolder / "badges.rsrc").string();
        CreateResFile(path.c_str(), FourCC("????"), FourCC("rsrc"));
        mRefNum = OpenResFile(path.c_str(), fsRdWrPerm);
        ASSERT_NE(mRefNum, -1);
        const std::pair<SInt16, std::string> pictures[] = {
            {kGood, std::string("KPIC\x04Good\x0a") + "▂▄▆_"},
            {kGoodMask, std::string("KPIC\x00\x04####", 10)},
            {kNoModem, std::string("KPIC\x08No modem\x00", 14)},
            {kDamaged, "KPIC\x09"},
        };
        for (const auto& [id, bytes] : pictures)
            AddResource(HandleWith(bytes), FourCC("PICT"), id, nullptr);
        SetDockTileDescription("before");
        mImages = LiveCGImageCount();
        mContexts = LiveCGContextCount();
    }
    void TearDown() override {
        CloseResFile(mRefNum);
        EXPECT_EQ(LiveCGImageCount(), mImages);
        EXPECT_EQ(LiveCGContextCount(), mContexts);
        fs::remove_all(mFolder);
    }

    // A world with the picture drawn into it (none for 0).
    static GWorldPtr WorldWith(SInt16 pictureID) {
        GWorldPtr world = nullptr;
        EXPECT_EQ(NewGWorld(&world, 32, &kTile, nullptr, nullptr, 0), noErr);
        if (pictureID == 0) return world;
        CGrafPtr port = nullptr;
        GDHandle device = nullptr;
        GetGWorld(&port, &device);
        SetGWorld(world, nullptr);
        PicHandle picture = GetPicture(pictureID);
        DrawPicture(picture, &kTile);
        SetGWorld(port, device);
        ReleaseResource(reinterpret_cast<Handle>(picture));
        return world;
    }

    // The tile's description after an image from the two worlds was set as the tile image.
    static std::string TileAfter(SInt16 imageID, SInt16 maskID) {
        GWorldPtr image = WorldWith(imageID);
        GWorldPtr mask = WorldWith(maskID);
        CGImageRef made = nullptr;
        EXPECT_EQ(CreateCGImageFromPixMaps(GetGWorldPixMap(image), GetGWorldPixMap(mask), &made),
                  noErr);
        EXPECT_EQ(SetApplicationDockTileImage(made), noErr);
        CGImageRelease(made);
        DisposeGWorld(image);
        DisposeGWorld(mask);
        return GetDockTileDescription();
    }

    fs::path mFolder;
    ResFileRefNum mRefNum = -1;
    long mImages = 0;
    long mContexts = 0;
};

TEST_F(CoreGraphicsTest, TileShowsTheImageWhereTheMaskWasDrawn) {
    const struct {
        const char* rule;
        SInt16 image, mask;
        std::string tile;
    } rows[] = {
        {"image and mask", kGood, kGoodMask, "Good ▂▄▆_"},
        {"a label alone", kNoModem, kGoodMask, "No modem"},
        {"an empty mask hides everything", kGood, 0, ""},
        {"a damaged mask draws nothing", kGood, kDamaged, ""},
        {"an empty image shows nothing", 0, kGoodMask, ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TileAfter(row.image, row.mask), row.tile) << row.rule;
}

TEST_F(CoreGraphicsTest, ImagesNeedLiveWorldsAndTheTileKeepsItsImageOtherwise) {
    GWorldPtr image = WorldWith(kGood);
    GWorldPtr mask = WorldWith(kGoodMask);
    PixMapHandle imagePixels = GetGWorldPixMap(image);
    PixMapHandle maskPixels = GetGWorldPixMap(mask);
    DisposeGWorld(mask);

    CGImageRef made = reinterpret_cast<CGImageRef>(&made);
    EXPECT_EQ(CreateCGImageFromPixMaps(imagePixels, maskPixels, &made), paramErr);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(CreateCGImageFromPixMaps(imagePixels, nullptr, &made), paramErr);
    EXPECT_EQ(CreateCGImageFromPixMaps(imagePixels, imagePixels, nullptr), paramErr);

    EXPECT_EQ(SetApplicationDockTileImage(nullptr), paramErr);
    ASSERT_EQ(CreateCGImageFromPixMaps(imagePixels, imagePixels, &made), noErr);
    CGImageRelease(made);
    EXPECT_FALSE(CGImageIsLive(made));
    EXPECT_EQ(SetApplicationDockTileImage(made), paramErr);
    CGImageRelease(made); // a second release is ignored
    EXPECT_EQ(GetDockTileDescription(), "before");
    DisposeGWorld(image);
}

TEST_F(CoreGraphicsTest, ClearingTheTileContextLeavesTheTileImage) {
    const long clears = DockTileClearCount();
    CGContextRef context = BeginCGContextForApplicationDockTile();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(LiveCGContextCount(), mContexts + 1);
    CGContextClearRect(context, CGRectMake(0, 0, 128, 128));
    EXPECT_EQ(DockTileClearCount(), clears + 1);
    EXPECT_EQ(GetDockTileDescription(), "before");
    EndCGContextForApplicationDockTile(context);
    // An ended context is ignored from then on.
    CGContextClearRect(context, CGRectMake(0, 0, 128, 128));
    EndCGContextForApplicationDockTile(context);
    CGContextClearRect(nullptr, CGRectMake(0, 0, 128, 128));
    EXPECT_EQ(DockTileClearCount(), clears + 1);
}

} // namespace
