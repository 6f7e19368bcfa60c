/*
 * Draws a DisplayState on the curses screen and returns the click zones of what it drew.
 * TerminalPainter::Paint compares the state and view with those it painted last. When only pane
 * looks or the tile changed it paints just those cells; otherwise it clears the screen and paints
 * everything. A TerminalPaint draws the windows back to front, then the menu bar, the hint, the
 * status line with the tile, and any open menu. Tile cells and colour pairs stay cached in the
 * painter between paints.
 */
#include "platform/windowserver/TerminalPainter.h"

#include "platform/windowserver/TerminalTile.h"
#include "platform/windowserver/TextWrap.h"

#include <algorithm>
#include <curses.h>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Most important first: what fits of it shows.
constexpr std::string_view kKeyHelp[] = {"^C quit",     "r reopen", "F10 menus", "Tab next",
                                         "Space press", "1-9 tab",  "^W close"};
constexpr std::string_view kNoWindowHint =
    "No window open: press r or click the tile at the bottom left to reopen it";
constexpr UInt16 kCheckMark = 18;
constexpr char kAppleMark = 0x14; // the Apple menu's title

// A block of cells whose top and left are inclusive; Intersect can give one with top >= bottom or
// left >= right, which IsEmpty reports.
struct Cells {
    int top = 0;
    int left = 0;
    int bottom = 0; // exclusive
    int right = 0;  // exclusive

    Cells Intersect(const Cells& other) const {
        return {std::max(top, other.top), std::max(left, other.left),
                std::min(bottom, other.bottom), std::min(right, other.right)};
    }
    bool IsEmpty() const { return top >= bottom || left >= right; }
    bool Contains(int row, int column) const {
        return row >= top && row < bottom && column >= left && column < right;
    }
};

// ColumnOf and RowOf round down and are used for positions; ColumnsOf and RowsOf round up and are
// used for sizes, so a partial column or row still takes a cell.
int ColumnOf(int pixels) {
    return pixels / kPixelsPerColumn;
}
int RowOf(int pixels) {
    return pixels / kPixelsPerRow;
}
int ColumnsOf(int pixels) {
    return (pixels + kPixelsPerColumn - 1) / kPixelsPerColumn;
}
int RowsOf(int pixels) {
    return (pixels + kPixelsPerRow - 1) / kPixelsPerRow;
}

// Control characters (a line feed standing for an empty line, say) draw as blanks; other bytes
// outside ASCII as '?'.
char Printable(char c) {
    // Checked before the control test, since the mark is itself below 0x20.
    if (c == kAppleMark) return '@';
    if (UInt8(c) < 0x20 || c == 0x7f) return ' ';
    // The UInt8 cast sends bytes 0x80 and up to '?'; compared as a signed char they would pass the
    // test.
    return UInt8(c) <= 0x7e ? c : '?';
}

// A window's content, where its panes lie: the title bar below the menu bar and the border on
// the screen.
Cells ContentOf(const DisplayWindow& window) {
    Cells content{RowOf(window.frame.top), ColumnOf(window.frame.left), 0, 0};
    // Row 0 is the menu bar and row 1 the window's top border, so content starts no higher than
    // row 2, and column 0 holds the left border. A frame at top 0 has its content moved to row 2,
    // with its size kept.
    content.top = std::max(content.top, 2);
    content.left = std::max(content.left, 1);
    content.bottom = content.top + std::max(1, RowsOf(window.frame.bottom - window.frame.top));
    content.right = content.left + std::max(1, ColumnsOf(window.frame.right - window.frame.left));
    return content;
}

// The pane's frame is relative to the content. The far edges round up and stay at least one cell
// past the near ones, so a zero-size pane still has one cell.
Cells PaneCells(const Cells& content, const DisplayPane& pane) {
    return {content.top + RowOf(pane.frame.top), content.left + ColumnOf(pane.frame.left),
            content.top + std::max(RowOf(pane.frame.top) + 1, RowsOf(pane.frame.bottom)),
            content.left + std::max(ColumnOf(pane.frame.left) + 1, ColumnsOf(pane.frame.right))};
}

constexpr int kTileColumns = 4;
constexpr int kTileRows = 4;

// The Dock tile's cells: as tall as it can be without covering a window, and always on the
// status line.
Cells TileCellsOf(const DisplayState& state) {
    int top = LINES - kTileRows;
    for (const DisplayWindow& window : state.windows) {
        const Cells content = ContentOf(window);
        // The border lies one cell outside the content.
        if (content.left - 1 < 1 + kTileColumns && content.right + 1 > 1)
            top = std::max(top, content.bottom + 1);
    }
    // The min keeps at least the status line row, so the tile shrinks to one row rather than
    // vanishing.
    return {std::min(top, LINES - 1), 1, LINES, 1 + kTileColumns};
}

bool SameWindowFrame(const DisplayWindow& a, const DisplayWindow& b) {
    return a.windowID == b.windowID && a.title == b.title && a.frame == b.frame &&
           a.hasCloseBox == b.hasCloseBox && a.active == b.active && a.dialog == b.dialog &&
           a.panes.size() == b.panes.size();
}

// The cells of the panes whose look changed, and of the tile when it did, when nothing else
// changed; nothing when anything else did.
std::optional<std::vector<Cells>> ChangedCells(const DisplayState& before,
                                               const DisplayState& after) {
    // A change to the menus or to the number of windows returns nullopt, as does any change to a
    // window or pane frame below; Paint takes nullopt as a full repaint.
    if (before.menus != after.menus || before.windows.size() != after.windows.size())
        return std::nullopt;
    std::vector<Cells> changed;
    for (std::size_t w = 0; w < after.windows.size(); ++w) {
        const DisplayWindow& old = before.windows[w];
        const DisplayWindow& now = after.windows[w];
        if (!SameWindowFrame(old, now)) return std::nullopt;
        const Cells content = ContentOf(now);
        for (std::size_t p = 0; p < now.panes.size(); ++p) {
            if (old.panes[p].frame != now.panes[p].frame) return std::nullopt;
            if (SameLook(old.panes[p], now.panes[p])) continue;
            // The cells are clipped to the content, so a pane reaching outside its window adds
            // only its visible cells and one wholly outside adds nothing.
            const Cells cells = PaneCells(content, now.panes[p]).Intersect(content);
            if (!cells.IsEmpty()) changed.push_back(cells);
        }
    }
    // Compares the dockTile members themselves, not their pixels.
    if (before.dockTile != after.dockTile) changed.push_back(TileCellsOf(after));
    return changed;
}

} // namespace

// One painting: of the whole screen, or only of the cells given, where every element that
// covers them is drawn again in its order.
class TerminalPaint {
public:
    // A null cells list paints the whole screen. Otherwise only the listed cells are written,
    // though every element is still laid out and its zones recorded.
    TerminalPaint(TerminalPainter& owner, const TerminalView& view, const std::vector<Cells>* cells)
        : mOwner(owner), mView(view), mOnly(cells), mScreen{0, 0, LINES, COLS} {}

    std::vector<HitZone> TakeZones() {
        // Zones are recorded in drawing order; reversing puts those drawn last, which lie on top,
        // first.
        std::reverse(mZones.begin(), mZones.end());
        return std::move(mZones);
    }

    // Writes text from (row, column), cut to the clip; returns the column after it.
    int Put(int row, int column, std::string_view text, chtype attributes, const Cells& clip,
            const std::optional<ScreenEvent>& click = std::nullopt) {
        const Cells area = clip.Intersect(mScreen);
        const int start = std::max(column, area.left);
        const int end = std::min(column + int(text.size()), area.right);
        if (row >= area.top && row < area.bottom && start < end) {
            for (int c = start; c < end; ++c)
                Write(row, c, chtype(UInt8(Printable(text[std::size_t(c - column)]))) | attributes);
            // The zone covers only the visible part and ignores the painted-cells list, so a
            // partial paint still yields every zone.
            if (click) mZones.push_back({row, start, end - start, *click});
        }
        // The returned column ignores clipping, so text placed after a cut piece keeps its layout.
        return column + int(text.size());
    }

    void Fill(const Cells& cells, chtype ch) {
        const Cells area = cells.Intersect(mScreen);
        for (int row = area.top; row < area.bottom; ++row)
            for (int column = area.left; column < area.right; ++column)
                Write(row, column, ch);
    }

    // A box whose border lies on `outer`, its inside cleared.
    void Box(const Cells& outer, chtype attributes, const Cells& clip) {
        Fill(
            Cells{outer.top + 1, outer.left + 1, outer.bottom - 1, outer.right - 1}.Intersect(clip),
            ' ');
        const Cells area = clip.Intersect(mScreen);
        auto put = [&](int row, int column, chtype ch) {
            if (area.Contains(row, column)) Write(row, column, ch | attributes);
        };
        for (int column = outer.left + 1; column < outer.right - 1; ++column) {
            put(outer.top, column, ACS_HLINE);
            put(outer.bottom - 1, column, ACS_HLINE);
        }
        for (int row = outer.top + 1; row < outer.bottom - 1; ++row) {
            put(row, outer.left, ACS_VLINE);
            put(row, outer.right - 1, ACS_VLINE);
        }
        put(outer.top, outer.left, ACS_ULCORNER);
        put(outer.top, outer.right - 1, ACS_URCORNER);
        put(outer.bottom - 1, outer.left, ACS_LLCORNER);
        put(outer.bottom - 1, outer.right - 1, ACS_LRCORNER);
    }

    void Window(const DisplayWindow& window, bool front, FourCharCode focusPane) {
        const Cells content = ContentOf(window);
        const Cells outer{content.top - 1, content.left - 1, content.bottom + 1, content.right + 1};
        // The desk covers rows 1 to LINES - 2, so a window never covers the menu bar or the status
        // line.
        const Cells desk{1, 0, LINES - 1, COLS};
        const chtype frameAttributes = window.active ? A_NORMAL : A_DIM;
        Box(outer, frameAttributes, desk);

        const std::string title = " " + window.title + " ";
        // The title is centred on the top border but starts at least five cells from the corner,
        // clear of the close box at left + 1 to left + 3: a 30-cell border and " Log " give column
        // left + 12.
        const int titleColumn =
            outer.left + std::max(5, (outer.right - outer.left - int(title.size())) / 2);
        Put(outer.top, titleColumn, title, frameAttributes | A_BOLD,
            Cells{outer.top, outer.left + 1, outer.top + 1, outer.right - 1});
        if (window.hasCloseBox) {
            const ScreenEvent close{.kind = ScreenEvent::Kind::CloseBox,
                                    .windowID = window.windowID};
            Put(outer.top, outer.left + 1, "[x]", frameAttributes, desk, close);
        }

        for (const DisplayPane& pane : window.panes) {
            if (!pane.visible) continue;
            const Cells cells = PaneCells(content, pane);
            // Only the front window shows focus, and a focusPane of 0 focuses nothing.
            const bool focused = front && pane.paneID == focusPane && focusPane != 0;
            const chtype attributes =
                (pane.enabled ? A_NORMAL : A_DIM) | (focused ? A_REVERSE : A_NORMAL);
            PaneContent(window, pane, cells, cells.Intersect(content), attributes);
        }
    }

    void PaneContent(const DisplayWindow& window, const DisplayPane& pane, const Cells& paneCells,
                     const Cells& clip, chtype attributes) {
        // Buttons, bars and tabs start at the clipped pane's top left, so a pane cut by the
        // content edge keeps the start of its text; plain text uses the pane's own cells.
        const int row = clip.top;
        const int column = clip.left;
        std::optional<ScreenEvent> click;
        if (pane.enabled) {
            click = ScreenEvent{.kind = ScreenEvent::Kind::ClickPane,
                                .windowID = window.windowID,
                                .paneID = pane.paneID};
        }
        switch (pane.kind) {
        case DisplayPane::Kind::Button:
            // A value of 1 marks the button, giving "[*ON]" against "[ ON]".
            Put(row, column, (pane.value == 1 ? "[*" : "[ ") + pane.text + "]", attributes, clip,
                click);
            return;
        case DisplayPane::Kind::Bar:
            Put(row, column, BarText(pane, clip.right - clip.left), attributes, clip);
            return;
        case DisplayPane::Kind::Tabs:
            Tabs(window, pane, clip, attributes);
            return;
        case DisplayPane::Kind::Text:
        case DisplayPane::Kind::View:
        case DisplayPane::Kind::Picture:
        case DisplayPane::Kind::Other:
            Text(pane.text, paneCells, clip, attributes);
            return;
        }
    }

    // On one row the text is cut; a taller pane wraps it within its own width.
    void Text(const std::string& text, const Cells& pane, const Cells& clip, chtype attributes) {
        if (pane.bottom - pane.top <= 1) {
            Put(pane.top, pane.left, text, attributes, clip);
            return;
        }
        int row = pane.top;
        for (const std::string& line : WrapText(text, pane.right - pane.left)) {
            if (row >= pane.bottom) break;
            Put(row++, pane.left, line, attributes, clip);
        }
    }

    // The brackets and the label take their width first. With width 20, value 40 and range 0..100,
    // the label " 40" leaves 15 cells and 40 * 15 / 100 fills 6, giving "[######.........] 40".
    // With under one cell left, the result is just "40".
    static std::string BarText(const DisplayPane& pane, int width) {
        const std::string label = " " + std::to_string(pane.value);
        const int barWidth = width - 2 - int(label.size());
        if (barWidth < 1) return label.substr(1);
        int filled = 0;
        // An empty or inverted range fills nothing. The clamp keeps values outside the range
        // within the bar, and long long keeps part * barWidth from overflowing.
        if (pane.maxValue > pane.minValue) {
            const long long span = (long long)pane.maxValue - pane.minValue;
            const long long part = (long long)pane.value - pane.minValue;
            filled = int(std::clamp(part * barWidth / span, 0LL, (long long)barWidth));
        }
        return "[" + std::string(std::size_t(filled), '#') +
               std::string(std::size_t(barWidth - filled), '.') + "]" + label;
    }

    void Tabs(const DisplayWindow& window, const DisplayPane& pane, const Cells& clip,
              chtype attributes) {
        int column = clip.left;
        for (std::size_t i = 0; i < pane.tabTitles.size(); ++i) {
            // Tab values count from 1, so value 2 chooses the second title; it is drawn as
            // "[Setup]" in bold, while the others get a space on each side.
            const bool chosen = pane.value == SInt32(i + 1);
            const std::string piece =
                chosen ? "[" + pane.tabTitles[i] + "]" : " " + pane.tabTitles[i] + " ";
            std::optional<ScreenEvent> click;
            if (pane.enabled) {
                click = ScreenEvent{.kind = ScreenEvent::Kind::SelectValue,
                                    .windowID = window.windowID,
                                    .paneID = pane.paneID,
                                    .value = SInt32(i + 1)};
            }
            column = Put(clip.top, column, piece, attributes | (chosen ? A_BOLD : A_NORMAL), clip,
                         click);
        }
    }

    void MenuBar(const DisplayState& state, const TerminalView& view, std::vector<int>& columns) {
        const Cells bar{0, 0, 1, COLS};
        Fill(bar, ' ' | A_REVERSE);
        int column = 1;
        for (std::size_t i = 0; i < state.menus.size(); ++i) {
            const ScreenEvent open{.kind = ScreenEvent::Kind::MenuOpening, .index = int(i)};
            // Records each title's start column, which Paint hands to OpenMenu to place its box.
            columns.push_back(column);
            // The bar is reversed, and the open menu's title alone is drawn normal so it stands
            // out.
            const chtype attributes = view.openMenu == int(i) ? A_NORMAL : A_REVERSE;
            // One blank cell follows each title: " File " drawn from column 1 ends at 7, so the
            // next title starts at 8.
            column = Put(0, column, " " + state.menus[i].title + " ", attributes, bar, open) + 1;
        }
    }

    void OpenMenu(const DisplayMenu& menu, int column, int highlighted) {
        std::size_t textWidth = 0;
        for (const DisplayMenuItem& item : menu.items)
            textWidth = std::max(textWidth, item.text.size() + (item.keyEquivalent ? 4 : 0));
        const int width = int(textWidth) + 4; // border, mark, space ... space, border
        // The box starts on row 1 under the bar and is two rows taller than its items; its inside
        // is width - 1 cells, the length of each line. Items "Quit" with key Q and "About" give a
        // text width of 8 and a width of 12, so each line is 11 cells: the mark at 0, "Quit" from
        // 2, "^Q" at 8 and 9.
        const Cells outer{1, column, 1 + int(menu.items.size()) + 2, column + width + 1};
        Box(outer, A_NORMAL, mScreen);
        for (std::size_t i = 0; i < menu.items.size(); ++i) {
            const DisplayMenuItem& item = menu.items[i];
            const int row = outer.top + 1 + int(i);
            const Cells inside{row, outer.left + 1, row + 1, outer.right - 1};
            if (item.separator) {
                for (int c = inside.left; c < inside.right; ++c)
                    Write(row, c, ACS_HLINE);
                continue;
            }
            // Where the terminal cannot dim, a disabled item is shown in parentheses.
            const bool bracketed = !item.enabled && !mView.dims;
            std::string line(std::size_t(width - 1), ' ');
            line[0] = MarkCharacter(item.mark);
            const std::string text = bracketed ? "(" + item.text + ")" : item.text;
            // The opening parenthesis takes position 1, so the item's own text still starts at 2.
            line.replace(bracketed ? 1 : 2, text.size(), text);
            if (item.keyEquivalent)
                line.replace(line.size() - 3, 2, std::string{'^', item.keyEquivalent});
            const chtype attributes =
                (item.enabled ? A_NORMAL : A_DIM) | (int(i) == highlighted ? A_REVERSE : A_NORMAL);
            std::optional<ScreenEvent> choose;
            if (item.enabled) {
                choose = ScreenEvent{.kind = ScreenEvent::Kind::Command, .command = item.command};
            }
            Put(row, inside.left, line, attributes, inside, choose);
        }
    }

    static char MarkCharacter(UInt16 mark) {
        if (mark == 0) return ' ';
        // Printable ASCII marks show as themselves; kCheckMark and every other value show as '*'.
        if (mark != kCheckMark && mark >= 0x21 && mark <= 0x7e) return char(mark);
        return '*';
    }

    // The Dock tile in the bottom left corner, standing on the status line; after it, as much
    // of the key help as fits. A click on the tile reopens, as on a Dock.
    void StatusLine(const DisplayState& state) {
        const Cells line{LINES - 1, 0, LINES, COLS};
        // The whole bottom row is reversed before the tile and the help draw over it.
        Fill(line, ' ' | A_REVERSE);
        const Cells tileCells = TileCellsOf(state);
        Tile(state, tileCells);
        const ScreenEvent reopen{.kind = ScreenEvent::Kind::Reopen};
        // The tile is drawn with its own calls rather than Put, so its zones are added here, row
        // by row.
        for (int row = tileCells.top; row < tileCells.bottom; ++row)
            Zone(row, tileCells.left, kTileColumns, reopen);

        // The help starts two cells past the tile and grows item by item, in kKeyHelp order, while
        // it ends before the last column. The first item that does not fit ends the list, even if
        // a later one would fit.
        const int start = tileCells.right + 2;
        std::string help;
        for (const std::string_view item : kKeyHelp) {
            const std::string longer =
                help.empty() ? std::string(item) : help + "  " + std::string(item);
            if (start + int(longer.size()) > COLS - 1) break;
            help = longer;
        }
        Put(LINES - 1, start, help, A_REVERSE, line);
    }

    // A hint in the middle of the empty desk, wrapped to its width, above the tile.
    void NoWindowHint(const DisplayState& state) {
        const int bottom = TileCellsOf(state).top;
        const std::vector<std::string> lines = WrapText(kNoWindowHint, COLS);
        const int count = int(lines.size());
        // The hint is centred vertically but lifted so its last line ends above the tile, and it
        // never starts above row 1.
        int row = std::max(1, std::min((LINES - count) / 2, bottom - count));
        for (const std::string& text : lines) {
            const int column = std::max(0, (COLS - int(text.size())) / 2);
            Put(row++, column, text, A_BOLD, Cells{1, 0, bottom, COLS});
        }
    }

private:
    void Zone(int row, int column, int width, const ScreenEvent& event) {
        const Cells area = Cells{row, column, row + 1, column + width}.Intersect(mScreen);
        if (area.top < area.bottom && area.left < area.right)
            mZones.push_back({area.top, area.left, area.right - area.left, event});
    }

    void Tile(const DisplayState& state, const Cells& cells) {
        const int columns = cells.right - cells.left;
        const int rows = cells.bottom - cells.top;
        // A row-major vector of columns by rows cells. The reference points into the painter's
        // cache and is used before any other TileCells call.
        const std::vector<TerminalTileCell>& tile = mOwner.TileCells(state, columns, rows, mView);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const int y = cells.top + row;
                const int x = cells.left + column;
                if (!Writable(y, x)) continue;
                const TerminalTileCell& cell = tile[std::size_t(row * columns + column)];
                if (!mView.unicode) {
                    mvaddch(y, x, chtype(UInt8(cell.glyph)));
                    continue;
                }
                const wchar_t glyph[] = {cell.glyph, L'\0'};
                cchar_t drawn{};
                // Each cell's colours go through PairFor, which may give pair 0.
                setcchar(&drawn, glyph, A_NORMAL, mOwner.PairFor(cell.foreground, cell.background),
                         nullptr);
                mvadd_wch(y, x, &drawn);
            }
    }

    // Whether a cell is on the screen and among those painted.
    bool Writable(int row, int column) const {
        if (!mScreen.Contains(row, column)) return false;
        // A partial paint writes a cell only if some listed block contains it.
        return mOnly == nullptr ||
               std::any_of(mOnly->begin(), mOnly->end(),
                           [&](const Cells& cells) { return cells.Contains(row, column); });
    }

    void Write(int row, int column, chtype ch) {
        if (Writable(row, column)) mvaddch(row, column, ch);
    }

    TerminalPainter& mOwner;
    const TerminalView& mView;
    const std::vector<Cells>* mOnly; // null: the whole screen
    Cells mScreen;
    std::vector<HitZone> mZones;
};

std::vector<HitZone> TerminalPainter::Paint(const DisplayState& state, const TerminalView& view) {
    std::optional<std::vector<Cells>> changed;
    // Only a repaint on the same terminal size and with the same view can be partial.
    if (mPainted && mLines == LINES && mColumns == COLS && view == mView)
        changed = ChangedCells(mState, state);
    // Nothing visible changed: the screen stays as it is and the zones of the last paint are
    // returned.
    if (changed && changed->empty()) return mZones;
    // Changed cells lie inside a window, which clears them before its panes draw.
    if (!changed) werase(stdscr);
    TerminalPaint paint(*this, view, changed ? &*changed : nullptr);
    // Windows are drawn from the last to the first, so the front window, index 0, is drawn last
    // and lies on top.
    for (std::size_t i = state.windows.size(); i-- > 0;)
        paint.Window(state.windows[i], i == 0, view.focusPane);
    std::vector<int> titleColumns;
    paint.MenuBar(state, view, titleColumns);
    if (state.windows.empty()) paint.NoWindowHint(state);
    paint.StatusLine(state);
    // The open menu draws last, over the windows and the status line. titleColumns has one entry
    // per menu, so a valid index always finds its column.
    if (view.openMenu >= 0 && std::size_t(view.openMenu) < state.menus.size())
        paint.OpenMenu(state.menus[std::size_t(view.openMenu)],
                       titleColumns[std::size_t(view.openMenu)], view.menuItem);
    mZones = paint.TakeZones();
    mPainted = true;
    mState = state;
    mView = view;
    mLines = LINES;
    mColumns = COLS;
    return mZones;
}

// The cells of the last few tiles: a badge shows a few in turn.
const std::vector<TerminalTileCell>& TerminalPainter::TileCells(const DisplayState& state,
                                                                int columns, int rows,
                                                                const TerminalView& view) {
    // Holds up to eight tiles, keyed by image, size, Unicode and colours.
    constexpr std::size_t kKnownTiles = 8;
    const auto known = std::find_if(mKnownTiles.begin(), mKnownTiles.end(), [&](const auto& tile) {
        return tile.image == state.dockTile && tile.columns == columns && tile.rows == rows &&
               tile.unicode == view.unicode && tile.colours == view.tileColours;
    });
    if (known != mKnownTiles.end()) return known->cells;
    // When the cache is full, the oldest entry, at the front, gives way.
    if (mKnownTiles.size() == kKnownTiles) mKnownTiles.erase(mKnownTiles.begin());
    mKnownTiles.push_back(
        {state.dockTile, columns, rows, view.unicode, view.tileColours,
         TerminalTileCells(state.Tile(), columns, rows, view.unicode, view.tileColours)});
    // The reference stays valid until the next miss changes the cache.
    return mKnownTiles.back().cells;
}

// Pairs from 1 up, one for each pair of colours the tile has shown; they are never made again,
// so cells painted before keep theirs.
short TerminalPainter::PairFor(int foreground, int background) {
    // When both colours are negative, pair 0, the terminal's default pair, is used.
    if (foreground < 0 && background < 0) return 0;
    // A new pair is made only while its number stays below COLOR_PAIRS: with COLOR_PAIRS 8, pairs
    // 1 to 7 are made and an eighth new combination gets 0.
    if (!mPairs.contains({foreground, background}) && int(mPairs.size()) + 1 >= COLOR_PAIRS)
        return 0;
    const auto [at, added] = mPairs.try_emplace({foreground, background}, short(mPairs.size() + 1));
    // init_pair runs only for a new pair, so a number never changes its colours.
    if (added) init_pair(at->second, short(foreground), short(background));
    return at->second;
}
