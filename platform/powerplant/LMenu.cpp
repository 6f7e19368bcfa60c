/*
 * Builds a menu's items from parsed 'MENU' data and refreshes each item's enabled state, mark and
 * text by asking a target commander about its command.
 */
#include "platform/powerplant/LMenu.h"

#include "platform/powerplant/LCommander.h"
#include "platform/powerplant/UResourceParser.h"

LMenu::LMenu(ResIDT inMENUid)
    : LMenu(ParseResource(FourCC("MENU"), inMENUid, &UMenuResources::ParseMenu)) {}

LMenu::LMenu(const SMenuData& inData) : mMenuID(inData.menuID), mTitle(inData.title) {
    SInt16 index = 0;
    for (const SMenuItemData& data : inData.items) {
        // Indices count from 1 and separators take one too. For example, a plain item after a
        // separator gets index 2.
        ++index;
        Item item;
        item.text = data.text;
        item.separator = data.IsSeparator();
        item.keyEquivalent = data.keyEquivalent;
        item.mark = data.mark;
        item.command = data.command;
        // Items with command 0 get a command made from the menu ID and the index; separators keep
        // 0.
        if (item.command == 0 && !item.separator) {
            item.command = LCommander::SyntheticCommandForMenu(mMenuID, index);
        }
        mItems.push_back(std::move(item));
    }
}

int LMenu::IndexOfCommand(CommandT inCommand) const {
    for (size_t i = 0; i < mItems.size(); ++i) {
        // Separators are skipped, so their command 0 never matches.
        if (!mItems[i].separator && mItems[i].command == inCommand) return int(i);
    }
    return -1;
}

void LMenu::UpdateItem(int inIndex, LCommander* inTarget) {
    Item& item = mItems.at(size_t(inIndex));
    if (item.separator) return;
    // Starts disabled, which a null target leaves as is. The mark is stored back only when the
    // target reports using one.
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = item.mark;
    Str255 name;
    CopyCStringToPascal(item.text.c_str(), name);
    if (inTarget != nullptr) {
        inTarget->ProcessCommandStatus(item.command, enabled, usesMark, mark, name);
    }
    item.enabled = enabled != 0;
    if (usesMark) item.mark = mark;
    // The target may rewrite name, so the text is read back from it.
    item.text = std::string(PascalStringView(name));
}

void LMenu::UpdateItems(LCommander* inTarget) {
    for (size_t i = 0; i < mItems.size(); ++i)
        UpdateItem(int(i), inTarget);
}
