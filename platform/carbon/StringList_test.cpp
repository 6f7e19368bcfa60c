/*
 * Checks StringListItem against a table of rows, each naming the rule it shows, so a failing row
 * reports that rule.
 */
#include "platform/carbon/StringList.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// One case: the list bytes, the index asked for and the item expected.
struct Row {
    const char* rule;
    std::vector<UInt8> list;
    SInt16 index;
    std::string_view item;
};

// Count 2, then "1.0" with its length byte 3, then an item of length 0.
const std::vector<UInt8> kTwoItems = {0, 2, 3, '1', '.', '0', 0};

TEST(StringListTest, Items) {
    const Row rows[] = {
        // items count from 1
        {"first", kTwoItems, 1, "1.0"},
        {"empty item", kTwoItems, 2, ""},
        // a bad index gives the empty string
        {"index 0", kTwoItems, 0, ""},
        {"negative index", kTwoItems, -1, ""},
        {"beyond count", kTwoItems, 3, ""},
        // a damaged list gives the empty string
        {"no count", {0}, 1, ""},
        {"count larger than items", {0, 3, 1, 'a'}, 2, ""},
        {"item longer than list", {0, 1, 5, 'a', 'b'}, 1, ""},
        {"item before damage still read", {0, 2, 1, 'a', 9}, 1, "a"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(StringListItem(row.list, row.index), row.item) << row.rule;
    }
}

} // namespace
