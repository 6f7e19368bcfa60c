#pragma once
// A view around a control: the control is its first sub-pane (pane ID 0, filling the view),
// the view's value is the control's, and every message of the control goes on to the
// view's own listeners.

#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/LView.h"

class LControlPane;

class LControlView : public LView, public LBroadcaster, public LListener {
public:
    // Reads SPaneInfo, then the control's SControlInfo.
    explicit LControlView(LStream* inStream);

    // The control's value.
    void SetValue(SInt32 inValue) override;
    SInt32 GetValue() const override;
    LControlPane* GetControl() const { return mControl; }

    void ListenToMessage(MessageT inMessage, void* ioParam) override;

private:
    LControlPane* mControl = nullptr;
};
