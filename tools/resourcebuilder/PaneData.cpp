/*
 * Encodes the pane info shared by all view classes, and the data of a few simple panes and of
 * attachments. Numbers are written big-endian and texts as a length byte followed by their bytes.
 * Each pane encoder starts from ViewData and appends its class's own fields.
 */
#include "tools/resourcebuilder/PaneData.h"

#include "platform/carbon/ByteOrder.h"

#include <stdexcept>
#include <string>

void AppendPString(std::vector<UInt8>& ioBytes, std::string_view inText) {
    if (inText.size() > 255) {
        // The message quotes at most the first 40 bytes of the text, enough to identify it.
        throw std::length_error("text of " + std::to_string(inText.size()) +
                                " bytes; at most 255 fit: " + std::string(inText.substr(0, 40)));
    }
    // e.g. "Hi" appends 2, 'H', 'i'.
    ioBytes.push_back(UInt8(inText.size()));
    ioBytes.insert(ioBytes.end(), inText.begin(), inText.end());
}

void AppendPaneInfo(std::vector<UInt8>& ioBytes, const SPaneInfo& inPaneInfo) {
    // 18 bytes: 32-bit ID, 16-bit width and height, one byte each for visible and enabled, then
    // 32-bit left and top.
    AppendBigEndian32(ioBytes, UInt32(inPaneInfo.paneID));
    AppendBigEndian16(ioBytes, UInt16(inPaneInfo.width));
    AppendBigEndian16(ioBytes, UInt16(inPaneInfo.height));
    ioBytes.push_back(inPaneInfo.visible ? 1 : 0);
    ioBytes.push_back(inPaneInfo.enabled ? 1 : 0);
    // Left and top are 32 bits wide, so a value beyond 16 bits, such as 70000, survives the
    // encoding.
    AppendBigEndian32(ioBytes, UInt32(inPaneInfo.left));
    AppendBigEndian32(ioBytes, UInt32(inPaneInfo.top));
}

std::vector<UInt8> ViewData(const SPaneInfo& inPaneInfo) {
    std::vector<UInt8> bytes;
    AppendPaneInfo(bytes, inPaneInfo);
    return bytes;
}

std::vector<UInt8> StaticTextData(const SPaneInfo& inPaneInfo, std::string_view inText) {
    std::vector<UInt8> bytes = ViewData(inPaneInfo);
    AppendPString(bytes, inText);
    return bytes;
}

std::vector<UInt8> PictureData(const SPaneInfo& inPaneInfo, ResIDT inPictureID) {
    std::vector<UInt8> bytes = ViewData(inPaneInfo);
    AppendBigEndian16(bytes, UInt16(inPictureID));
    return bytes;
}

std::vector<UInt8> AttachmentData(MessageT inMessage, bool inExecuteHost) {
    std::vector<UInt8> bytes;
    AppendBigEndian32(bytes, UInt32(inMessage));
    bytes.push_back(inExecuteHost ? 1 : 0);
    return bytes;
}
