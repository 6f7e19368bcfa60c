#include "app/LinkInfoText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(LinkInfoTextTest, TerminalIDIsTenDigitsOfTheHighPartThenFiveOfTheLow) {
    struct Row {
        UInt8 address[6];
        const char* expected; // nullptr: nothing to write
    } rows[] = {
        // The high part is unsigned: a top bit set does not make it negative.
        {{0x80, 0x00, 0x00, 0x01, 0x00, 0x01}, "214748364900001"},
        // Both parts at their largest (the first byte as the window leaves it, bit 0x02 clear).
        {{0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "426141286365535"},
        {{0x00, 0x0B, 0x4F, 0x12, 0x34, 0x56}, "000074113813398"},
        // Either part alone is enough to write.
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x01}, "000000000000001"},
        {{0x00, 0x00, 0x00, 0x01, 0x00, 0x00}, "000000000100000"},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, nullptr},
    };
    for (const Row& row : rows) {
        const auto text = TerminalIDText(row.address);
        if (row.expected == nullptr) {
            EXPECT_FALSE(text.has_value()) << *text;
        } else {
            ASSERT_TRUE(text.has_value()) << row.expected;
            EXPECT_EQ(*text, row.expected);
        }
    }
}

TEST(LinkInfoTextTest, LinkStatusKnowsOnlyZeroAndOne) {
    EXPECT_EQ(LinkStatusText(0), "Connect");
    EXPECT_EQ(LinkStatusText(1), "No Connect");
    EXPECT_EQ(LinkStatusText(2), "");
    EXPECT_EQ(LinkStatusText(-1), "");
}

TEST(LinkInfoTextTest, LinkSpeedIsTheCaptionAndTheSignedNumber) {
    EXPECT_EQ(LinkSpeedText(kLinkSpeedDownCaption, 1536), "DOWN:1536");
    EXPECT_EQ(LinkSpeedText(kLinkSpeedUpCaption, 256), "UP:256");
    EXPECT_EQ(LinkSpeedText(kLinkSpeedDownCaption, -5), "DOWN:-5");
    EXPECT_EQ(LinkSpeedText(kLinkSpeedUpCaption, 0), "UP:0");
}

TEST(LinkInfoTextTest, FrameErrorRateIsTheShareOfFramesNotOk) {
    struct Row {
        UInt32 ok;
        UInt32 total;
        const char* expected;
    } rows[] = {
        {0, 0, "0.00 %"},    // not a number
        {5, 0, "0.00 %"},    // infinite ratio
        {11, 10, "0.00 %"},  // more ok frames than frames
        {0, 10, "100.00 %"}, // none ok
        {10, 10, "0.00 %"},  // all ok
        {990, 1000, "1.00 %"},
        // Divided as fractions, not as integers.
        {2, 3, "33.33 %"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FrameErrorRateText(FrameErrorRate(row.ok, row.total)), row.expected)
            << row.ok << " of " << row.total;
    }
}

TEST(LinkInfoTextTest, SignalLevelWordAndPercentageFollowTheQuarters) {
    struct Row {
        SInt32 strength;
        SignalLevel level;
        SInt32 percentage;
        const char* text;
    } rows[] = {
        {std::numeric_limits<SInt32>::min(), 0, 0, "No Signal (0%)"},
        {-1, 0, 0, "No Signal (0%)"},
        {0, 0, 0, "No Signal (0%)"},
        {1, 1, 1, "Poor (1%)"},
        {24, 1, 24, "Poor (24%)"},
        {25, 2, 25, "Fair (25%)"},
        {49, 2, 49, "Fair (49%)"},
        {50, 3, 50, "Good (50%)"},
        {60, 3, 60, "Good (60%)"},
        {74, 3, 74, "Good (74%)"},
        {75, 4, 75, "Excellent (75%)"},
        {100, 4, 100, "Excellent (100%)"},
        {101, 0, 0, "No Signal (0%)"},
        {150, 0, 0, "No Signal (0%)"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(SignalLevelOf(row.strength), row.level) << row.strength;
        EXPECT_EQ(SignalPercentage(row.strength), row.percentage) << row.strength;
        EXPECT_EQ(SignalText(row.strength), row.text) << row.strength;
    }
}

TEST(LinkInfoTextTest, DataRateWrapsInUnsigned32BitArithmetic) {
    struct Row {
        UInt32 previous;
        UInt32 current;
        UInt32 expected;
    } rows[] = {
        {0, 0, 0},
        {1000, 129000, 1000}, // 128000 bytes
        {1000, 1127, 0},      // 127 bytes: below one unit
        {1000, 1128, 1},      // 128 bytes: one unit
        // A counter that went down counts one byte less than the modular difference would.
        {4294967040u, 256, 3},
        {5, 4, 4194303},
        {1, 0, 4194303},
        // The product by 8 wraps: 2^29 bytes make 2^32 bits, which is 0.
        {0, 536870912u, 0},
        {0, 536870911u, 4194303},
        {0, 4294967295u, 4194303},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(DataRate(row.current, row.previous), row.expected)
            << row.previous << " -> " << row.current;
    }
}

TEST(LinkInfoTextTest, DecimalTexts) {
    EXPECT_EQ(SignedDecimalText(0), "0");
    EXPECT_EQ(SignedDecimalText(4194303), "4194303");
    EXPECT_EQ(SignedDecimalText(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(UnsignedDecimalText(0), "0");
    EXPECT_EQ(UnsignedDecimalText(4294967295u), "4294967295");
}

} // namespace
