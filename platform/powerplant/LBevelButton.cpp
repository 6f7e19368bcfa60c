/*
 * Reads a bevel button's kind from the stream and turns a click into a broadcast or a value change
 * according to that kind.
 */
#include "platform/powerplant/LBevelButton.h"

#include "platform/powerplant/LException.h"
#include "platform/powerplant/LStream.h"

LBevelButton::LBevelButton(LStream* inStream) : LControlPane(inStream) {
    *inStream >> mBehavior;
    if (mBehavior != kControlBehaviorPushbutton && mBehavior != kControlBehaviorToggles &&
        mBehavior != kControlBehaviorSticky) {
        LException::Throw(err_DamagedObjectStream,
                          "bevel button kind " + std::to_string(mBehavior));
    }
}

void LBevelButton::HotSpotResult(SInt16 /*inHotSpot*/) {
    if (mBehavior == kControlBehaviorPushbutton) {
        BroadcastValueMessage();
    } else if (GetValue() == 0) {
        SetValue(1);
    } else if (mBehavior == kControlBehaviorToggles) {
        SetValue(0);
    }
}
