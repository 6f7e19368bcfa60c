/*
 * Tests the Dock badge drawing. A good picture and mask pair makes the tile equal the test bed's
 * expected badge image, and each call counts one tile clear. No object outlives the call. The
 * parameterized rows each break one input: they drop one picture resource or make one NewGWorld
 * call fail. In each case they expect the tile's earlier image to be kept, the clear still
 * counted, and the live-object count unchanged.
 */
#include "app/KolvexAppWindow.h"

#include "app/testing/AppTestBed.h"
#include "platform/carbon/QuickDraw.h"
#include "platform/carbon/testing/QuickDrawCounts.h"
#include "platform/coregraphics/CoreGraphics.h"
#include "platform/windowserver/DockTile.h"

#include <gtest/gtest.h>

namespace {

using apptest::AppResourceOptions;
using apptest::AppTestBed;
using apptest::CurrentLiveObjects;

TEST(KolvexAppWindowDockBadgeTest, TheBadgeIsTheImagePictureMaskedByItsMaskOnAClearedTile) {
    AppTestBed bed;
    KolvexAppWindow& window = bed.BuildWindow();
    const long clears = DockTileClearCount();
    const auto before = CurrentLiveObjects();

    window.drawTileBadge_KOLVEX(139, 140);
    EXPECT_EQ(AppTestBed::DockTile(), AppTestBed::BadgeImage(139));
    EXPECT_EQ(DockTileClearCount(), clears + 1);
    // Equal live-object counts show that the worlds, resources and image were all released.
    EXPECT_EQ(CurrentLiveObjects(), before);

    // The same pair again draws the same image once more.
    window.drawTileBadge_KOLVEX(139, 140);
    EXPECT_EQ(AppTestBed::DockTile(), AppTestBed::BadgeImage(139));
    // The clear count rises on every call, not only on the first.
    EXPECT_EQ(DockTileClearCount(), clears + 2);
}

struct BrokenBadgeRow {
    const char* name;
    ResIDT omittedPicture; // 0: none
    long failingWorldCall; // 0: none; 1 the image's world, 2 the mask's
};

class KolvexAppWindowBrokenBadgeTest : public ::testing::TestWithParam<BrokenBadgeRow> {};

// Without both pictures and both worlds the tile keeps its image, and everything that was
// obtained is given back.
TEST_P(KolvexAppWindowBrokenBadgeTest, TheTileKeepsItsImageAndNothingStaysAlive) {
    AppTestBed bed;
    AppResourceOptions options;
    if (GetParam().omittedPicture != 0)
        options.omitted.push_back({FourCC("PICT"), GetParam().omittedPicture});
    bed.UseResources(options);
    KolvexAppWindow& window = bed.BuildWindow();
    // A known image set beforehand, so that a failed draw can be seen to leave it in place.
    const DockTileImage asItWas{1, 1, {1, 2, 3, 4}};
    SetDockTileImage(asItWas);
    const long clears = DockTileClearCount();
    const auto before = CurrentLiveObjects();

    // Reset to 0 right after the call, so that later NewGWorld calls succeed again.
    FailNewGWorldCall(GetParam().failingWorldCall);
    window.drawTileBadge_KOLVEX(129, 130);
    FailNewGWorldCall(0);

    EXPECT_EQ(AppTestBed::DockTile(), asItWas);
    // Even a failed draw clears the tile once, because the clear comes before the checks.
    EXPECT_EQ(DockTileClearCount(), clears + 1);
    EXPECT_EQ(CurrentLiveObjects(), before);
}

// The omitted IDs match the pair the test draws: 129 is the picture and 130 the mask. The world
// rows count the NewGWorld calls in the order they are made.
INSTANTIATE_TEST_SUITE_P(Rows, KolvexAppWindowBrokenBadgeTest,
                         ::testing::Values(BrokenBadgeRow{"NoMask", 130, 0},
                                           BrokenBadgeRow{"NoImage", 129, 0},
                                           BrokenBadgeRow{"NoImageWorld", 0, 1},
                                           BrokenBadgeRow{"NoMaskWorld", 0, 2}),
                         [](const auto& inRow) { return std::string(inRow.param.name); });

} // namespace
