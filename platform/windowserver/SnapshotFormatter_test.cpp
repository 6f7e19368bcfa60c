/*
 * Checks FormatSnapshot on one sample state: a front window with a quoted title, a close box and
 * panes of every kind at depths 0 to 2, a second window behind it, and a one-pixel Dock tile.
 */
#include "platform/windowserver/SnapshotFormatter.h"

#include <gtest/gtest.h>

namespace {

// Builds a pane with the given kind, class and depth, its ID made from the first four characters
// of id; the other fields keep their defaults.
DisplayPane Pane(DisplayPane::Kind kind, const char* id, const char* className, int depth) {
    DisplayPane pane;
    pane.kind = kind;
    pane.paneID = FourCC({id[0], id[1], id[2], id[3], '\0'});
    pane.className = className;
    pane.depth = depth;
    return pane;
}

DisplayState SampleState() {
    DisplayWindow window;
    window.windowID = 3;
    window.title = "Kolvex \"Test\"";
    window.hasCloseBox = true;

    DisplayPane tabs = Pane(DisplayPane::Kind::Tabs, "SMPT", "LTabsControl", 0);
    tabs.value = 2;
    tabs.minValue = 1;
    tabs.maxValue = 3;
    tabs.tabTitles = {"Link", "Setup", "About"};
    DisplayPane host = Pane(DisplayPane::Kind::View, "PHST", "LView", 0);
    DisplayPane text = Pane(DisplayPane::Kind::Text, "TXT1", "LStaticText", 1);
    // A tab and a byte above 0x7e, which the snapshot escapes as \x09 and \xa5.
    text.text = "No\tModem\xa5";
    text.enabled = false;
    DisplayPane bar = Pane(DisplayPane::Kind::Bar, "BAR1", "LProgressBar", 1);
    bar.value = 40;
    bar.maxValue = 100;
    bar.visible = false;
    DisplayPane button = Pane(DisplayPane::Kind::Button, "ONB1", "LBevelButton", 2);
    button.text = "ON";
    button.value = 1;
    DisplayPane picture = Pane(DisplayPane::Kind::Picture, "LOGO", "LPicture", 1);
    picture.value = 129;
    DisplayPane numbered = Pane(DisplayPane::Kind::Other, "    ", "LPane", 1);
    // Replaces the four spaces with 12, whose bytes are not printable, so the line shows the
    // number.
    numbered.paneID = 12;
    window.panes = {tabs, host, text, bar, button, picture, numbered};

    DisplayWindow back;
    back.windowID = 4;
    back.title = "Back";

    DisplayState state;
    state.windows = {window, back};
    // Four RGBA bytes make one pixel, and the expected text carries their CRC-32.
    state.SetTile({1, 1, {'a', 'b', 'c', 'd'}});
    return state;
}

TEST(SnapshotFormatter, PrintsEveryPaneOfTheWindowAndTheDockTile) {
    const char* expected = "window \"Kolvex \\\"Test\\\"\" close-box\n"
                           "  SMPT LTabsControl value 2 of \"Link|Setup|About\" enabled visible\n"
                           "  PHST LView enabled visible\n"
                           "    TXT1 LStaticText \"No\\x09Modem\\xa5\" disabled visible\n"
                           "    BAR1 LProgressBar value 40 of 0..100 enabled hidden\n"
                           "      ONB1 LBevelButton \"ON\" value 1 enabled visible\n"
                           "    LOGO LPicture value 129 enabled visible\n"
                           "    12 LPane enabled visible\n"
                           "dock 1x1 crc32 ed82cd11\n";
    EXPECT_EQ(FormatSnapshot(SampleState(), 0), expected);
    // Window IDs 0 and 3 both select the first window.
    EXPECT_EQ(FormatSnapshot(SampleState(), 3), expected);
}

TEST(SnapshotFormatter, NamesAWindowThatIsNotShown) {
    DisplayState state = SampleState();
    // The back window has no close box and no panes, so only its title line comes before the tile.
    EXPECT_EQ(FormatSnapshot(state, 4), "window \"Back\"\ndock 1x1 crc32 ed82cd11\n");
    EXPECT_EQ(FormatSnapshot(state, 99), "no window\ndock 1x1 crc32 ed82cd11\n");
    state.windows.clear();
    // With no windows and no tile image, both fallback lines show.
    state.dockTile = nullptr;
    EXPECT_EQ(FormatSnapshot(state, 0), "no window\ndock none\n");
}

} // namespace
