/*
 * Encodes menu bars and menus as big-endian numbers and length-prefixed strings.
 */
#include "tools/resourcebuilder/MenuData.h"

#include "platform/carbon/ByteOrder.h"
#include "tools/resourcebuilder/PaneData.h"

#include <stdexcept>

SMenuItemData MenuSeparator() {
    // Text "-" with no command, key or mark is how a separator is written.
    return SMenuItemData{"-", 0, 0, 0};
}

std::vector<UInt8> MenuBarData(const std::vector<ResIDT>& inMenuIDs) {
    if (inMenuIDs.size() > 0xFFFF) throw std::length_error("more than 65535 menus");
    std::vector<UInt8> bytes;
    AppendBigEndian16(bytes, UInt16(inMenuIDs.size()));
    for (ResIDT menuID : inMenuIDs)
        AppendBigEndian16(bytes, UInt16(menuID));
    return bytes;
}

std::vector<UInt8> MenuData(const SMenuData& inMenu) {
    if (inMenu.items.size() > 0xFFFF) throw std::length_error("more than 65535 items");
    std::vector<UInt8> bytes;
    AppendBigEndian16(bytes, UInt16(inMenu.menuID));
    AppendPString(bytes, inMenu.title);
    AppendBigEndian16(bytes, UInt16(inMenu.items.size()));
    // Each item is its text, a 32-bit command, then one byte each for key and mark; e.g. "Undo",
    // 11, 'Z', 0 gives 4 U n d o 0 0 0 11 Z 0.
    for (const SMenuItemData& item : inMenu.items) {
        AppendPString(bytes, item.text);
        AppendBigEndian32(bytes, UInt32(item.command));
        // Only the low byte of the key and of the mark is kept.
        bytes.push_back(UInt8(item.keyEquivalent));
        bytes.push_back(UInt8(item.mark));
    }
    return bytes;
}
