#include "app/KolvexAppWindow.h"

#include "driverlink/AboutNoCardDisplay.h"
#include "platform/carbon/Ticks.h"

#include <algorithm>

namespace {

constexpr UInt32 kRefreshTicks = 60;

struct BadgePictures {
    int image;
    int mask;
};

// Level 0 (no signal) to kTopSignalLevel: an image and its mask, in pairs from kFirstLevelPictureID.
BadgePictures BadgeForLevel(SignalLevel inLevel) {
    const int image = kFirstLevelPictureID + 2 * std::clamp(inLevel, 0, kTopSignalLevel);
    return {image, image + 1};
}

} // namespace

void KolvexAppWindow::LinkInfoPanelDataChange() {
    DriverDataChanging(mCurrentPanel);
    if (mRefreshStarted != 0) return;
    // The next pass after the tick count moves polls again.
    mNextRefreshTicks = TickCount();
    StartRepeating();
    mRefreshStarted = 1;
}

void KolvexAppWindow::SpendTime(const EventRecord& /*inMacEvent*/) {
    const UInt32 deadline = mNextRefreshTicks;
    if (!TickIsAfter(TickCount(), deadline)) return;
    DriverDataChanging(mCurrentPanel);
    mNextRefreshTicks = TickCount() + kRefreshTicks;
}

// The first tick count past the deadline, when SpendTime polls.
std::optional<UInt32> KolvexAppWindow::GetDueTicks() const {
    return mNextRefreshTicks + 1;
}

void KolvexAppWindow::DriverDataChanging(LPane* inPanel) {
    int status = 0;
    const SInt32 result = mUserClient.GetStatus(&status);
    if (result != 0 || status != 0) {
        NoCardInitialize(inPanel);
        // The next exchange sends the start-up settings again.
        AboutNoCardDisplay = 1;
        drawTileBadge_KOLVEX(kNoModemPictureID, kNoModemMaskID);
        return;
    }
    DriverDataChanging_MacAddress(inPanel);
    DriverDataChanging_LinkStatus(inPanel);
    DriverDataChanging_LinkSpeed(inPanel);
    DriverDataChanging_FrameErrorRate(inPanel);
    const SignalLevel level = DriverDataChanging_SignalStrength(inPanel);
    DriverDataChanging_CurrentDataRate(inPanel);
    DriverDataChanging_TotalByte(inPanel);
    AboutPanelDataSetup(inPanel);
    const BadgePictures badge = BadgeForLevel(level);
    drawTileBadge_KOLVEX(badge.image, badge.mask);
}
