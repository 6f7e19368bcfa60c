#pragma once
// The Dock tile as a terminal shows it, cell by cell. Each cell stands for two blocks of the
// image, its upper and lower half, so a badge's bars keep their heights to half a cell.
// In colour (UTF-8 and 8 colours or more) a cell is a half block in the blocks' two colours.
// Without colours the saturated parts, which carry an icon's meaning (a badge's filled bars),
// are drawn solid by the halves they fill (full, upper or lower half block; "#", '"' or "o" in
// ASCII) and the other opaque parts as a light shade ("." in ASCII).

#include "platform/windowserver/DockTileImage.h"

#include <vector>

struct TerminalTileCell {
    wchar_t glyph = L' ';
    int foreground = -1; // a terminal colour; -1: the terminal's own
    int background = -1;

    bool operator==(const TerminalTileCell&) const = default;
};

// inColumns by inRows cells, rows top first, for a terminal that takes UTF-8 (inUnicode) and
// has inColours colours (fewer than 8: none).
std::vector<TerminalTileCell> TerminalTileCells(const DockTileImage& inImage, int inColumns,
                                                int inRows, bool inUnicode, int inColours);
