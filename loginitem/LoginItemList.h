#pragma once
// The login window's list of applications to open at login, kept in its preferences under
// "AutoLaunchedApplicationDictionary". Each call reads the list afresh; each change writes the
// whole list back at once. The user is kCFPreferencesAnyUser (every user of this host) or
// kCFPreferencesCurrentUser (this user on any host), compared by identity; anything else is
// refused.

#include "platform/corefoundation/CFString.h"

#include <cstdint>

enum : std::int32_t {
    PropertyFullPath = 1,       // the item's whole "Path"
    PropertyExecutableName = 2, // the last slash-separated component of "Path"
    PropertyHide = 3,           // "true" or "false" from "Hide"
};

// Receives every answer of ReturnLoginItemPropertyAtIndex; valid until its next call.
inline constexpr std::int32_t kReturnCharacterArraySize = 1025;
extern char ReturnCharacterArray[kReturnCharacterArraySize];

// The number of items; 0 when there are none or on failure.
std::int32_t GetCountOfLoginItems(CFStringRef user);
// A text inside ReturnCharacterArray, or null when there is no answer.
char* ReturnLoginItemPropertyAtIndex(CFStringRef user, std::int32_t property, std::int32_t index);
// Appends an item for the ASCII path, hidden only when hide is 1. 1 when the list was written.
std::int32_t AddLoginItemWithPropertiesToUser(CFStringRef user, const char* path,
                                              std::int32_t hide);
// Removes the item at the index; later items move up. 1 when the list was written.
std::int32_t RemoveLoginItemAtIndex(CFStringRef user, std::int32_t index);
