/*
 * Maps the preferences calls onto one CFPreferencesDomain per file path, made on first use and
 * kept until CFPreferencesFlushCaches. DomainFor turns the arguments into a path with
 * CFPreferencesFilePath. Within a running CFPreferencesOperation it reuses the last domain found
 * when the same arguments come again. Keys that are not strings are refused before any domain is
 * looked up.
 */
#include "platform/corefoundation/CFPreferences.h"

#include "platform/corefoundation/CFPreferencesCache.h"
#include "platform/corefoundation/CFPreferencesDomain.h"
#include "platform/corefoundation/CFPreferencesLocation.h"
#include "platform/corefoundation/CFPreferencesOperation.h"
#include "platform/corefoundation/CFStringObject.h"

#include <map>
#include <memory>

namespace {
// Immortal strings whose addresses are the user and host constants; DomainFor's reuse check
// compares user and host arguments by address.
const CFStringObject gAnyUser("kCFPreferencesAnyUser", CFObject::Lifetime::kImmortal);
const CFStringObject gCurrentUser("kCFPreferencesCurrentUser", CFObject::Lifetime::kImmortal);
const CFStringObject gAnyHost("kCFPreferencesAnyHost", CFObject::Lifetime::kImmortal);
const CFStringObject gCurrentHost("kCFPreferencesCurrentHost", CFObject::Lifetime::kImmortal);

// Keyed by file path, so different arguments that name the same file share one domain and its
// pending values.
std::map<std::string, std::unique_ptr<CFPreferencesDomain>>& Domains() {
    static std::map<std::string, std::unique_ptr<CFPreferencesDomain>> domains;
    return domains;
}

bool IsString(CFTypeRef object) {
    return CFGetTypeID(object) == kCFStringTypeID;
}

// The domain last found within the running operation: where domains lie does not change
// during one, and finding the place again for every value read would cost more than the read.
struct LastDomain {
    unsigned long operation = 0;
    std::string applicationID;
    CFStringRef userName = nullptr;
    CFStringRef hostName = nullptr;
    CFPreferencesDomain* domain = nullptr;
};

LastDomain& Last() {
    static LastDomain last;
    return last;
}

// The domain of the arguments, or null when they name none.
CFPreferencesDomain* DomainFor(CFStringRef applicationID, CFStringRef userName,
                               CFStringRef hostName) {
    const unsigned long operation = CFPreferencesOperation::Current();
    LastDomain& last = Last();
    // Operation 0 means none is running, and then nothing is reused. The application ID is
    // compared by text, so a new string of the same text still matches.
    if (operation != 0 && last.operation == operation && last.userName == userName &&
        last.hostName == hostName && IsString(applicationID) &&
        AsString(applicationID)->Text() == last.applicationID)
        return last.domain;

    const std::optional<std::string> path =
        CFPreferencesFilePath(applicationID, userName, hostName);
    if (!path) return nullptr;
    // The map entry starts empty and is filled only the first time; the domain then lives until
    // the map is cleared.
    auto& domain = Domains()[*path];
    if (!domain) domain = std::make_unique<CFPreferencesDomain>(*path);
    if (operation != 0)
        last = {operation, AsString(applicationID)->Text(), userName, hostName, domain.get()};
    return domain.get();
}
} // namespace

const CFStringRef kCFPreferencesAnyUser = &gAnyUser;
const CFStringRef kCFPreferencesCurrentUser = &gCurrentUser;
const CFStringRef kCFPreferencesAnyHost = &gAnyHost;
const CFStringRef kCFPreferencesCurrentHost = &gCurrentHost;

CFPropertyListRef CFPreferencesCopyValue(CFStringRef key, CFStringRef applicationID,
                                         CFStringRef userName, CFStringRef hostName) {
    if (!IsString(key)) return nullptr;
    CFPreferencesDomain* domain = DomainFor(applicationID, userName, hostName);
    return domain != nullptr ? domain->CopyValue(key) : nullptr;
}

void CFPreferencesSetValue(CFStringRef key, CFPropertyListRef value, CFStringRef applicationID,
                           CFStringRef userName, CFStringRef hostName) {
    if (!IsString(key)) return;
    if (CFPreferencesDomain* domain = DomainFor(applicationID, userName, hostName))
        domain->SetValue(key, value);
}

Boolean CFPreferencesSynchronize(CFStringRef applicationID, CFStringRef userName,
                                 CFStringRef hostName) {
    CFPreferencesDomain* domain = DomainFor(applicationID, userName, hostName);
    return domain != nullptr && domain->Synchronize();
}

void CFPreferencesFlushCaches() {
    // Last is reset before the domains go, so no reused pointer outlives its domain.
    Last() = {};
    Domains().clear();
}
