#pragma once
// A pane that shows a text.

#include "platform/powerplant/LPane.h"
#include "platform/powerplant/LString.h"

class LStaticText : public LPane {
public:
    static constexpr ClassIDT class_ID = FourCC("stxt");

    LStaticText(const SPaneInfo& inPaneInfo, ConstStringPtr inText);
    // Reads SPaneInfo, then the text (a length byte and the bytes).
    explicit LStaticText(LStream* inStream);

    // Replaces the shown text.
    void SetDescriptor(ConstStringPtr inDescriptor) override;
    StringPtr GetDescriptor(Str255 outDescriptor) const override;

private:
    LStr255 mText;
};
