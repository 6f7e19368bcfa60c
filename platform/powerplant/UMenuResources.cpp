/*
 * Decodes 'MBAR' and 'MENU' resource bytes into menu IDs and menu data through UByteReader. Either
 * parse returns nullopt on the first short read, or when bytes remain after the last field, so a
 * result always accounts for the whole resource.
 */
#include "platform/powerplant/UMenuResources.h"

#include "platform/powerplant/UByteReader.h"

std::optional<std::vector<ResIDT>> UMenuResources::ParseMenuBar(std::span<const UInt8> inBytes) {
    UByteReader reader(inBytes);
    UInt16 count = 0;
    if (!reader.Read16(count)) return std::nullopt;
    std::vector<ResIDT> menuIDs;
    // count comes from the resource itself, so each ID read is checked: a count larger than the
    // data fails inside the loop instead of reading past the end.
    for (UInt16 i = 0; i < count; ++i) {
        UInt16 menuID = 0;
        if (!reader.Read16(menuID)) return std::nullopt;
        menuIDs.push_back(ResIDT(menuID));
    }
    if (!reader.AtEnd()) return std::nullopt;
    return menuIDs;
}

std::optional<SMenuData> UMenuResources::ParseMenu(std::span<const UInt8> inBytes) {
    UByteReader reader(inBytes);
    SMenuData menu;
    UInt16 menuID = 0;
    UInt16 count = 0;
    if (!reader.Read16(menuID) || !reader.ReadPString(menu.title) || !reader.Read16(count)) {
        return std::nullopt;
    }
    menu.menuID = ResIDT(menuID);
    for (UInt16 i = 0; i < count; ++i) {
        SMenuItemData item;
        UInt32 command = 0;
        UInt8 key = 0;
        UInt8 mark = 0;
        if (!reader.ReadPString(item.text) || !reader.Read32(command) || !reader.Read8(key) ||
            !reader.Read8(mark)) {
            return std::nullopt;
        }
        item.command = CommandT(command);
        item.keyEquivalent = char(key);
        item.mark = mark;
        menu.items.push_back(std::move(item));
    }
    // Leftover bytes mean the item count and the data disagree, so the menu counts as damaged
    // rather than partly read.
    if (!reader.AtEnd()) return std::nullopt;
    return menu;
}
