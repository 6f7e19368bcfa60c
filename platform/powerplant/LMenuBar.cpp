/*
 * Loads each menu the 'MBAR' resource names, in that order, and becomes the current menu bar.
 */
#include "platform/powerplant/LMenuBar.h"

#include "platform/powerplant/UResourceParser.h"

LMenuBar::LMenuBar(ResIDT inMBARid) {
    const auto menuIDs = ParseResource(FourCC("MBAR"), inMBARid, &UMenuResources::ParseMenuBar);
    for (ResIDT menuID : menuIDs)
        mMenus.push_back(std::make_unique<LMenu>(menuID));
    sMenuBar = this;
}

LMenuBar::~LMenuBar() {
    // A newer bar keeps its place as the current one.
    if (sMenuBar == this) sMenuBar = nullptr;
}

LMenu* LMenuBar::FindMenuItem(CommandT inCommand, int& outIndex) const {
    for (const auto& menu : mMenus) {
        // The first menu holding the command wins. When none holds it, outIndex keeps the last
        // menu's -1.
        outIndex = menu->IndexOfCommand(inCommand);
        if (outIndex >= 0) return menu.get();
    }
    return nullptr;
}
