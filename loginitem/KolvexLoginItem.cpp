#include "loginitem/KolvexLoginItem.h"

#include "loginitem/LoginItemList.h"
#include "platform/corefoundation/CFPreferences.h"
#include "platform/corefoundation/CFPreferencesOperation.h"

#include <cstring>

namespace {
// The index of the first item whose whole path is the install path, or -1.
std::int32_t FindInstallPath(std::int32_t count) {
    for (std::int32_t index = 0; index < count; ++index) {
        const char* path =
            ReturnLoginItemPropertyAtIndex(kCFPreferencesAnyUser, PropertyFullPath, index);
        if (path != nullptr && std::strcmp(path, kInstallPath) == 0) return index;
    }
    return -1;
}

std::int32_t AddInstallPath() {
    return AddLoginItemWithPropertiesToUser(kCFPreferencesAnyUser, kInstallPath, 0);
}
} // namespace

std::int32_t KolvexLoginItem(std::int32_t add) {
    // The list is read once for the count and once for every item compared: one look at the
    // file serves them all.
    const CFPreferencesOperation operation;
    const std::int32_t count = GetCountOfLoginItems(kCFPreferencesAnyUser);
    if (count <= 0) return add != 0 ? AddInstallPath() : 1;
    const std::int32_t match = FindInstallPath(count);
    if (add != 0) return match >= 0 ? 1 : AddInstallPath();
    return match >= 0 ? RemoveLoginItemAtIndex(kCFPreferencesAnyUser, match) : 1;
}
