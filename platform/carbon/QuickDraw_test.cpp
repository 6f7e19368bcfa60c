#include "carbon/QuickDraw.h"

#include "carbon/Resources.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr Rect kTile{0, 0, 128, 128};

Handle HandleWith(const std::string& bytes) {
    Handle h = NewHandle(Size(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

// A resource file with two good pictures and a damaged one, open and current for each case.
class QuickDrawTest : public testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/carbon-quickdraw-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        mFolder = folder;
        const std::string path = (mFolder / "pictures.rsrc").string();
        CreateResFile(path.c_str(), FourCC("????"), FourCC("rsrc"));
        mRefNum = OpenResFile(path.c_str(), fsRdWrPerm);
        ASSERT_NE(mRefNum, -1);
        AddResource(HandleWith(std::string("KPIC\x04Good\x01_", 11)), FourCC("PICT"), 137, nullptr);
        AddResource(HandleWith(std::string("KPIC\x04Mask\x00", 10)), FourCC("PICT"), 138, nullptr);
        AddResource(HandleWith("KPIC\x09Good"), FourCC("PICT"), 200, nullptr);
        mWorlds = LiveGWorldCount();
    }
    void TearDown() override {
        FailNewGWorldCall(0);
        CloseResFile(mRefNum);
        EXPECT_EQ(LiveGWorldCount(), mWorlds);
        fs::remove_all(mFolder);
    }

    static GWorldPtr NewTileWorld() {
        GWorldPtr world = nullptr;
        EXPECT_EQ(NewGWorld(&world, 32, &kTile, nullptr, nullptr, 0), noErr);
        return world;
    }

    // Draws the picture into world, then makes the former port current again.
    static void DrawInto(GWorldPtr world, PicHandle picture, const Rect& rect = kTile) {
        CGrafPtr savedPort = nullptr;
        GDHandle savedDevice = nullptr;
        GetGWorld(&savedPort, &savedDevice);
        SetGWorld(world, nullptr);
        DrawPicture(picture, &rect);
        SetGWorld(savedPort, savedDevice);
    }

    fs::path mFolder;
    ResFileRefNum mRefNum = -1;
    long mWorlds = 0;
};

TEST_F(QuickDrawTest, WorldHoldsThePictureDrawnIntoIt) {
    PicHandle picture = GetPicture(137);
    ASSERT_NE(picture, nullptr);
    GWorldPtr world = NewTileWorld();
    PixMapHandle pixels = GetGWorldPixMap(world);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ((*pixels)->pixelSize, 32);
    EXPECT_EQ((*pixels)->bounds.bottom, 128);
    EXPECT_FALSE((*pixels)->drawn);

    CGrafPtr before = nullptr;
    GetGWorld(&before, nullptr);
    DrawInto(world, picture);
    EXPECT_EQ((*pixels)->drawn, (PictureContent{"Good", "_"}));
    CGrafPtr after = nullptr;
    GetGWorld(&after, nullptr);
    EXPECT_EQ(after, before);
    EXPECT_EQ(PixMapOfLiveWorld(pixels), *pixels);

    DisposeGWorld(world);
    EXPECT_EQ(PixMapOfLiveWorld(pixels), nullptr);
    EXPECT_EQ(GetGWorldPixMap(world), nullptr);
    ReleaseResource(reinterpret_cast<Handle>(picture));
}

TEST_F(QuickDrawTest, WhatCannotBeDrawnLeavesTheWorldAsItWas) {
    GWorldPtr world = NewTileWorld();
    DrawInto(world, GetPicture(137));
    const struct {
        const char* rule;
        PicHandle picture;
        Rect rect;
    } rows[] = {
        {"damaged data", GetPicture(200), kTile},
        {"no picture", GetPicture(999), kTile},
        {"empty rectangle", GetPicture(138), Rect{10, 10, 10, 20}},
        {"rectangle outside the world", GetPicture(138), Rect{200, 200, 300, 300}},
    };
    for (const auto& row : rows) {
        DrawInto(world, row.picture, row.rect);
        EXPECT_EQ((*GetGWorldPixMap(world))->drawn, (PictureContent{"Good", "_"})) << row.rule;
    }
    // A later picture covers the earlier one.
    DrawInto(world, GetPicture(138));
    EXPECT_EQ((*GetGWorldPixMap(world))->drawn, (PictureContent{"Mask", ""}));
    DisposeGWorld(world);
}

TEST_F(QuickDrawTest, DisposingTheCurrentWorldGivesTheScreenBack) {
    CGrafPtr screen = nullptr;
    GetGWorld(&screen, nullptr);
    GWorldPtr world = NewTileWorld();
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
    const Rect empty{0, 0, 0, 128};
    const struct {
        const char* rule;
        SInt16 depth;
        const Rect* bounds;
        QDErr result;
    } rows[] = {
        {"no bounds", 32, nullptr, paramErr},
        {"empty bounds", 32, &empty, paramErr},
        {"depth 24", 24, &kTile, paramErr},
        {"depth 0", 0, &kTile, paramErr},
    };
    CGrafPtr screen = nullptr;
    GetGWorld(&screen, nullptr);
    for (const auto& row : rows) {
        GWorldPtr world = screen; // must be cleared
        EXPECT_EQ(NewGWorld(&world, row.depth, row.bounds, nullptr, nullptr, 0), row.result)
            << row.rule;
        EXPECT_EQ(world, nullptr) << row.rule;
    }
    EXPECT_EQ(NewGWorld(nullptr, 32, &kTile, nullptr, nullptr, 0), paramErr);

    FailNewGWorldCall(2);
    GWorldPtr first = nullptr;
    GWorldPtr second = nullptr;
    EXPECT_EQ(NewGWorld(&first, 32, &kTile, nullptr, nullptr, 0), noErr);
    EXPECT_EQ(NewGWorld(&second, 32, &kTile, nullptr, nullptr, 0), memFullErr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(LiveGWorldCount(), mWorlds + 1);
    EXPECT_EQ(NewGWorld(&second, 32, &kTile, nullptr, nullptr, 0), noErr);
    DisposeGWorld(first);
    DisposeGWorld(second);
}

} // namespace
