#pragma once
// The application's menu bar, read from an 'MBAR' resource and the 'MENU's it names.

#include "platform/powerplant/LMenu.h"

#include <memory>

class LMenuBar {
public:
    // Throws when a resource is missing or damaged.
    explicit LMenuBar(ResIDT inMBARid);
    ~LMenuBar();

    LMenuBar(const LMenuBar&) = delete;
    LMenuBar& operator=(const LMenuBar&) = delete;

    static LMenuBar* GetCurrentMenuBar() { return sMenuBar; }

    const std::vector<std::unique_ptr<LMenu>>& GetMenus() const { return mMenus; }
    // The menu that holds the command, with the item's index, or nullptr.
    LMenu* FindMenuItem(CommandT inCommand, int& outIndex) const;

private:
    std::vector<std::unique_ptr<LMenu>> mMenus;

    static inline LMenuBar* sMenuBar = nullptr;
};
