/*
 * Checks the exact menu and menu-bar bytes, that UMenuResources parses a menu back with its
 * command and separator, and that an over-long title or item text throws.
 */
#include "tools/resourcebuilder/MenuData.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<UInt8>;

TEST(MenuDataTest, EncodesTheLayoutThatTheFrameworkReads) {
    const SMenuData menu{130, "Edit", {{"Undo", 11, 'Z', 0}, MenuSeparator()}};
    // 0x00 0x82 is the menu ID 130 and 0x00 0x02 the item count; the separator is 1 '-' followed
    // by six zeros.
    const Bytes expected = {0x00, 0x82, 4, 'E', 'd', 'i', 't', 0x00, 0x02, 4, 'U', 'n', 'd', 'o',
                            0,    0,    0, 11,  'Z', 0,   1,   '-',  0,    0, 0,   0,   0,   0};
    EXPECT_EQ(MenuData(menu), expected);

    const auto parsed = UMenuResources::ParseMenu(MenuData(menu));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->items[0].command, 11);
    EXPECT_TRUE(parsed->items[1].IsSeparator());

    EXPECT_EQ(MenuBarData({128, 129}), (Bytes{0, 2, 0, 0x80, 0, 0x81}));
}

TEST(MenuDataTest, TextsThatDoNotFitAreRefused) {
    const std::string tooLong(256, 'x');
    EXPECT_THROW(MenuData(SMenuData{128, tooLong, {}}), std::length_error);
    EXPECT_THROW(MenuData(SMenuData{128, "File", {{tooLong, 1, 0, 0}}}), std::length_error);
}

} // namespace
