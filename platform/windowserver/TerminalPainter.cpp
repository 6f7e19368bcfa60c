#include "platform/windowserver/TerminalPainter.h"

#include "platform/windowserver/TextWrap.h"
#include "platform/windowserver/TileSampler.h"

#include <algorithm>
#include <curses.h>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Most important first: what fits of it shows.
constexpr std::string_view kKeyHelp[] = {"^C quit",     "r reopen", "F10 menus", "Tab next",
                                         "Space press", "1-9 tab",  "^W close"};
constexpr std::string_view kNoWindowHint =
    "No window open: press r or click the tile at the bottom left to reopen it";
constexpr wchar_t kUpperHalf[] = L"\u2580";
constexpr wchar_t kLowerHalf[] = L"\u2584";
constexpr std::wstring_view kShades = L" \u2591\u2592\u2593\u2588";
constexpr std::string_view kAsciiShades = " .:+#";
static_assert(kShades.size() == kAsciiShades.size());
constexpr UInt16 kCheckMark = 18;
constexpr char kAppleMark = 0x14; // the Apple menu's title

struct Cells {
    int top = 0;
    int left = 0;
    int bottom = 0; // exclusive
    int right = 0;  // exclusive

    Cells Intersect(const Cells& other) const {
        return {std::max(top, other.top), std::max(left, other.left),
                std::min(bottom, other.bottom), std::min(right, other.right)};
    }
};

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
    if (c == kAppleMark) return '@';
    if (UInt8(c) < 0x20 || c == 0x7f) return ' ';
    return UInt8(c) <= 0x7e ? c : '?';
}

class Painter {
public:
    explicit Painter(const TerminalView& view) : mView(view), mScreen{0, 0, LINES, COLS} {}

    std::vector<HitZone> TakeZones() {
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
                mvaddch(row, c,
                        chtype(UInt8(Printable(text[std::size_t(c - column)]))) | attributes);
            if (click) mZones.push_back({row, start, end - start, *click});
        }
        return column + int(text.size());
    }

    void Fill(const Cells& cells, chtype ch) {
        const Cells area = cells.Intersect(mScreen);
        for (int row = area.top; row < area.bottom; ++row)
            for (int column = area.left; column < area.right; ++column)
                mvaddch(row, column, ch);
    }

    // A box whose border lies on `outer`, its inside cleared.
    void Box(const Cells& outer, chtype attributes, const Cells& clip) {
        Fill(
            Cells{outer.top + 1, outer.left + 1, outer.bottom - 1, outer.right - 1}.Intersect(clip),
            ' ');
        const Cells area = clip.Intersect(mScreen);
        auto put = [&](int row, int column, chtype ch) {
            if (row >= area.top && row < area.bottom && column >= area.left && column < area.right)
                mvaddch(row, column, ch | attributes);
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
        Cells content{RowOf(window.frame.top), ColumnOf(window.frame.left), 0, 0};
        // Keep the title bar below the menu bar and the border on the screen.
        content.top = std::max(content.top, 2);
        content.left = std::max(content.left, 1);
        content.bottom = content.top + std::max(1, RowsOf(window.frame.bottom - window.frame.top));
        content.right =
            content.left + std::max(1, ColumnsOf(window.frame.right - window.frame.left));
        const Cells outer{content.top - 1, content.left - 1, content.bottom + 1, content.right + 1};
        const Cells desk{1, 0, LINES - 1, COLS};
        const chtype frameAttributes = window.active ? A_NORMAL : A_DIM;
        Box(outer, frameAttributes, desk);

        const std::string title = " " + window.title + " ";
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
            const Cells cells{
                content.top + RowOf(pane.frame.top), content.left + ColumnOf(pane.frame.left),
                content.top + std::max(RowOf(pane.frame.top) + 1, RowsOf(pane.frame.bottom)),
                content.left +
                    std::max(ColumnOf(pane.frame.left) + 1, ColumnsOf(pane.frame.right))};
            const bool focused = front && pane.paneID == focusPane && focusPane != 0;
            const chtype attributes =
                (pane.enabled ? A_NORMAL : A_DIM) | (focused ? A_REVERSE : A_NORMAL);
            PaneContent(window, pane, cells, cells.Intersect(content), attributes);
        }
    }

    void PaneContent(const DisplayWindow& window, const DisplayPane& pane, const Cells& paneCells,
                     const Cells& clip, chtype attributes) {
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

    static std::string BarText(const DisplayPane& pane, int width) {
        const std::string label = " " + std::to_string(pane.value);
        const int barWidth = width - 2 - int(label.size());
        if (barWidth < 1) return label.substr(1);
        int filled = 0;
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
            columns.push_back(column);
            const chtype attributes = view.openMenu == int(i) ? A_NORMAL : A_REVERSE;
            column = Put(0, column, " " + state.menus[i].title + " ", attributes, bar, open) + 1;
        }
    }

    void OpenMenu(const DisplayMenu& menu, int column, int highlighted) {
        std::size_t textWidth = 0;
        for (const DisplayMenuItem& item : menu.items)
            textWidth = std::max(textWidth, item.text.size() + (item.keyEquivalent ? 4 : 0));
        const int width = int(textWidth) + 4; // border, mark, space ... space, border
        const Cells outer{1, column, 1 + int(menu.items.size()) + 2, column + width + 1};
        Box(outer, A_NORMAL, mScreen);
        for (std::size_t i = 0; i < menu.items.size(); ++i) {
            const DisplayMenuItem& item = menu.items[i];
            const int row = outer.top + 1 + int(i);
            const Cells inside{row, outer.left + 1, row + 1, outer.right - 1};
            if (item.separator) {
                for (int c = inside.left; c < inside.right; ++c)
                    if (row < LINES && c < COLS) mvaddch(row, c, ACS_HLINE);
                continue;
            }
            std::string line(std::size_t(width - 1), ' ');
            line[0] = MarkCharacter(item.mark);
            line.replace(2, item.text.size(), item.text);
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
        if (mark != kCheckMark && mark >= 0x21 && mark <= 0x7e) return char(mark);
        return '*';
    }

    // The Dock tile in the bottom left corner, standing on the status line; after it, as much
    // of the key help as fits. A click on the tile reopens, as on a Dock.
    void StatusLine(const DockTileImage& tile) {
        const Cells line{LINES - 1, 0, LINES, COLS};
        Fill(line, ' ' | A_REVERSE);
        const Cells tileCells{LINES - kTileRows, 1, LINES, 1 + kTileColumns};
        Tile(tile, tileCells);
        const ScreenEvent reopen{.kind = ScreenEvent::Kind::Reopen};
        for (int row = tileCells.top; row < tileCells.bottom; ++row)
            Zone(row, tileCells.left, kTileColumns, reopen);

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

    // A hint in the middle of the empty desk.
    void NoWindowHint() {
        const int row = std::max(1, (LINES - 1) / 2);
        const int column = std::max(0, (COLS - int(kNoWindowHint.size())) / 2);
        Put(row, column, kNoWindowHint, A_BOLD, Cells{1, 0, LINES - kTileRows, COLS});
    }

private:
    static constexpr int kTileColumns = 4;
    static constexpr int kTileRows = 2;

    void Zone(int row, int column, int width, const ScreenEvent& event) {
        const Cells area = Cells{row, column, row + 1, column + width}.Intersect(mScreen);
        if (area.top < area.bottom && area.left < area.right)
            mZones.push_back({area.top, area.left, area.right - area.left, event});
    }

    // Two pixels a cell in colour (upper and lower half blocks), else one shade a cell.
    void Tile(const DockTileImage& image, const Cells& cells) {
        const int columns = cells.right - cells.left;
        const int rows = cells.bottom - cells.top;
        const bool colour = mView.unicode && mView.tileColours >= 8;
        const std::vector<TileSample> samples =
            SampleTile(image, columns, colour ? 2 * rows : rows);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                const int y = cells.top + row;
                const int x = cells.left + column;
                if (y < 0 || y >= LINES || x >= COLS) continue;
                if (colour) {
                    const auto at = [&](int pixelRow) {
                        return samples[std::size_t(pixelRow * columns + column)];
                    };
                    HalfBlocks(y, x, TerminalColour(at(2 * row), mView.tileColours),
                               TerminalColour(at(2 * row + 1), mView.tileColours));
                } else {
                    const TileSample& sample = samples[std::size_t(row * columns + column)];
                    Shade(y, x, ShadeLevel(sample, int(kShades.size())));
                }
            }
    }

    void HalfBlocks(int row, int column, int top, int bottom) {
        const wchar_t* glyph = L" ";
        int foreground = -1;
        if (top >= 0) {
            glyph = kUpperHalf;
            foreground = top;
        } else if (bottom >= 0) {
            glyph = kLowerHalf;
            foreground = bottom;
            bottom = -1;
        }
        cchar_t cell{};
        setcchar(&cell, glyph, A_NORMAL, PairFor(foreground, bottom), nullptr);
        mvadd_wch(row, column, &cell);
    }

    void Shade(int row, int column, int level) {
        if (!mView.unicode) {
            mvaddch(row, column, chtype(UInt8(kAsciiShades[std::size_t(level)])));
            return;
        }
        const wchar_t glyph[] = {kShades[std::size_t(level)], L'\0'};
        cchar_t cell{};
        setcchar(&cell, glyph, A_NORMAL, 0, nullptr);
        mvadd_wch(row, column, &cell);
    }

    // Colour pairs from 1 up, one for each pair of colours this drawing uses; the terminal's
    // own colours once the pairs run out.
    short PairFor(int foreground, int background) {
        if (foreground < 0 && background < 0) return 0;
        if (!mPairs.contains({foreground, background}) && int(mPairs.size()) + 1 >= COLOR_PAIRS)
            return 0;
        const auto [at, added] =
            mPairs.try_emplace({foreground, background}, short(mPairs.size() + 1));
        if (added) init_pair(at->second, short(foreground), short(background));
        return at->second;
    }

    const TerminalView& mView;
    Cells mScreen;
    std::vector<HitZone> mZones;
    std::map<std::pair<int, int>, short> mPairs;
};

} // namespace

std::vector<HitZone> PaintScreen(const DisplayState& state, const TerminalView& view) {
    Painter painter(view);
    for (std::size_t i = state.windows.size(); i-- > 0;)
        painter.Window(state.windows[i], i == 0, view.focusPane);
    std::vector<int> titleColumns;
    painter.MenuBar(state, view, titleColumns);
    if (state.windows.empty()) painter.NoWindowHint();
    painter.StatusLine(state.dockTileImage);
    if (view.openMenu >= 0 && std::size_t(view.openMenu) < state.menus.size())
        painter.OpenMenu(state.menus[std::size_t(view.openMenu)],
                         titleColumns[std::size_t(view.openMenu)], view.menuItem);
    return painter.TakeZones();
}
