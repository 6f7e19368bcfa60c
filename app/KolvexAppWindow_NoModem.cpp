// The no-modem state of the installed panel, written on every failed poll: the zero texts of
// the shown items, the hidden items blanked again, and a fresh data-rate baseline.

#include "app/KolvexAppWindow.h"
#include "app/LinkInfoPanes.h"
#include "app/LinkInfoText.h"
#include "app/PaneWriter.h"
#include "platform/powerplant/LProgressBar.h"
#include "platform/powerplant/LStaticText.h"

namespace {

constexpr const char* kLineFeedText = "\n";
constexpr const char* kNoModemText = "No Kolvex_Modem";
constexpr const char* kZeroText = "0";

} // namespace

void KolvexAppWindow::NoCardInitialize(LPane* inPanel) {
    const PaneWriter writer(inPanel);
    writer.SetText<LStaticText>(kTerminalIDPane, kLineFeedText);
    writer.SetText<LStaticText>(kLinkStatusPane, kNoModemText);

    // The first good poll takes a new baseline instead of counting across the gap.
    mRateBaselineSet = 0;
    mPrevByteCountDown = 0;
    mPrevByteCountUp = 0;

    if (Point_LinkSpeed == 1) {
        writer.SetText<LStaticText>(kLinkSpeedDownPane, LinkSpeedText(kLinkSpeedDownCaption, 0));
        writer.SetText<LStaticText>(kLinkSpeedUpPane, LinkSpeedText(kLinkSpeedUpCaption, 0));
    } else {
        SetupLinkInfoPanelDisableEnable_LinkSpeed(inPanel);
    }

    if (Point_FrameErrorRate == 1) {
        writer.SetText<LStaticText>(kFrameErrorRatePane, FrameErrorRateText(0.0));
    } else {
        SetupLinkInfoPanelDisableEnable_FrameErrorRate(inPanel);
    }

    if (Point_SignalStrength == 1) {
        writer.SetValue<LProgressBar>(kSignalBarPane, 0);
        writer.SetText<LStaticText>(kSignalTextPane, SignalText(0));
    } else {
        SetupLinkInfoPanelDisableEnable_SignalStrength(inPanel);
    }

    if (Point_CurrentDataRate == 1) {
        writer.SetText(kDataRateDownPane, kZeroText);
        writer.SetText(kDataRateUpPane, kZeroText);
    } else {
        SetupLinkInfoPanelDisableEnable_CurrentDataRate(inPanel);
    }

    if (Point_TotalByte == 1) {
        writer.SetText(kTotalByteDownPane, kZeroText);
        writer.SetText(kTotalByteUpPane, kZeroText);
    } else {
        SetupLinkInfoPanelDisableEnable_TotalByte(inPanel);
    }

    for (PaneIDT paneID :
         {kDriverVersionPane, kModemVersionPane, kDriverDatePane, kModemDatePane}) {
        writer.SetText<LStaticText>(paneID, kLineFeedText);
    }
}
