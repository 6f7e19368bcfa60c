#pragma once
// Draws a DisplayState onto the current curses screen (stdscr), without refreshing it:
// the menu bar on the top row, the windows back to front, the open menu, and a status line
// on the bottom row: the Dock tile (4 by 4 cells in the corner, standing on the line, and only
// as tall as it can be without covering a window), then the key help, the most important keys
// first. While no window is shown, a hint on the desk, wrapped to its width, says how to get
// one back.
// Pane and window frames map to cells at 8 pixels a column and 16 pixels a row; a pane draws
// within its own frame, and a text taller than one row wraps within it. A window's border lies
// one cell outside its content.
// Buttons show as "[*Title]" when their value is 1 and "[ Title]" otherwise; the chosen
// title of a selector is in brackets; bars as "[####......] 40"; disabled panes are dim and
// the focused pane is in reverse video. Disabled menu items are dim, or in parentheses where the
// terminal cannot dim. Text outside printable ASCII shows as '?'.
// The tile shows as TerminalTile.h draws it.

#include "platform/windowserver/DisplayList.h"
#include "platform/windowserver/ScreenEvent.h"
#include "platform/windowserver/TerminalTile.h"
#include "platform/windowserver/TerminalView.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

// A place on the screen that reports `event` when clicked.
struct HitZone {
    int row = 0;
    int column = 0;
    int width = 0;
    ScreenEvent event;
};

inline constexpr int kPixelsPerColumn = 8;
inline constexpr int kPixelsPerRow = 16;

class TerminalPainter {
public:
    // Paints the state and returns the zones that a click can hit, the topmost first. Once
    // painted, only the panes whose look changed and the tile are painted again while
    // everything else is as it was (the screen's size, the view, the menus, the windows and
    // their panes' frames); any other change paints the whole screen.
    std::vector<HitZone> Paint(const DisplayState& state, const TerminalView& view);
    // The screen must be painted whole next time: it was resized or cleared.
    void PaintWholeNextTime() { mPainted = false; }

private:
    friend class TerminalPaint;

    // The tile's cells, made once for an image and size.
    const std::vector<TerminalTileCell>& TileCells(const DisplayState& state, int columns, int rows,
                                                   const TerminalView& view);
    // The colour pair of two colours, made once; 0 (the terminal's own) once pairs run out.
    short PairFor(int foreground, int background);

    bool mPainted = false;
    DisplayState mState; // as last painted
    TerminalView mView;
    int mLines = 0;
    int mColumns = 0;
    std::vector<HitZone> mZones;
    struct KnownTile {
        std::shared_ptr<const DockTileImage> image; // never changed, so known by its pointer
        int columns;
        int rows;
        bool unicode;
        int colours;
        std::vector<TerminalTileCell> cells;
    };
    std::vector<KnownTile> mKnownTiles;
    std::map<std::pair<int, int>, short> mPairs;
};
