#pragma once
// A control drawn by the system's appearance: a control with a title.

#include "platform/powerplant/LControl.h"
#include "platform/powerplant/LString.h"

class LControlPane : public LControl {
public:
    LControlPane(const SPaneInfo& inPaneInfo, const SControlInfo& inControlInfo,
                 ConstStringPtr inTitle);
    // Reads SPaneInfo, SControlInfo, then the title (a length byte and the bytes).
    explicit LControlPane(LStream* inStream);

    // The title.
    void SetDescriptor(ConstStringPtr inDescriptor) override;
    StringPtr GetDescriptor(Str255 outDescriptor) const override;

private:
    LStr255 mTitle;
};
