/*
 * Finds an item by walking the length-prefixed strings from byte 2, one at a time, until the asked
 * index is reached.
 */
#include "platform/carbon/StringList.h"

#include "platform/carbon/ByteOrder.h"

std::string_view StringListItem(std::span<const UInt8> list, SInt16 index) {
    if (list.size() < 2 || index < 1 || index > ReadBigEndian16(list, 0)) return {};
    std::size_t offset = 2;
    for (SInt16 item = 1;; ++item) {
        if (offset >= list.size()) return {};
        const std::size_t length = list[offset];
        // offset < size holds here, so the subtraction cannot wrap; an item running past the end
        // gives the empty string.
        if (length > list.size() - offset - 1) return {};
        if (item == index) return {reinterpret_cast<const char*>(list.data() + offset + 1), length};
        offset += 1 + length;
    }
}
