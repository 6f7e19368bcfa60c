/*
 * Encodes a window's stream data: the title as a Pascal string, the frame sides top, left, bottom,
 * right as big-endian 16-bit values, then the 32-bit attributes.
 */
#include "tools/resourcebuilder/WindowData.h"

#include "platform/carbon/ByteOrder.h"
#include "tools/resourcebuilder/PaneData.h"

std::vector<UInt8> WindowData(const SWindowInfo& inWindowInfo) {
    std::vector<UInt8> bytes;
    AppendPString(bytes, inWindowInfo.title);
    const Rect& frame = inWindowInfo.frame;
    for (SInt16 side : {frame.top, frame.left, frame.bottom, frame.right}) {
        AppendBigEndian16(bytes, UInt16(side));
    }
    AppendBigEndian32(bytes, inWindowInfo.attributes);
    return bytes;
}
