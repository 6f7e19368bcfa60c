/*
 * Keeps the shown text in an LStr255; SetDescriptor refreshes the pane only when the text really
 * changes.
 */
#include "platform/powerplant/LStaticText.h"

#include "platform/powerplant/LStream.h"

LStaticText::LStaticText(const SPaneInfo& inPaneInfo, ConstStringPtr inText)
    : LPane(inPaneInfo), mText(inText) {}

LStaticText::LStaticText(LStream* inStream) : LPane(inStream) {
    Str255 text;
    inStream->ReadPString(text);
    mText = text;
}

void LStaticText::SetDescriptor(ConstStringPtr inDescriptor) {
    const LStr255 text(inDescriptor);
    // An unchanged text returns before Refresh, so it causes no redraw.
    if (text == mText) return;
    mText = text;
    Refresh();
}

StringPtr LStaticText::GetDescriptor(Str255 outDescriptor) const {
    return mText.CopyTo(outDescriptor);
}
