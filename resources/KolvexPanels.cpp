// The three panels that the main window's host shows. Captions stand in column 1, values
// from column 29, one terminal row per line; each panel fills the host.

#include "KolvexResources.h"
#include "PaneSpec.h"

#include "powerplant/LBevelButton.h"
#include "powerplant/LProgressBar.h"

namespace kolvexres {
namespace {

constexpr int kCaptionColumn = 1;
constexpr int kCaptionColumns = 26;
constexpr int kValueColumn = 29;
constexpr int kSecondValueColumn = 47;

PaneSpec Root(PaneIDT inPaneID) {
    PaneSpec root;
    root.classID = LView::class_ID;
    root.info = CellFrame(inPaneID, 0, 0, kPanelColumns, kPanelRows);
    return root;
}

PaneSpec Caption(PaneIDT inPaneID, int inRow, std::string inText) {
    return StaticText(inPaneID, kCaptionColumn, inRow, kCaptionColumns, std::move(inText));
}

PaneSpec Value(PaneIDT inPaneID, int inColumn, int inRow, int inColumns) {
    return StaticText(inPaneID, inColumn, inRow, inColumns);
}

PaneSpec Button(PaneIDT inPaneID, int inColumn, int inRow, std::string inTitle, SInt16 inBehavior) {
    PaneSpec button;
    button.classID = LBevelButton::class_ID;
    // "[*" and "]" around the title.
    button.info = CellFrame(inPaneID, inColumn, inRow, int(inTitle.size()) + 3);
    button.text = std::move(inTitle);
    button.control = SControlInfo{MessageT(inPaneID), 0, 0, 1};
    button.behavior = inBehavior;
    return button;
}

} // namespace

void WriteLinkInfoPanel(ResourceFileWriter& ioWriter, const PanelOptions& inOptions) {
    PaneSpec bar;
    bar.classID = LProgressBar::class_ID;
    bar.info = CellFrame(PaneIDT(FourCC("STS3")), kSecondValueColumn, 4, 22);

    const std::vector<PaneSpec> panes = {
        Caption(0, 1, "Terminal ID"),
        Value(PaneIDT(FourCC("UTID")), kValueColumn, 1, 16),
        Caption(0, 2, "Link status"),
        Value(PaneIDT(FourCC("LIST")), kValueColumn, 2, 16),

        Caption(PaneIDT(FourCC("STS1")), 4, "Signal strength"),
        Value(PaneIDT(FourCC("STS2")), kValueColumn, 4, 17),
        bar,
        Caption(PaneIDT(FourCC("STL1")), 5, "Link speed"),
        Value(PaneIDT(FourCC("STL2")), kValueColumn, 5, 17),
        Value(PaneIDT(FourCC("STL3")), kSecondValueColumn, 5, 17),
        Caption(PaneIDT(FourCC("STF1")), 6, "Frame error rate"),
        Value(PaneIDT(FourCC("STF2")), kValueColumn, 6, 10),

        Caption(PaneIDT(FourCC("CDR1")), 8, "Current data rate (kbit/s)"),
        StaticText(PaneIDT(FourCC("CDR2")), kValueColumn, 8, 5, "DOWN:"),
        Value(PaneIDT(FourCC("CDR4")), kValueColumn + 6, 8, 11),
        StaticText(PaneIDT(FourCC("CDR3")), kSecondValueColumn, 8, 3, "UP:"),
        Value(PaneIDT(FourCC("CDR5")), kSecondValueColumn + 4, 8, 11),
        // Total bytes line up under the two data rates.
        StaticText(PaneIDT(FourCC("TOB1")), kCaptionColumn, 9, 11, "Total bytes"),
        StaticText(PaneIDT(FourCC("TOB2")), kCaptionColumn + 12, 9, 11, "(DOWN / UP)"),
        Value(PaneIDT(FourCC("TOB3")), kValueColumn + 6, 9, 11),
        Value(PaneIDT(FourCC("TOB4")), kSecondValueColumn + 4, 9, 11),
    };
    WritePanel(ioWriter, kLinkInfoPanelID, Root(PaneIDT(FourCC("LNKP"))), panes, inOptions);
}

void WriteSetupPanel(ResourceFileWriter& ioWriter, const PanelOptions& inOptions) {
    static const char* const kItems[] = {"Signal strength", "Link speed", "Frame error rate",
                                         "Current data rate", "Total bytes"};
    std::vector<PaneSpec> panes = {StaticText(0, kCaptionColumn, 1, kValueColumn - kCaptionColumn,
                                              "Show on the Link Info panel:")};
    for (int item = 1; item <= 5; ++item) {
        const int row = item + 1;
        const char digit = char('0' + item);
        const char onID[5] = {'O', 'N', 'B', digit, 0};
        const char offID[5] = {'O', 'F', 'F', digit, 0};
        panes.push_back(
            StaticText(0, kCaptionColumn + 2, row, kCaptionColumns - 2, kItems[item - 1]));
        panes.push_back(
            Button(PaneIDT(FourCC(onID)), kValueColumn, row, "ON", kControlBehaviorSticky));
        panes.push_back(
            Button(PaneIDT(FourCC(offID)), kValueColumn + 7, row, "OFF", kControlBehaviorSticky));
    }
    panes.push_back(
        Button(PaneIDT(FourCC("APPL")), kValueColumn, 8, "Apply", kControlBehaviorPushbutton));
    panes.push_back(
        Button(PaneIDT(FourCC("RESE")), kValueColumn + 10, 8, "Reset", kControlBehaviorPushbutton));
    WritePanel(ioWriter, kSetupPanelID, Root(PaneIDT(FourCC("BUTP"))), panes, inOptions);
}

void WriteAboutPanel(ResourceFileWriter& ioWriter, const PanelOptions& inOptions) {
    const std::vector<PaneSpec> panes = {
        Caption(0, 1, "Kolvex_Modem UTL"),
        Caption(0, 3, "Utility version"),
        Value(PaneIDT(FourCC("UVER")), kValueColumn, 3, 20),
        Caption(0, 4, "Utility date"),
        Value(PaneIDT(FourCC("UDAT")), kValueColumn, 4, 20),
        Caption(0, 6, "Modem version"),
        Value(PaneIDT(FourCC("HVER")), kValueColumn, 6, 20),
        Caption(0, 7, "Modem date"),
        Value(PaneIDT(FourCC("HDAT")), kValueColumn, 7, 20),
        Caption(0, 9, "Driver version"),
        Value(PaneIDT(FourCC("SVER")), kValueColumn, 9, 20),
        Caption(0, 10, "Driver date"),
        Value(PaneIDT(FourCC("SDAT")), kValueColumn, 10, 20),
    };
    WritePanel(ioWriter, kAboutPanelID, Root(PaneIDT(FourCC("ABTP"))), panes, inOptions);
}

} // namespace kolvexres
