/*
 * Gives a control a title. The title comes either from the arguments or from the stream, read
 * right after the control's own data.
 */
#include "platform/powerplant/LControlPane.h"

#include "platform/powerplant/LStream.h"

LControlPane::LControlPane(const SPaneInfo& inPaneInfo, const SControlInfo& inControlInfo,
                           ConstStringPtr inTitle)
    : LControl(inPaneInfo, inControlInfo), mTitle(inTitle) {}

LControlPane::LControlPane(LStream* inStream) : LControl(inStream) {
    Str255 title;
    inStream->ReadPString(title);
    mTitle = title;
}

void LControlPane::SetDescriptor(ConstStringPtr inDescriptor) {
    const LStr255 title(inDescriptor);
    // An equal title returns before storing, so setting the same title again causes no redraw.
    if (title == mTitle) return;
    mTitle = title;
    Refresh();
}

StringPtr LControlPane::GetDescriptor(Str255 outDescriptor) const {
    return mTitle.CopyTo(outDescriptor);
}
