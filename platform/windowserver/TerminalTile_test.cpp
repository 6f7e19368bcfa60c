#include "platform/windowserver/TerminalTile.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Pixel = std::array<UInt8, 4>;
constexpr Pixel kClear = {0, 0, 0, 0};
constexpr Pixel kRed = {230, 40, 40, 255};
constexpr Pixel kGrey = {200, 200, 200, 255};

// One column of four pixels, top first: a cell of two rows of two halves each.
DockTileImage Column(Pixel a, Pixel b, Pixel c, Pixel d) {
    DockTileImage image{1, 4, {}};
    for (const Pixel& p : {a, b, c, d})
        image.rgba.insert(image.rgba.end(), p.begin(), p.end());
    return image;
}

std::wstring Glyphs(const std::vector<TerminalTileCell>& cells) {
    std::wstring glyphs;
    for (const TerminalTileCell& cell : cells)
        glyphs += cell.glyph;
    return glyphs;
}

struct InkRow {
    const char* name;
    DockTileImage image;
    const wchar_t* unicode; // the two cells, top first
    const char* ascii;
};

class TerminalTileInk : public testing::TestWithParam<InkRow> {};

// Without colours: saturated halves solid by where they lie, other opaque ones faint.
TEST_P(TerminalTileInk, ShowsSolidAndFaintParts) {
    const InkRow& row = GetParam();
    EXPECT_EQ(Glyphs(TerminalTileCells(row.image, 1, 2, true, 0)), row.unicode);
    std::wstring ascii;
    for (const char* c = row.ascii; *c != '\0'; ++c)
        ascii += wchar_t(*c);
    EXPECT_EQ(Glyphs(TerminalTileCells(row.image, 1, 2, false, 256)), ascii);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TerminalTileInk,
    testing::Values(InkRow{"full", Column(kRed, kRed, kClear, kClear), L"\u2588 ", "# "},
                    InkRow{"upper", Column(kRed, kGrey, kClear, kRed), L"\u2580\u2584", "\"o"},
                    InkRow{"faint", Column(kGrey, kClear, kClear, kGrey), L"\u2591\u2591", ".."},
                    InkRow{"solid_over_faint", Column(kGrey, kRed, kRed, kGrey),
                           L"\u2584\u2580", "o\""}),
    [](const auto& row) { return std::string(row.param.name); });

// In colour: half blocks in the two halves' colours, the terminal's own where transparent.
TEST(TerminalTile, InColourEachCellIsAHalfBlockInTwoColours) {
    const DockTileImage image = Column(kRed, kGrey, kClear, kRed);
    EXPECT_EQ(TerminalTileCells(image, 1, 2, true, 256),
              (std::vector<TerminalTileCell>{{L'\u2580', 203, 251}, {L'\u2584', 203, -1}}));
    EXPECT_EQ(TerminalTileCells(image, 1, 2, true, 8),
              (std::vector<TerminalTileCell>{{L'\u2580', 1, 7}, {L'\u2584', 1, -1}}));
    EXPECT_EQ(TerminalTileCells(DockTileImage{}, 2, 1, true, 8),
              (std::vector<TerminalTileCell>{{}, {}}));
}

} // namespace
