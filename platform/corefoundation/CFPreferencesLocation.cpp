/*
 * Maps an application ID, a user constant and a host constant to the path of a domain's plist
 * file, or refuses the combination. The user constant picks the folder. The host constant picks
 * either the folder itself or its ByHost subfolder with the machine's host ID in the name. The
 * application ID becomes the file name only after a check that it cannot leave the folder.
 */
#include "platform/corefoundation/CFPreferencesLocation.h"

#include "platform/corefoundation/CFPreferences.h"
#include "platform/corefoundation/CFStringObject.h"
#include "platform/fileio/PreferencesFolders.h"

#include <cctype>
#include <fstream>
#include <iterator>

namespace {
// The machine ID does not change while the process runs. Older systems keep it only where
// D-Bus put it.
const std::optional<std::string>& HostID() {
    // Computed once, on the first call. A path that cannot be opened reads as empty text, which
    // HostIDFromMachineIDText refuses, so the loop goes on to the next path.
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
    // Trailing line ends go first, so "ab12\n" yields "ab12", and a file holding only "\n" ends up
    // empty and is refused.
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
    // The constants are compared by pointer, so a string that merely spells a constant's name
    // leaves folder empty and the domain is refused.
    if (userName == kCFPreferencesAnyUser)
        folder = AnyUserPreferencesFolder();
    else if (userName == kCFPreferencesCurrentUser)
        folder = CurrentUserPreferencesFolder();
    if (!folder) return std::nullopt;

    if (hostName == kCFPreferencesAnyHost) return *folder + "/" + name + ".plist";
    // A host value other than the two constants, or the current host on a machine with no readable
    // ID, refuses the domain.
    if (hostName != kCFPreferencesCurrentHost || !HostID()) return std::nullopt;
    return *folder + "/ByHost/" + name + "." + *HostID() + ".plist";
}
