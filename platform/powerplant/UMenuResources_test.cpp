/*
 * Tests the menu parsers against a hand-built 'File' menu. A whole resource must yield its ID,
 * title, commands, keys and marks. Any truncation, a trailing byte or a title length beyond the
 * data must yield nullopt. The menu bar parser gets the same checks, with short and overlong
 * lists.
 */
#include "platform/powerplant/UMenuResources.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<UInt8>;

// 'MENU' 129 "File": "Close" command 4 key 'W', a separator, "Quit" command 10 key 'Q' marked.
const Bytes kFileMenu = {
    0x00, 0x81, 4,   'F', 'i', 'l', 'e', 0x00, 0x03,              // ID, title, 3 items
    5,    'C',  'l', 'o', 's', 'e', 0,   0,    0,    4,   'W', 0, // Close
    1,    '-',  0,   0,   0,   0,   0,   0,                       // separator
    4,    'Q',  'u', 'i', 't', 0,   0,   0,    10,   'Q', 18,     // Quit
};

TEST(UMenuResourcesTest, ParsesAMenuWithItsCommandsKeysAndMarks) {
    const auto menu = UMenuResources::ParseMenu(kFileMenu);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->menuID, 129);
    EXPECT_EQ(menu->title, "File");
    ASSERT_EQ(menu->items.size(), 3u);
    EXPECT_EQ(menu->items[0].text, "Close");
    EXPECT_EQ(menu->items[0].command, 4);
    EXPECT_EQ(menu->items[0].keyEquivalent, 'W');
    EXPECT_TRUE(menu->items[1].IsSeparator());
    EXPECT_EQ(menu->items[2].command, 10);
    EXPECT_EQ(menu->items[2].mark, 18);
}

TEST(UMenuResourcesTest, ADamagedMenuIsAnError) {
    // Every cut of the resource, and one extra byte behind it.
    for (size_t length = 0; length < kFileMenu.size(); ++length) {
        // length stops below the full size, so every cut, the empty one included, lacks at least
        // the last mark byte and must fail.
        const Bytes cut(kFileMenu.begin(), kFileMenu.begin() + long(length));
        EXPECT_FALSE(UMenuResources::ParseMenu(cut)) << "cut at " << length;
    }
    Bytes longer = kFileMenu;
    longer.push_back(0);
    EXPECT_FALSE(UMenuResources::ParseMenu(longer));
    // A title length that runs past the end.
    EXPECT_FALSE(UMenuResources::ParseMenu(Bytes{0x00, 0x81, 200, 'F'}));
}

TEST(UMenuResourcesTest, ParsesTheMenuBarAndRejectsADamagedOne) {
    const auto menuIDs = UMenuResources::ParseMenuBar(Bytes{0x00, 0x02, 0x00, 0x80, 0x00, 0x81});
    ASSERT_TRUE(menuIDs);
    EXPECT_EQ(*menuIDs, (std::vector<ResIDT>{128, 129}));
    // A count of zero with nothing after it is a valid, empty menu bar, not an error.
    EXPECT_EQ(*UMenuResources::ParseMenuBar(Bytes{0x00, 0x00}), std::vector<ResIDT>{});

    // Each of these is either shorter than its count requires or longer than it.
    for (const Bytes& damaged : {Bytes{}, Bytes{0x00}, Bytes{0x00, 0x02, 0x00, 0x80},
                                 Bytes{0x00, 0x01, 0x00, 0x80, 0x00}}) {
        EXPECT_FALSE(UMenuResources::ParseMenuBar(damaged)) << damaged.size() << " bytes";
    }
}

} // namespace
