/*
 * Round-trips rows through PackBits and UnpackBits, and checks that UnpackBits and UnpacksTo
 * accept and refuse the same packed rows.
 */
#include "platform/carbon/PackBits.h"

#include <gtest/gtest.h>
#include <numeric>
#include <string>

namespace {

std::vector<UInt8> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(PackBitsTest, RowsUnpackToWhatWasPacked) {
    std::vector<UInt8> counting(300);
    // Counts 0 to 255 and wraps, so no three neighbouring bytes are equal and the 300 bytes must
    // be split over several literals of at most 128.
    std::iota(counting.begin(), counting.end(), UInt8(0));
    const struct {
        const char* rule;
        std::vector<UInt8> row;
    } rows[] = {
        {"empty", {}},
        {"one byte", Bytes("x")},
        {"two equal bytes stay a literal", Bytes("aab")},
        {"a run longer than one repeat", std::vector<UInt8>(300, 7)},
        {"a literal longer than one copy", counting},
        {"runs and literals mixed", Bytes("abcccccdeffffffffg")},
    };
    for (const auto& row : rows) {
        std::vector<UInt8> packed;
        PackBits(row.row, packed);
        // Sized to the row, since UnpackBits fails unless it fills out exactly.
        std::vector<UInt8> unpacked(row.row.size());
        EXPECT_TRUE(UnpackBits(packed, unpacked)) << row.rule;
        EXPECT_EQ(unpacked, row.row) << row.rule;
    }
    std::vector<UInt8> packed;
    PackBits(std::vector<UInt8>(10, 0), packed);
    // One repeat: the count 1 - 10 = -9 is stored as 0xF7, then the value 0.
    EXPECT_EQ(packed, (std::vector<UInt8>{0xF7, 0x00})) << "ten zeros are one repeat";
}

// Checking a row without unpacking it finds what unpacking finds.
TEST(PackBitsTest, DamagedRunsAreRefused) {
    const struct {
        const char* rule;
        std::vector<UInt8> packed;
        std::size_t length;
        bool good;
    } rows[] = {
        {"a literal and a repeat", {0x01, 'a', 'b', 0xFE, 'c'}, 5, true},
        {"-128 is skipped", {0x80, 0x00, 'a'}, 1, true},
        {"a literal past the data", {0x03, 'a', 'b'}, 4, false},
        {"a repeat without its byte", {0xFE}, 3, false},
        {"a literal past the row", {0x03, 'a', 'b', 'c', 'd'}, 3, false},
        {"a repeat past the row", {0xFD, 'a'}, 3, false},
        {"a row left short", {0x00, 'a'}, 2, false},
        {"bytes after a full row", {0x00, 'a', 0x00, 'b'}, 1, false},
    };
    for (const auto& row : rows) {
        // Sized to the expected length: 0x01 copies "ab" and 0xFE (-2) repeats 'c' three times,
        // giving 5; 0x80 is skipped and 0x00 copies 'a', giving 1.
        std::vector<UInt8> out(row.length);
        EXPECT_EQ(UnpackBits(row.packed, out), row.good) << row.rule;
        EXPECT_EQ(UnpacksTo(row.packed, row.length), row.good) << row.rule;
    }
}

} // namespace
