#pragma once
// The layout of the menu bar and menu resources.
//
// 'MBAR': UInt16 count, then count SInt16 menu IDs, left to right.
// 'MENU': SInt16 menu ID, title (length byte + bytes), UInt16 item count, then per item:
//         text (length byte + bytes; "-" is a separator line), SInt32 command number
//         (0: none, the item gets a synthetic one), UInt8 key equivalent (0: none),
//         UInt8 initial mark (0: none, 18: check mark).

#include "platform/powerplant/PP_Types.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

struct SMenuItemData {
    std::string text;
    CommandT command = 0;
    char keyEquivalent = 0;
    UInt16 mark = 0;

    bool IsSeparator() const { return text == "-"; }
};

struct SMenuData {
    ResIDT menuID = 0;
    std::string title;
    std::vector<SMenuItemData> items;
};

class UMenuResources {
public:
    // nullopt when the bytes are damaged (short, or trailing bytes).
    static std::optional<std::vector<ResIDT>> ParseMenuBar(std::span<const UInt8> inBytes);
    static std::optional<SMenuData> ParseMenu(std::span<const UInt8> inBytes);
};
