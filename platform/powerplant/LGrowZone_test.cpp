#include "platform/powerplant/LGrowZone.h"

#include "platform/carbon/testing/HandleCount.h"

#include <gtest/gtest.h>

#include <new>

namespace {

TEST(LGrowZoneTest, AFailedAllocationGetsTheReserveOnceThenFailsAsUsual) {
    const long handlesBefore = LiveHandleCount();
    LGrowZone zone(20000);
    EXPECT_EQ(LiveHandleCount(), handlesBefore + 1);
    ASSERT_NE(std::get_new_handler(), nullptr);

    // What operator new does when memory runs out: call the handler, then try again.
    std::get_new_handler()();
    EXPECT_FALSE(zone.HasReserve());
    EXPECT_EQ(LiveHandleCount(), handlesBefore);
    EXPECT_EQ(std::get_new_handler(), nullptr); // the next failure throws bad_alloc
}

} // namespace
