#pragma once
// One menu of the menu bar, read from its 'MENU' resource. Item states are asked of the
// target each time the menu opens, since they change with the target and its data.

#include "platform/powerplant/UMenuResources.h"

class LCommander;

class LMenu {
public:
    struct Item {
        std::string text;
        CommandT command = 0; // synthetic for items without a number of their own
        char keyEquivalent = 0;
        UInt16 mark = 0;
        bool enabled = false;
        bool separator = false;
    };

    // Throws when the resource is missing or damaged.
    explicit LMenu(ResIDT inMENUid);
    explicit LMenu(const SMenuData& inData);

    ResIDT GetMenuID() const { return mMenuID; }
    const std::string& GetTitle() const { return mTitle; }
    const std::vector<Item>& GetItems() const { return mItems; }

    // Index of the item with the command, or -1.
    int IndexOfCommand(CommandT inCommand) const;
    // Asks the target for the state of one item, or of all; a null target disables them.
    void UpdateItem(int inIndex, LCommander* inTarget);
    void UpdateItems(LCommander* inTarget);

private:
    ResIDT mMenuID = 0;
    std::string mTitle;
    std::vector<Item> mItems;
};
