// The three panels that the main window's host shows. Captions stand in column 1, values
// from column 29, one terminal row per line; each panel fills the host.

#include "resources/KolvexResources.h"
#include "resources/PaneSpec.h"

#include "platform/powerplant/LBevelButton.h"
#include "platform/powerplant/LProgressBar.h"

namespace kolvexres {
namespace {

// Captions span columns 1 to 26, which leaves a gap before values start at column 29. A second
// value on the same row starts at column 47.
constexpr int kCaptionColumn = 1;
constexpr int kCaptionColumns = 26;
constexpr int kValueColumn = 29;
constexpr int kSecondValueColumn = 47;

// Every panel's root covers the full panel area from cell 0,0, the same size as the window's host,
// so a panel fills the host exactly.
PaneSpec Root(PaneIDT inPaneID) {
    PaneSpec root;
    root.classID = LView::class_ID;
    root.info = CellFrame(inPaneID, 0, 0, kPanelColumns, kPanelRows);
    return root;
}

// Every caption shares one column and width. Callers pass pane ID 0 for captions that have no ID
// of their own.
PaneSpec Caption(PaneIDT inPaneID, int inRow, std::string inText) {
    return StaticText(inPaneID, kCaptionColumn, inRow, kCaptionColumns, std::move(inText));
}

// A value is a static text with no initial text, at a column and width the caller picks.
PaneSpec Value(PaneIDT inPaneID, int inColumn, int inRow, int inColumns) {
    return StaticText(inPaneID, inColumn, inRow, inColumns);
}

PaneSpec Button(PaneIDT inPaneID, int inColumn, int inRow, std::string inTitle, SInt16 inBehavior) {
    PaneSpec button;
    button.classID = LBevelButton::class_ID;
    // "[*" and "]" around the title.
    button.info = CellFrame(inPaneID, inColumn, inRow, int(inTitle.size()) + 3);
    button.text = std::move(inTitle);
    // The button's value message is its own pane ID, which the tests check for every setup button.
    button.control = SControlInfo{MessageT(inPaneID), 0, 0, 1};
    button.behavior = inBehavior;
    return button;
}

} // namespace

void WriteLinkInfoPanel(ResourceFileWriter& ioWriter, const PanelOptions& inOptions) {
    PaneSpec bar;
    bar.classID = LProgressBar::class_ID;
    // The bar sits on the signal row right after the signal text, which spans columns 29 to 45,
    // and runs 22 cells from column 47.
    bar.info = CellFrame(kSignalBarPane, kSecondValueColumn, 4, 22);

    // On the data-rate row, "DOWN:" spans columns 29 to 33 and its value 35 to 45. "UP:" spans
    // columns 47 to 49 and its value 51 to 61. The total-bytes values reuse those two value
    // columns so they line up.
    const std::vector<PaneSpec> panes = {
        Caption(0, 1, "Terminal ID"),
        Value(kTerminalIDPane, kValueColumn, 1, 16),
        Caption(0, 2, "Link status"),
        Value(kLinkStatusPane, kValueColumn, 2, 16),

        Caption(kSignalCaptionPane, 4, "Signal strength"),
        Value(kSignalTextPane, kValueColumn, 4, 17),
        bar,
        Caption(kLinkSpeedCaptionPane, 5, "Link speed"),
        Value(kLinkSpeedDownPane, kValueColumn, 5, 17),
        Value(kLinkSpeedUpPane, kSecondValueColumn, 5, 17),
        Caption(kFrameErrorCaptionPane, 6, "Frame error rate"),
        Value(kFrameErrorRatePane, kValueColumn, 6, 10),

        Caption(kDataRateCaptionPane, 8, "Current data rate (kbit/s)"),
        StaticText(kDataRateDownCaptionPane, kValueColumn, 8, 5, "DOWN:"),
        Value(kDataRateDownPane, kValueColumn + 6, 8, 11),
        StaticText(kDataRateUpCaptionPane, kSecondValueColumn, 8, 3, "UP:"),
        Value(kDataRateUpPane, kSecondValueColumn + 4, 8, 11),
        // Total bytes line up under the two data rates.
        StaticText(kTotalByteCaptionPane, kCaptionColumn, 9, 11, "Total bytes"),
        StaticText(kTotalByteDownCaptionPane, kCaptionColumn + 12, 9, 11, "(DOWN / UP)"),
        Value(kTotalByteDownPane, kValueColumn + 6, 9, 11),
        Value(kTotalByteUpPane, kSecondValueColumn + 4, 9, 11),
    };
    // WritePanel gets the options, so an omitted or replaced pane is applied by the same call for
    // every panel.
    WritePanel(ioWriter, kLinkInfoPanelID, Root(kLinkInfoPanelRootPane), panes, inOptions);
}

void WriteSetupPanel(ResourceFileWriter& ioWriter, const PanelOptions& inOptions) {
    // The item order matches the ON and OFF pane ID arrays and the Display menu's toggles.
    static const char* const kItems[] = {"Signal strength", "Link speed", "Frame error rate",
                                         "Current data rate", "Total bytes"};
    // The heading is 28 cells wide, from column 1 up to the value column.
    std::vector<PaneSpec> panes = {StaticText(0, kCaptionColumn, 1, kValueColumn - kCaptionColumn,
                                              "Show on the Link Info panel:")};
    // Items 1 to 5 go on rows 2 to 6. Each has ON at columns 29 to 33 and OFF at columns 36 to 41,
    // and both are sticky.
    for (int item = 1; item <= 5; ++item) {
        const int row = item + 1;
        panes.push_back(
            StaticText(0, kCaptionColumn + 2, row, kCaptionColumns - 2, kItems[item - 1]));
        panes.push_back(
            Button(kItemOnButtonPanes[item - 1], kValueColumn, row, "ON", kControlBehaviorSticky));
        panes.push_back(Button(kItemOffButtonPanes[item - 1], kValueColumn + 7, row, "OFF",
                               kControlBehaviorSticky));
    }
    // Apply spans columns 29 to 36 and Reset starts at column 39 on row 8. They are push buttons,
    // unlike the sticky pairs.
    panes.push_back(Button(kApplyButtonPane, kValueColumn, 8, "Apply", kControlBehaviorPushbutton));
    panes.push_back(
        Button(kResetButtonPane, kValueColumn + 10, 8, "Reset", kControlBehaviorPushbutton));
    WritePanel(ioWriter, kSetupPanelID, Root(kSetupPanelRootPane), panes, inOptions);
}

void WriteAboutPanel(ResourceFileWriter& ioWriter, const PanelOptions& inOptions) {
    // The product line sits alone on row 1. Each version and date pair has its own block of two
    // rows, with a blank row between blocks.
    const std::vector<PaneSpec> panes = {
        Caption(0, 1, "Kolvex_Modem UTL"),
        Caption(0, 3, "Utility version"),
        Value(kUtilityVersionPane, kValueColumn, 3, 20),
        Caption(0, 4, "Utility date"),
        Value(kUtilityDatePane, kValueColumn, 4, 20),
        Caption(0, 6, "Modem version"),
        Value(kModemVersionPane, kValueColumn, 6, 20),
        Caption(0, 7, "Modem date"),
        Value(kModemDatePane, kValueColumn, 7, 20),
        Caption(0, 9, "Driver version"),
        Value(kDriverVersionPane, kValueColumn, 9, 20),
        Caption(0, 10, "Driver date"),
        Value(kDriverDatePane, kValueColumn, 10, 20),
    };
    WritePanel(ioWriter, kAboutPanelID, Root(kAboutPanelRootPane), panes, inOptions);
}

} // namespace kolvexres
