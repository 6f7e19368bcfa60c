/*
 * Turns a Dock tile image into terminal cells, each showing two stacked samples of the image.
 * TerminalTileCells samples at twice the row count and pairs each sample with the one below it.
 * ColourCell draws a pair as a half block in terminal colours. Without colour, InkCell picks a
 * glyph from how saturated or opaque each half is.
 */
#include "platform/windowserver/TerminalTile.h"

#include "platform/windowserver/TileSampler.h"

namespace {

constexpr wchar_t kUpperHalf = L'\u2580';
constexpr wchar_t kLowerHalf = L'\u2584';
constexpr wchar_t kFullBlock = L'\u2588';
constexpr wchar_t kLightShade = L'\u2591';

// What a half cell shows without colours: a third of it is enough to count.
enum class Ink { None, Faint, Solid };

// Saturation is tested before alpha, so a half passing both thresholds is Solid; Faint needs only
// the alpha.
Ink InkOf(const TileSample& sample) {
    constexpr int kEnough = 85;
    if (sample.saturated >= kEnough) return Ink::Solid;
    return sample.alpha >= kEnough ? Ink::Faint : Ink::None;
}

// A negative TerminalColour result leaves that half in the terminal's own colour; with both
// negative the cell stays the default blank.
TerminalTileCell ColourCell(const TileSample& upper, const TileSample& lower, int colours) {
    const int top = TerminalColour(upper, colours);
    const int bottom = TerminalColour(lower, colours);
    if (top >= 0) return {kUpperHalf, top, bottom};
    if (bottom >= 0) return {kLowerHalf, bottom, -1};
    return {};
}

TerminalTileCell InkCell(const TileSample& upper, const TileSample& lower, bool unicode) {
    const Ink top = InkOf(upper);
    const Ink bottom = InkOf(lower);
    wchar_t glyph = L' ';
    if (top == Ink::Solid && bottom == Ink::Solid)
        glyph = unicode ? kFullBlock : L'#';
    else if (top == Ink::Solid)
        glyph = unicode ? kUpperHalf : L'"';
    else if (bottom == Ink::Solid)
        glyph = unicode ? kLowerHalf : L'o';
    else if (top == Ink::Faint || bottom == Ink::Faint)
        glyph = unicode ? kLightShade : L'.';
    return {glyph, -1, -1};
}

} // namespace

std::vector<TerminalTileCell> TerminalTileCells(const DockTileImage& inImage, int inColumns,
                                                int inRows, bool inUnicode, int inColours) {
    std::vector<TerminalTileCell> cells;
    if (inColumns <= 0 || inRows <= 0) return cells;
    // Sample rows 2*row and 2*row+1 make one cell: with 3 columns, the cell at row 1, column 2
    // takes samples 8 and 11.
    const std::vector<TileSample> samples = SampleTile(inImage, inColumns, 2 * inRows);
    // Half blocks need UTF-8, so colour is used only with inUnicode and at least 8 colours.
    const bool colour = inUnicode && inColours >= 8;
    for (int row = 0; row < inRows; ++row)
        for (int column = 0; column < inColumns; ++column) {
            const TileSample& upper = samples[std::size_t(2 * row * inColumns + column)];
            const TileSample& lower = samples[std::size_t((2 * row + 1) * inColumns + column)];
            cells.push_back(colour ? ColourCell(upper, lower, inColours)
                                   : InkCell(upper, lower, inUnicode));
        }
    return cells;
}
