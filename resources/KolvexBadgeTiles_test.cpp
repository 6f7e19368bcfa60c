// The six Dock badges as a terminal's tile shows them: in every kind of terminal, each badge
// looks different from the other five, so the tile alone tells the level while the window is
// hidden.

#include "platform/windowserver/TerminalTile.h"
#include "tools/resourcebuilder/PngImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kBadges[] = {"no-modem", "level-0", "level-1",
                                   "level-2",  "level-3", "level-4"};
// The tile's size on a terminal with room for it.
constexpr int kColumns = 4;
constexpr int kRows = 4;

DockTileImage Badge(const std::string& name) {
    const PngImage png = ReadPngImage(std::string(KOLVEX_BADGE_DIR "/") + name + ".png");
    return DockTileImage{png.width, png.height, png.rgba};
}

// The cells as text, a line a row, with each cell's colours where it has them.
std::string Picture(const std::vector<TerminalTileCell>& cells) {
    std::string picture;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const TerminalTileCell& cell = cells[i];
        picture += cell.glyph < 0x80 ? std::string(1, char(cell.glyph))
                                     : "U+" + std::to_string(int(cell.glyph));
        if (cell.foreground >= 0 || cell.background >= 0)
            picture += "(" + std::to_string(cell.foreground) + "/" +
                       std::to_string(cell.background) + ")";
        picture += (i + 1) % kColumns == 0 ? "\n" : " ";
    }
    return picture;
}

struct ModeRow {
    const char* name;
    bool unicode;
    int colours;
};

class BadgeTiles : public testing::TestWithParam<ModeRow> {};

TEST_P(BadgeTiles, AllSixDiffer) {
    const ModeRow& mode = GetParam();
    std::vector<std::vector<TerminalTileCell>> tiles;
    for (const char* badge : kBadges)
        tiles.push_back(
            TerminalTileCells(Badge(badge), kColumns, kRows, mode.unicode, mode.colours));
    for (std::size_t a = 0; a < tiles.size(); ++a)
        for (std::size_t b = a + 1; b < tiles.size(); ++b)
            EXPECT_NE(tiles[a], tiles[b]) << kBadges[a] << " and " << kBadges[b] << " both show\n"
                                          << Picture(tiles[a]);
}

INSTANTIATE_TEST_SUITE_P(Modes, BadgeTiles,
                         testing::Values(ModeRow{"colours_256", true, 256},
                                         ModeRow{"colours_8", true, 8},
                                         ModeRow{"unicode_without_colours", true, 0},
                                         ModeRow{"ascii", false, 0},
                                         ModeRow{"ascii_with_colours", false, 256}),
                         [](const auto& row) { return std::string(row.param.name); });

// Without colours the filled bars are solid and the empty ones a shade, each as tall as its
// bar to half a cell: "Fair" fills the first two.
TEST(BadgeTiles, WithoutColoursTheFilledBarsKeepTheirHeights) {
    const auto rows = [](bool unicode) {
        std::vector<std::wstring> lines(kRows);
        const std::vector<TerminalTileCell> cells =
            TerminalTileCells(Badge("level-2"), kColumns, kRows, unicode, 0);
        for (std::size_t i = 0; i < cells.size(); ++i)
            lines[i / kColumns] += cells[i].glyph;
        return lines;
    };
    EXPECT_EQ(rows(true), (std::vector<std::wstring>{L"   \u2591", L" \u2584\u2591\u2591",
                                                     L"\u2580\u2580\u2591\u2591",
                                                     L"\u2591\u2591\u2591\u2591"}));
    EXPECT_EQ(rows(false), (std::vector<std::wstring>{L"   .", L" o..", L"\"\"..", L"...."}));
}

} // namespace
