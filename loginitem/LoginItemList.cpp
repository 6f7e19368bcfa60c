/*
 * Reads and edits the login window's "AutoLaunchedApplicationDictionary" through the CFPreferences
 * layer. Each public call maps its user to a host with HostFor and copies the stored value afresh;
 * a value that is not an array counts as no list. Changes go to a mutable copy that StoreList sets
 * and synchronizes whole. Text answers are copied into the shared ReturnCharacterArray, so they
 * outlive the list released before returning and are overwritten by the next property call.
 */
#include "loginitem/LoginItemList.h"

#include "platform/corefoundation/CoreFoundation.h"

#include <cstring>

// Holds at most 1024 characters plus the terminating NUL; PathAnswer and HideAnswer write here and
// return pointers into it.
char ReturnCharacterArray[kReturnCharacterArraySize];

namespace {
// Made once: every item read asks for them.
CFStringRef ListKey() {
    static const CFStringRef key = CFSTR("AutoLaunchedApplicationDictionary");
    return key;
}
CFStringRef ApplicationID() {
    static const CFStringRef application = CFSTR("loginwindow");
    return application;
}
CFStringRef PathKey() {
    static const CFStringRef key = CFSTR("Path");
    return key;
}
CFStringRef HideKey() {
    static const CFStringRef key = CFSTR("Hide");
    return key;
}

// The host that goes with the user, or null for a refused user.
CFStringRef HostFor(CFStringRef user) {
    // Users are matched by pointer identity, so a string that merely holds the same text as a
    // constant gets null, and every caller then refuses it.
    if (user == kCFPreferencesAnyUser) return kCFPreferencesCurrentHost;
    if (user == kCFPreferencesCurrentUser) return kCFPreferencesAnyHost;
    return nullptr;
}

bool HasType(CFTypeRef object, CFTypeID type) {
    return object != nullptr && CFGetTypeID(object) == type;
}

CFPropertyListRef CopyStoredValue(CFStringRef user, CFStringRef host) {
    return CFPreferencesCopyValue(ListKey(), ApplicationID(), user, host);
}

// The stored list, or null when there is none. A value that is not an array is no list the
// login window could read, so it counts as none here, and an add refuses to replace it.
CFArrayRef CopyList(CFStringRef user, CFStringRef host) {
    CFPropertyListRef value = CopyStoredValue(user, host);
    // The copied value is owned here, so a rejected one must be released before returning null.
    if (value != nullptr && !HasType(value, CFArrayGetTypeID())) {
        CFRelease(value);
        return nullptr;
    }
    return static_cast<CFArrayRef>(value);
}

bool StoreList(CFArrayRef list, CFStringRef user, CFStringRef host) {
    CFPreferencesSetValue(ListKey(), list, ApplicationID(), user, host);
    // Only the synchronize reports whether the file could be written, so its result alone decides
    // the 1 or 0 that the changing calls return.
    return CFPreferencesSynchronize(ApplicationID(), user, host);
}

char* PathAnswer(CFDictionaryRef item, std::int32_t property) {
    if (!CFDictionaryContainsKey(item, PathKey())) return nullptr;
    const void* path = CFDictionaryGetValue(item, PathKey());
    if (!HasType(path, CFStringGetTypeID())) return nullptr;
    CFStringRef copy = CFStringCreateCopy(kCFAllocatorDefault, static_cast<CFStringRef>(path));
    // CFStringGetCString fails when the text is not ASCII or needs more than 1024 bytes plus the
    // NUL; a 1025-character path therefore gives no answer.
    const bool converted =
        copy != nullptr && CFStringGetCString(copy, ReturnCharacterArray, kReturnCharacterArraySize,
                                              kCFStringEncodingASCII);
    CFRelease(copy);
    if (!converted) return nullptr;
    if (property == PropertyFullPath) return ReturnCharacterArray;

    // strtok writes a NUL over each slash it stops at, so the returned pointer ends at the last
    // component: "//a//b.app/" gives "b.app", while "///" or "" yields no token and the whole
    // buffer comes back unchanged.
    char* last = nullptr;
    for (char* part = std::strtok(ReturnCharacterArray, "/"); part != nullptr;
         part = std::strtok(nullptr, "/"))
        last = part;
    return last != nullptr ? last : ReturnCharacterArray;
}

char* HideAnswer(CFDictionaryRef item) {
    if (!CFDictionaryContainsKey(item, HideKey())) return nullptr;
    const void* hide = CFDictionaryGetValue(item, HideKey());
    // Compared by identity with the two boolean constants, so a stored string "true" or an integer
    // 1 gives no answer.
    if (hide == kCFBooleanTrue) return std::strcpy(ReturnCharacterArray, "true");
    if (hide == kCFBooleanFalse) return std::strcpy(ReturnCharacterArray, "false");
    return nullptr;
}
} // namespace

std::int32_t GetCountOfLoginItems(CFStringRef user) {
    CFStringRef host = HostFor(user);
    if (host == nullptr) return 0;
    CFArrayRef list = CopyList(user, host);
    if (list == nullptr) return 0;
    const auto count = static_cast<std::int32_t>(CFArrayGetCount(list));
    CFRelease(list);
    return count;
}

char* ReturnLoginItemPropertyAtIndex(CFStringRef user, std::int32_t property, std::int32_t index) {
    CFStringRef host = HostFor(user);
    if (property < PropertyFullPath || property > PropertyHide || index < 0 || host == nullptr)
        return nullptr;
    CFArrayRef list = CopyList(user, host);
    if (list == nullptr) return nullptr;

    char* answer = nullptr;
    // An index past the end leaves item null, which HasType turns into no answer.
    const void* item =
        index < CFArrayGetCount(list) ? CFArrayGetValueAtIndex(list, index) : nullptr;
    if (HasType(item, CFDictionaryGetTypeID())) {
        auto dictionary = static_cast<CFDictionaryRef>(item);
        answer =
            property == PropertyHide ? HideAnswer(dictionary) : PathAnswer(dictionary, property);
    }
    CFRelease(list);
    return answer;
}

std::int32_t AddLoginItemWithPropertiesToUser(CFStringRef user, const char* path,
                                              std::int32_t hide) {
    // Any hide other than 1, such as 2 or -1, stores false.
    CFBooleanRef hideValue = hide == 1 ? kCFBooleanTrue : kCFBooleanFalse;
    CFStringRef host = HostFor(user);
    if (host == nullptr || path == nullptr) return 0;
    CFStringRef pathString =
        CFStringCreateWithCString(kCFAllocatorDefault, path, kCFStringEncodingASCII);
    if (pathString == nullptr) return 0;

    // A stored value that is not an array is left as it is and the call fails. No value at all
    // starts from an empty array. A path already in the list is appended again, since nothing here
    // looks for it.
    CFPropertyListRef stored = CopyStoredValue(user, host);
    if (stored != nullptr && !HasType(stored, CFArrayGetTypeID())) {
        CFRelease(stored);
        CFRelease(pathString);
        return 0;
    }
    CFArrayRef list = stored != nullptr
                          ? static_cast<CFArrayRef>(stored)
                          : CFArrayCreate(kCFAllocatorDefault, nullptr, 0, &kCFTypeArrayCallBacks);
    CFMutableArrayRef copy =
        list != nullptr ? CFArrayCreateMutableCopy(kCFAllocatorDefault, 0, list) : nullptr;
    CFDictionaryRef empty =
        CFDictionaryCreate(kCFAllocatorDefault, nullptr, nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                           &kCFTypeDictionaryValueCallBacks);
    CFMutableDictionaryRef item =
        empty != nullptr ? CFDictionaryCreateMutableCopy(kCFAllocatorDefault, 0, empty) : nullptr;

    bool written = false;
    if (copy != nullptr && item != nullptr) {
        CFDictionaryAddValue(item, HideKey(), hideValue);
        CFDictionaryAddValue(item, PathKey(), pathString);
        CFArrayAppendValue(copy, item);
        written = StoreList(copy, user, host);
    }
    CFRelease(item);
    CFRelease(empty);
    CFRelease(copy);
    CFRelease(list);
    CFRelease(pathString);
    return written ? 1 : 0;
}

std::int32_t RemoveLoginItemAtIndex(CFStringRef user, std::int32_t index) {
    // The count reads the list once and CopyList reads it again. With no list the count is 0, so
    // every index, 0 included, exceeds count - 1 = -1 and is refused, as is any user that HostFor
    // refuses.
    if (index < 0 || index > GetCountOfLoginItems(user) - 1) return 0;
    CFStringRef host = HostFor(user);
    if (host == nullptr) return 0;
    CFArrayRef list = CopyList(user, host);
    if (list == nullptr) return 0;
    CFMutableArrayRef copy = CFArrayCreateMutableCopy(kCFAllocatorDefault, 0, list);
    bool written = false;
    if (copy != nullptr) {
        CFArrayRemoveValueAtIndex(copy, index);
        written = StoreList(copy, user, host);
    }
    CFRelease(copy);
    CFRelease(list);
    return written ? 1 : 0;
}
