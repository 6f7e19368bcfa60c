#include "corefoundation/CFPreferences.h"

#include "corefoundation/CFPreferencesCache.h"
#include "corefoundation/CFPreferencesDomain.h"
#include "corefoundation/CFPreferencesLocation.h"
#include "corefoundation/CFStringObject.h"

#include <map>
#include <memory>

namespace {
const CFStringObject gAnyUser("kCFPreferencesAnyUser", CFObject::Lifetime::kImmortal);
const CFStringObject gCurrentUser("kCFPreferencesCurrentUser", CFObject::Lifetime::kImmortal);
const CFStringObject gAnyHost("kCFPreferencesAnyHost", CFObject::Lifetime::kImmortal);
const CFStringObject gCurrentHost("kCFPreferencesCurrentHost", CFObject::Lifetime::kImmortal);

std::map<std::string, std::unique_ptr<CFPreferencesDomain>>& Domains() {
    static std::map<std::string, std::unique_ptr<CFPreferencesDomain>> domains;
    return domains;
}

// The domain of the arguments, or null when they name none.
CFPreferencesDomain* DomainFor(CFStringRef applicationID, CFStringRef userName,
                               CFStringRef hostName) {
    const std::optional<std::string> path =
        CFPreferencesFilePath(applicationID, userName, hostName);
    if (!path) return nullptr;
    auto& domain = Domains()[*path];
    if (!domain) domain = std::make_unique<CFPreferencesDomain>(*path);
    return domain.get();
}

bool IsString(CFTypeRef object) {
    return CFGetTypeID(object) == kCFStringTypeID;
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
    Domains().clear();
}
