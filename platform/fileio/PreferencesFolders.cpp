/*
 * Finds where preferences live for the current user and for all users. One environment variable
 * moves both under a single root, in its CurrentUser and AnyUser subfolders. Otherwise the user
 * folder comes from the config folder or the home folder, and the shared folder is fixed.
 */
#include "platform/fileio/PreferencesFolders.h"

#include "platform/fileio/EnvironmentVariable.h"

#include <pwd.h>
#include <unistd.h>

namespace {
constexpr const char* kRootVariable = "KOLVEX_PREFERENCES_ROOT";
constexpr const char* kSystemFolder = "/var/lib/kolvex/Preferences";

std::optional<std::string> HomeFolder() {
    // HOME comes before the password database, and an empty HOME counts as unset.
    if (auto home = EnvironmentVariable("HOME")) return home;
    const passwd* entry = getpwuid(getuid());
    if (entry == nullptr || entry->pw_dir == nullptr || *entry->pw_dir == '\0') return std::nullopt;
    return std::string(entry->pw_dir);
}
} // namespace

std::optional<std::string> CurrentUserPreferencesFolder() {
    if (auto root = EnvironmentVariable(kRootVariable)) return *root + "/CurrentUser";
    auto config = EnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, and the home folder is used instead.
    if (config && config->front() == '/') return *config + "/kolvex/Preferences";
    if (auto home = HomeFolder()) return *home + "/.config/kolvex/Preferences";
    return std::nullopt;
}

std::string AnyUserPreferencesFolder() {
    if (auto root = EnvironmentVariable(kRootVariable)) return *root + "/AnyUser";
    return kSystemFolder;
}
