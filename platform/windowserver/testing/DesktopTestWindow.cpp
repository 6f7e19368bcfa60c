/*
 * Builds display-list windows and menus for the painter's tests. Cells turns grid cells into pixel
 * rects, 8 pixels a column and 16 a row, in the order top, left, bottom, right. Pane packs a kind,
 * four-character ID, frame and text into a DisplayPane. Frame lays out the window that
 * LinkInfoPanel and SetupPanel share, with the tab selector and a view under it, and each panel
 * then appends its own panes in order. Find scans the panes in that order, so a test can read or
 * change the first pane with a given ID.
 */
#include "platform/windowserver/testing/DesktopTestWindow.h"

#include <stdexcept>
#include <utility>

namespace DesktopTestWindow {
namespace {

using Kind = DisplayPane::Kind;

// The window's grid: 72 columns by 12 rows, so 576 by 192 pixels.
constexpr int kColumns = 72;
constexpr int kRows = 12;

// Copies the first four characters into a NUL-terminated array for FourCC, so `id` must hold at
// least four characters.
FourCharCode Code(const char* id) {
    return FourCC({id[0], id[1], id[2], id[3], '\0'});
}

DisplayWindow Frame(SInt32 chosen) {
    DisplayWindow window;
    window.windowID = kWindowID;
    window.title = "Kolvex_Modem UTL";
    // The frame is top 60, left 40, bottom 60 + 12 * 16 = 252 and right 40 + 72 * 8 = 616, the
    // same top, left, bottom, right order that Cells uses.
    window.frame = {60, 40, SInt16(60 + kRows * 16), SInt16(40 + kColumns * 8)};
    window.hasCloseBox = true;
    window.active = true;
    DisplayPane tabs = Pane(Kind::Tabs, "SMPT", Cells(0, 0, kColumns));
    tabs.tabTitles = {"Link Info", "Setup", "About"};
    // The range 1 to 3 gives one value for each tab title, and `chosen` selects the tab that is
    // shown as on.
    tabs.value = chosen;
    tabs.minValue = 1;
    tabs.maxValue = 3;
    window.panes.push_back(tabs);
    // The view fills rows 1 to 11 under the selector row, across the full width.
    window.panes.push_back(Pane(Kind::View, "PHST", Cells(0, 1, kColumns, kRows - 1)));
    return window;
}

// Puts the caption in columns 1 to 26 and the value in columns 29 to 45. An empty ID leaves the
// pane's ID at 0.
void Line(DisplayWindow& window, int row, const char* captionID, std::string caption,
          const char* valueID, std::string value) {
    window.panes.push_back(Pane(Kind::Text, captionID, Cells(1, row, 26), std::move(caption)));
    window.panes.push_back(Pane(Kind::Text, valueID, Cells(29, row, 17), std::move(value)));
}

} // namespace

// Example: Cells(29, 2, 17) gives {32, 232, 48, 368}.
Rect Cells(int column, int row, int columns, int rows) {
    return {SInt16(row * 16), SInt16(column * 8), SInt16((row + rows) * 16),
            SInt16((column + columns) * 8)};
}

DisplayPane Pane(DisplayPane::Kind kind, const char* id, Rect frame, std::string text) {
    DisplayPane pane;
    pane.kind = kind;
    // An empty ID becomes 0 rather than being read as four characters.
    pane.paneID = id[0] ? Code(id) : 0;
    pane.frame = frame;
    pane.text = std::move(text);
    return pane;
}

DisplayWindow LinkInfoPanel(SInt32 chosen, SInt32 signal) {
    DisplayWindow window = Frame(chosen);
    // This second full-panel view has the same frame as "PHST", and the panel's rows are laid out
    // inside it.
    window.panes.push_back(Pane(Kind::View, "LNKP", Cells(0, 1, kColumns, kRows - 1)));
    Line(window, 2, "", "Terminal ID", "UTID", "0A1B2C3D4E5F");
    Line(window, 3, "", "Link status", "LIST", "Connect");
    Line(window, 5, "STS1", "Signal strength", "STS2", "Excellent 86%");
    DisplayPane bar = Pane(Kind::Bar, "STS3", Cells(47, 5, 22));
    // Only the bar takes `signal`, against maxValue 100. The "STS2" text is fixed.
    bar.value = signal;
    bar.maxValue = 100;
    window.panes.push_back(bar);
    Line(window, 6, "STL1", "Link speed", "STL2", "DOWN: 3072 kbit/s");
    window.panes.push_back(Pane(Kind::Text, "STL3", Cells(47, 6, 17), "UP: 1024 kbit/s"));
    Line(window, 7, "STF1", "Frame error rate", "STF2", "0.02 %");
    // The picture covers columns 64 to 69 and rows 8 to 10, inside the 72-column grid.
    window.panes.push_back(Pane(Kind::Picture, "PICT", Cells(64, 8, 6, 3)));
    window.panes.push_back(Pane(Kind::Text, "NOTE", Cells(1, 9, 26, 2),
                                "Values are read from the modem once a second."));
    return window;
}

DisplayWindow SetupPanel() {
    // Tab 2 is on.
    DisplayWindow window = Frame(2);
    window.panes.push_back(Pane(Kind::View, "BUTP", Cells(0, 1, kColumns, kRows - 1)));
    window.panes.push_back(Pane(Kind::Text, "", Cells(1, 2, 28), "Show on the Link Info panel:"));
    const char* const items[] = {"Signal strength", "Link speed", "Frame error rate",
                                 "Current data rate", "Total bytes"};
    // Items 1 to 5 go on rows 3 to 7, with button IDs "ONB1" to "ONB5" and "OFF1" to "OFF5" built
    // from the item's digit.
    for (int item = 1; item <= 5; ++item) {
        const char digit = char('0' + item);
        const char on[5] = {'O', 'N', 'B', digit, 0};
        const char off[5] = {'O', 'F', 'F', digit, 0};
        window.panes.push_back(Pane(Kind::Text, "", Cells(3, item + 2, 24), items[item - 1]));
        // In each pair exactly one button gets value 1: OFF for item 2 ("Link speed") and ON for
        // the other four.
        DisplayPane onButton = Pane(Kind::Button, on, Cells(29, item + 2, 5), "ON");
        DisplayPane offButton = Pane(Kind::Button, off, Cells(36, item + 2, 6), "OFF");
        (item == 2 ? offButton : onButton).value = 1;
        window.panes.push_back(onButton);
        window.panes.push_back(offButton);
    }
    // Apply and Reset go on row 9, below the last item row, which is row 7.
    window.panes.push_back(Pane(Kind::Button, "APPL", Cells(29, 9, 8), "Apply"));
    window.panes.push_back(Pane(Kind::Button, "RESE", Cells(39, 9, 8), "Reset"));
    return window;
}

std::vector<DisplayMenu> Menus() {
    // The last field is false for ordinary items. Only `separator` sets it true, and `separator`
    // is also disabled and has no text.
    const auto item = [](const char* text, SInt32 command, char key, bool enabled = true,
                         UInt16 mark = 0) {
        return DisplayMenuItem{text, command, key, enabled, mark, false};
    };
    const DisplayMenuItem separator{"", 0, 0, false, 0, true};
    // The first two menus use small numeric commands, and the rest use four-character codes cast
    // to SInt32. "Signal Strength" and "Frame Error Rate" carry mark 18, and "Frame Error Rate" is
    // disabled.
    return {
        {"\x14", {item("About Kolvex_Modem UTL...", 1, 0)}},
        {"File", {item("Close", 4, 'W'), separator, item("Quit", 10, 'Q')}},
        {"Display",
         {item("Signal Strength", SInt32(Code("MUSS")), 'S', true, 18),
          item("Link Speed", SInt32(Code("MULS")), 'L'),
          item("Frame Error Rate", SInt32(Code("MUFR")), 'F', false, 18), separator,
          item("Show All", SInt32(Code("DION")), 'A'),
          item("Hide All", SInt32(Code("DIOF")), 'N')}},
        {"Help", {item("Kolvex_Modem UTL Help", SInt32(Code("HELP")), 'G')}},
    };
}

// A linear scan, so when IDs repeat the earliest pane appended wins. The exception message names
// the missing ID.
const DisplayPane& Find(const DisplayWindow& window, const char* id) {
    for (const DisplayPane& pane : window.panes)
        if (pane.paneID == Code(id)) return pane;
    throw std::invalid_argument(std::string("no pane ") + id);
}

DisplayPane& Find(DisplayWindow& window, const char* id) {
    // Reuses the const search. The pane belongs to the caller's non-const window, so the result
    // can be changed through.
    return const_cast<DisplayPane&>(Find(std::as_const(window), id));
}

} // namespace DesktopTestWindow
