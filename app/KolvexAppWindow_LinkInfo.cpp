// The link-info rows, drawn from the status fields of the last read. A display item is drawn
// only while its flag is 1; otherwise its hide operation decides (it acts on 0 alone).

#include "app/KolvexAppWindow.h"
#include "app/LinkInfoPanes.h"
#include "app/LinkInfoText.h"
#include "app/PaneWriter.h"
#include "platform/powerplant/LProgressBar.h"
#include "platform/powerplant/LStaticText.h"

void KolvexAppWindow::DriverDataChanging_MacAddress(LPane* inPanel) {
    // Cleared in the status field itself; the next read refills it.
    mUserClient.macAddress[0] &= UInt8(~kLocallyAdministeredBit);
    if (const auto text = TerminalIDText(mUserClient.macAddress)) {
        PaneWriter(inPanel).SetText<LStaticText>(kTerminalIDPane, *text);
    }
}

void KolvexAppWindow::DriverDataChanging_LinkStatus(LPane* inPanel) {
    PaneWriter(inPanel).SetText<LStaticText>(kLinkStatusPane,
                                             LinkStatusText(mUserClient.linkStatus));
}

void KolvexAppWindow::DriverDataChanging_LinkSpeed(LPane* inPanel) {
    if (Point_LinkSpeed != 1) {
        SetupLinkInfoPanelDisableEnable_LinkSpeed(inPanel);
        return;
    }
    const PaneWriter writer(inPanel);
    writer.SetText<LStaticText>(kLinkSpeedDownPane,
                                LinkSpeedText(kLinkSpeedDownCaption, mUserClient.linkSpeedDown));
    writer.SetText<LStaticText>(kLinkSpeedUpPane,
                                LinkSpeedText(kLinkSpeedUpCaption, mUserClient.linkSpeedUp));
}

void KolvexAppWindow::DriverDataChanging_FrameErrorRate(LPane* inPanel) {
    if (Point_FrameErrorRate != 1) {
        SetupLinkInfoPanelDisableEnable_FrameErrorRate(inPanel);
        return;
    }
    const double rate = FrameErrorRate(mUserClient.frameOkCount, mUserClient.frameTotalCount);
    PaneWriter(inPanel).SetText<LStaticText>(kFrameErrorRatePane, FrameErrorRateText(rate));
}

SignalLevel KolvexAppWindow::DriverDataChanging_SignalStrength(LPane* inPanel) {
    // Worked out either way: the Dock badge follows the signal while the row is hidden.
    const SignalLevel level = SignalLevelOf(mUserClient.signalStrength);
    if (Point_SignalStrength != 1) {
        SetupLinkInfoPanelDisableEnable_SignalStrength(inPanel);
        return level;
    }
    const PaneWriter writer(inPanel);
    writer.SetValue<LProgressBar>(kSignalBarPane, SignalPercentage(mUserClient.signalStrength));
    writer.SetText<LStaticText>(kSignalTextPane, SignalText(mUserClient.signalStrength));
    return level;
}

void KolvexAppWindow::DriverDataChanging_CurrentDataRate(LPane* inPanel) {
    if (Point_CurrentDataRate != 1) {
        SetupLinkInfoPanelDisableEnable_CurrentDataRate(inPanel);
        // The counters move on while hidden, so that a row shown again reports the traffic
        // since the last poll, not since it was hidden.
        mPrevByteCountDown = mUserClient.byteCountDown;
        mPrevByteCountUp = mUserClient.byteCountUp;
        return;
    }
    if (mRateBaselineSet == 0) {
        mRateBaselineSet = 1;
        mPrevByteCountDown = mUserClient.byteCountDown;
        mPrevByteCountUp = mUserClient.byteCountUp;
    }
    const UInt32 rateDown = DataRate(mUserClient.byteCountDown, mPrevByteCountDown);
    mPrevByteCountDown = mUserClient.byteCountDown;
    const UInt32 rateUp = DataRate(mUserClient.byteCountUp, mPrevByteCountUp);
    mPrevByteCountUp = mUserClient.byteCountUp;

    // A rate is at most 4194303, so it fits the signed text.
    const PaneWriter writer(inPanel);
    writer.SetText(kDataRateDownPane, SignedDecimalText(SInt32(rateDown)));
    writer.SetText(kDataRateUpPane, SignedDecimalText(SInt32(rateUp)));
}

void KolvexAppWindow::DriverDataChanging_TotalByte(LPane* inPanel) {
    if (Point_TotalByte != 1) {
        SetupLinkInfoPanelDisableEnable_TotalByte(inPanel);
        return;
    }
    const PaneWriter writer(inPanel);
    writer.SetText(kTotalByteDownPane, UnsignedDecimalText(mUserClient.byteCountDown));
    writer.SetText(kTotalByteUpPane, UnsignedDecimalText(mUserClient.byteCountUp));
}
