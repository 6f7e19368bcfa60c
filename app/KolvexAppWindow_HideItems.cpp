// Hiding display items: a hidden item keeps its place on the link-info panel, with its row
// disabled and its values blanked. Only a flag of exactly 0 hides; any other value leaves the
// row as it is.

#include "app/KolvexAppWindow.h"
#include "app/LinkInfoPanes.h"
#include "app/LinkInfoText.h"
#include "app/PaneWriter.h"
#include "platform/powerplant/LProgressBar.h"
#include "platform/powerplant/LStaticText.h"

#include <span>

namespace {

// DataNullSetting's selectors, which do not follow the display items' own order.
enum BlankingSelector : int {
    kBlankLinkSpeed = 0,
    kBlankFrameErrorRate = 1,
    kBlankSignalStrength = 2,
    kBlankCurrentDataRate = 3,
    kBlankTotalByte = 4,
};

// Shared by the five hide operations. Only when there is a panel and the flag is exactly 0 does it
// disable the row's panes and then blank the item's values. A flag of 1, 2 or -1, or a null panel,
// changes nothing. Running it again gives the same result as running it once.
void HideItem(KolvexAppWindow& ioWindow, LPane* inPanel, SInt32 inAppliedFlag,
              std::span<const PaneIDT> inRow, BlankingSelector inSelector) {
    // A null panel returns here too, so each single operation can be called without a panel.
    if (inAppliedFlag != 0 || inPanel == nullptr) return;
    // Disabling comes before blanking. Blanking only writes values, and a pane missing from the
    // row is passed over, so the rest of the row is still disabled.
    PaneWriter(inPanel).Disable(inRow);
    ioWindow.DataNullSetting(inPanel, inSelector);
}

} // namespace

// Each operation reads only its own flag, so every row is hidden or left independently of the
// others.
void KolvexAppWindow::SetupLinkInfoPanelDisableEnable(LPane* inPanel) {
    // Returns at once on null, though each operation would also return on its own.
    if (inPanel == nullptr) return;
    SetupLinkInfoPanelDisableEnable_SignalStrength(inPanel);
    SetupLinkInfoPanelDisableEnable_LinkSpeed(inPanel);
    SetupLinkInfoPanelDisableEnable_FrameErrorRate(inPanel);
    SetupLinkInfoPanelDisableEnable_CurrentDataRate(inPanel);
    SetupLinkInfoPanelDisableEnable_TotalByte(inPanel);
}

void KolvexAppWindow::SetupLinkInfoPanelDisableEnable_SignalStrength(LPane* inPanel) {
    HideItem(*this, inPanel, Point_SignalStrength, kSignalStrengthRow, kBlankSignalStrength);
}

void KolvexAppWindow::SetupLinkInfoPanelDisableEnable_LinkSpeed(LPane* inPanel) {
    HideItem(*this, inPanel, Point_LinkSpeed, kLinkSpeedRow, kBlankLinkSpeed);
}

void KolvexAppWindow::SetupLinkInfoPanelDisableEnable_FrameErrorRate(LPane* inPanel) {
    HideItem(*this, inPanel, Point_FrameErrorRate, kFrameErrorRateRow, kBlankFrameErrorRate);
}

void KolvexAppWindow::SetupLinkInfoPanelDisableEnable_CurrentDataRate(LPane* inPanel) {
    HideItem(*this, inPanel, Point_CurrentDataRate, kCurrentDataRateRow, kBlankCurrentDataRate);
}

void KolvexAppWindow::SetupLinkInfoPanelDisableEnable_TotalByte(LPane* inPanel) {
    HideItem(*this, inPanel, Point_TotalByte, kTotalByteRow, kBlankTotalByte);
}

// Blanks one item's value panes without disabling any of them. A selector outside 0 to 4, such as
// -1 or 5, falls to the default and writes nothing.
void KolvexAppWindow::DataNullSetting(LPane* inPanel, int inItem) {
    const PaneWriter writer(inPanel);
    switch (inItem) {
    case kBlankLinkSpeed:
        // The captions without their numbers.
        writer.SetText<LStaticText>(kLinkSpeedDownPane, kLinkSpeedDownCaption);
        writer.SetText<LStaticText>(kLinkSpeedUpPane, kLinkSpeedUpCaption);
        break;
    case kBlankFrameErrorRate:
        // Blanked to empty text, while the link speed panes get their captions back.
        writer.SetText<LStaticText>(kFrameErrorRatePane, "");
        break;
    case kBlankSignalStrength:
        // The bar is set to 0 and its text emptied. A pane of another class in the bar's place
        // keeps its value.
        writer.SetValue<LProgressBar>(kSignalBarPane, 0);
        writer.SetText<LStaticText>(kSignalTextPane, "");
        break;
    case kBlankCurrentDataRate:
        // Written without a class parameter, unlike the panes above.
        writer.SetText(kDataRateDownPane, "");
        writer.SetText(kDataRateUpPane, "");
        break;
    case kBlankTotalByte:
        writer.SetText(kTotalByteDownPane, "");
        writer.SetText(kTotalByteUpPane, "");
        break;
    default:
        break;
    }
}
