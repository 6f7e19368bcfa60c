/*
 * Builds one control pane from the stream's control data, sized to the view's frame, then puts it
 * inside the view and listens to it. Value calls reach the control while it lives, and its
 * messages go on to the view's listeners.
 */
#include "platform/powerplant/LControlView.h"

#include "platform/powerplant/LControlPane.h"
#include "platform/powerplant/LStream.h"

LControlView::LControlView(LStream* inStream) : LView(inStream) {
    SControlInfo controlInfo;
    *inStream >> controlInfo.valueMessage >> controlInfo.value >> controlInfo.minValue >>
        controlInfo.maxValue;
    SDimension16 size;
    GetFrameSize(size);
    SPaneInfo paneInfo;
    paneInfo.width = size.width;
    paneInfo.height = size.height;
    mControl = new LControlPane(paneInfo, controlInfo, nullptr);
    mControl->PutInside(this);
    mControl->AddListener(this);
}

void LControlView::SetValue(SInt32 inValue) {
    if (mControl != nullptr) mControl->SetValue(inValue);
}

SInt32 LControlView::GetValue() const {
    return mControl != nullptr ? mControl->GetValue() : 0;
}

void LControlView::ListenToMessage(MessageT inMessage, void* ioParam) {
    if (inMessage == msg_BroadcasterDied) {
        // Only the control's own listeners care that it goes.
        if (ioParam == static_cast<LBroadcaster*>(mControl)) mControl = nullptr;
        return;
    }
    BroadcastMessage(inMessage, ioParam);
}
