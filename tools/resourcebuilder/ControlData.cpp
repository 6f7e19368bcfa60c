/*
 * Encodes the control classes' stream data by appending to the pane info from ViewData. Next come
 * the four control fields as big-endian 32-bit values, then a title and any class-specific tail.
 * Signed fields are cast to unsigned so their bit patterns are written as they are.
 */
#include "tools/resourcebuilder/ControlData.h"

#include "platform/carbon/ByteOrder.h"
#include "tools/resourcebuilder/PaneData.h"

#include <stdexcept>

void AppendControlInfo(std::vector<UInt8>& ioBytes, const SControlInfo& inControlInfo) {
    AppendBigEndian32(ioBytes, UInt32(inControlInfo.valueMessage));
    AppendBigEndian32(ioBytes, UInt32(inControlInfo.value));
    AppendBigEndian32(ioBytes, UInt32(inControlInfo.minValue));
    AppendBigEndian32(ioBytes, UInt32(inControlInfo.maxValue));
}

std::vector<UInt8> ControlPaneData(const SPaneInfo& inPaneInfo, const SControlInfo& inControlInfo,
                                   std::string_view inTitle) {
    std::vector<UInt8> bytes = ViewData(inPaneInfo);
    AppendControlInfo(bytes, inControlInfo);
    AppendPString(bytes, inTitle);
    return bytes;
}

std::vector<UInt8> BevelButtonData(const SPaneInfo& inPaneInfo, const SControlInfo& inControlInfo,
                                   std::string_view inTitle, SInt16 inBehavior) {
    std::vector<UInt8> bytes = ControlPaneData(inPaneInfo, inControlInfo, inTitle);
    AppendBigEndian16(bytes, UInt16(inBehavior));
    return bytes;
}

std::vector<UInt8> TabsControlData(const SPaneInfo& inPaneInfo, MessageT inValueMessage,
                                   SInt32 inValue, const std::vector<std::string>& inTitles) {
    // The count goes into a 16-bit field; the limit of 0x7FFF keeps it positive when read as
    // signed.
    if (inTitles.size() > 0x7FFF) throw std::length_error("too many tabs");
    const SInt32 count = SInt32(inTitles.size());
    std::vector<UInt8> bytes = ViewData(inPaneInfo);
    // The minimum is 1 and the maximum is the count, so two titles give 1 to 2; with no titles
    // both are 0.
    AppendControlInfo(bytes, {inValueMessage, inValue, count > 0 ? 1 : 0, count});
    AppendBigEndian16(bytes, UInt16(count));
    for (const std::string& title : inTitles)
        AppendPString(bytes, title);
    return bytes;
}
