/*
 * Holds a control's value message, value and range, built from fields or from a stream. It
 * broadcasts the value message when the value changes, and it passes simulated clicks to
 * HotSpotResult only while the control is enabled and visible.
 */
#include "platform/powerplant/LControl.h"

#include "platform/powerplant/LStream.h"

#include <algorithm>

LControl::LControl(const SPaneInfo& inPaneInfo, const SControlInfo& inControlInfo)
    : LPane(inPaneInfo) {
    InitControl(inControlInfo);
}

LControl::LControl(LStream* inStream) : LPane(inStream) {
    SControlInfo info;
    *inStream >> info.valueMessage >> info.value >> info.minValue >> info.maxValue;
    InitControl(info);
}

void LControl::InitControl(const SControlInfo& inControlInfo) {
    mValueMessage = inControlInfo.valueMessage;
    mMinValue = inControlInfo.minValue;
    // A max below the min is raised to the min: min 5, max 2 gives the range 5..5, and the value
    // is clamped into it.
    mMaxValue = std::max(inControlInfo.minValue, inControlInfo.maxValue);
    mValue = std::clamp(inControlInfo.value, mMinValue, mMaxValue);
}

void LControl::SetValue(SInt32 inValue) {
    inValue = std::clamp(inValue, mMinValue, mMaxValue);
    if (inValue == mValue) return;
    mValue = inValue;
    Refresh();
    // Last: a listener may delete this control.
    BroadcastValueMessage();
}

void LControl::SimulateHotSpotClick(SInt16 inHotSpot) {
    if (!IsEnabled() || !IsVisible()) return;
    HotSpotResult(inHotSpot);
}

void LControl::HotSpotResult(SInt16 /*inHotSpot*/) {}

void LControl::BroadcastValueMessage() {
    if (mValueMessage == msg_Nothing) return;
    SInt32 value = mValue;
    // Listeners get a pointer to a local copy, so writing through it does not change mValue.
    BroadcastMessage(mValueMessage, &value);
}
