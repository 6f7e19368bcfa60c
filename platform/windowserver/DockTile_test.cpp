#include "platform/windowserver/DockTile.h"

#include <gtest/gtest.h>

namespace {

DockTileImage OnePixel(UInt8 red) {
    return {1, 1, {red, 0, 0, 255}};
}

// A new image shows at once and counts as a change; the same pixels again change nothing, and
// an image shown a little while ago comes back as the snapshot it had, so that a screen knows
// it by its pointer.
TEST(DockTileTest, AnImageSetAgainIsTheSnapshotItWas) {
    SetDockTileImage(OnePixel(1));
    const std::shared_ptr<const DockTileImage> first = SharedDockTileImage();
    std::uint64_t changes = DockTileImageChanges();

    SetDockTileImage(OnePixel(1));
    EXPECT_EQ(SharedDockTileImage(), first);
    EXPECT_EQ(DockTileImageChanges(), changes);

    const UInt8 pixels[] = {2, 0, 0, 255};
    SetDockTileImage(1, 1, pixels);
    EXPECT_EQ(GetDockTileImage(), OnePixel(2));
    EXPECT_EQ(DockTileImageChanges(), ++changes);
    const std::shared_ptr<const DockTileImage> second = SharedDockTileImage();

    SetDockTileImage(OnePixel(1));
    EXPECT_EQ(SharedDockTileImage(), first);
    EXPECT_EQ(*first, OnePixel(1));
    EXPECT_EQ(DockTileImageChanges(), ++changes);
    SetDockTileImage(OnePixel(2));
    EXPECT_EQ(SharedDockTileImage(), second);

    // Long gone, the same pixels make a new snapshot.
    for (UInt8 red = 10; red < 20; ++red)
        SetDockTileImage(OnePixel(red));
    SetDockTileImage(OnePixel(1));
    EXPECT_NE(SharedDockTileImage(), first);
    EXPECT_EQ(GetDockTileImage(), OnePixel(1));
    SetDockTileImage({});
}

} // namespace
