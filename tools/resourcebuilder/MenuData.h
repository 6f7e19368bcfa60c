#pragma once
// The menu bar ('MBAR') and menu ('MENU') resources, laid out as UMenuResources.h gives.

#include "platform/powerplant/UMenuResources.h"

#include <vector>

// The separator line of a menu.
SMenuItemData MenuSeparator();

std::vector<UInt8> MenuBarData(const std::vector<ResIDT>& inMenuIDs);
// Throws std::length_error for a text of more than 255 bytes or more than 65535 items.
std::vector<UInt8> MenuData(const SMenuData& inMenu);
