#include "corefoundation/CFPreferencesLocation.h"

#include "corefoundation/CFPreferences.h"
#include "corefoundation/CFStringObject.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <unistd.h>

namespace {
constexpr const char* kRootVariable = "KOLVEX_PREFERENCES_ROOT";
constexpr const char* kSystemFolder = "/var/lib/kolvex/Preferences";

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::optional<std::string> HomeFolder() {
    if (auto home = Variable("HOME")) return home;
    const passwd* entry = getpwuid(getuid());
    if (entry == nullptr || entry->pw_dir == nullptr || *entry->pw_dir == '\0') return std::nullopt;
    return std::string(entry->pw_dir);
}

std::optional<std::string> UserFolder() {
    if (auto root = Variable(kRootVariable)) return *root + "/CurrentUser";
    auto config = Variable("XDG_CONFIG_HOME");
    if (config && config->front() == '/') return *config + "/kolvex/Preferences";
    if (auto home = HomeFolder()) return *home + "/.config/kolvex/Preferences";
    return std::nullopt;
}

std::optional<std::string> SystemFolder() {
    if (auto root = Variable(kRootVariable)) return *root + "/AnyUser";
    return std::string(kSystemFolder);
}

// The machine ID does not change while the process runs. Older systems keep it only where
// D-Bus put it.
const std::optional<std::string>& HostID() {
    static const std::optional<std::string> hostID = []() -> std::optional<std::string> {
        for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            std::ifstream file(path);
            const std::string text((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
            if (auto id = HostIDFromMachineIDText(text)) return id;
        }
        return std::nullopt;
    }();
    return hostID;
}
} // namespace

bool IsUsableApplicationID(std::string_view applicationID) {
    return !applicationID.empty() && applicationID != "." && applicationID != ".." &&
           applicationID.find('/') == std::string_view::npos;
}

std::optional<std::string> HostIDFromMachineIDText(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    for (unsigned char c : text) {
        if (!std::isxdigit(c)) return std::nullopt;
    }
    return std::string(text);
}

std::optional<std::string> CFPreferencesFilePath(CFStringRef applicationID, CFStringRef userName,
                                                 CFStringRef hostName) {
    if (CFGetTypeID(applicationID) != kCFStringTypeID) return std::nullopt;
    const std::string& name = applicationID->Text();
    if (!IsUsableApplicationID(name)) return std::nullopt;

    std::optional<std::string> folder;
    if (userName == kCFPreferencesAnyUser)
        folder = SystemFolder();
    else if (userName == kCFPreferencesCurrentUser)
        folder = UserFolder();
    if (!folder) return std::nullopt;

    if (hostName == kCFPreferencesAnyHost) return *folder + "/" + name + ".plist";
    if (hostName != kCFPreferencesCurrentHost || !HostID()) return std::nullopt;
    return *folder + "/ByHost/" + name + "." + *HostID() + ".plist";
}
