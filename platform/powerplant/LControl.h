#pragma once
// A pane with a value in a range that broadcasts its value message when the value changes.

#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LPane.h"

// What a control adds to its SPaneInfo, in this order in its stream data: value message,
// value, minimum and maximum (SInt32 each).
struct SControlInfo {
    MessageT valueMessage = msg_Nothing;
    SInt32 value = 0;
    SInt32 minValue = 0;
    SInt32 maxValue = 0;
};

class LControl : public LPane, public LBroadcaster {
public:
    LControl(const SPaneInfo& inPaneInfo, const SControlInfo& inControlInfo);
    // Reads SPaneInfo, then SControlInfo.
    explicit LControl(LStream* inStream);

    // Clamps the value to the range. Only when the stored value changes: stores it and
    // broadcasts the value message with a pointer to the new value (SInt32), inside the call.
    void SetValue(SInt32 inValue) override;
    SInt32 GetValue() const override { return mValue; }
    SInt32 GetMinValue() const { return mMinValue; }
    SInt32 GetMaxValue() const { return mMaxValue; }
    MessageT GetValueMessage() const { return mValueMessage; }

    // A click on the hot spot, as the user makes it; ignored while the control is disabled
    // or hidden.
    virtual void SimulateHotSpotClick(SInt16 inHotSpot);

protected:
    // What a click does; a plain control does nothing.
    virtual void HotSpotResult(SInt16 inHotSpot);
    // The value message with a pointer to a copy of the value, when there is a message.
    void BroadcastValueMessage();

private:
    void InitControl(const SControlInfo& inControlInfo);

    MessageT mValueMessage = msg_Nothing;
    SInt32 mValue = 0;
    SInt32 mMinValue = 0;
    SInt32 mMaxValue = 0;
};
