#pragma once
// Where the file of a preferences domain lives.

#include "platform/corefoundation/CFString.h"

#include <optional>
#include <string>
#include <string_view>

// The domain file for the application, user and host; nullopt when the domain is refused: an
// application ID that is not a usable file name, a user or host that is not one of the
// preferences constants, or no folder or host ID to put it under.
std::optional<std::string> CFPreferencesFilePath(CFStringRef applicationID, CFStringRef userName,
                                                 CFStringRef hostName);

// An application ID becomes part of a file name, so it must stay inside the folder: not empty,
// no "/", not "." or "..".
bool IsUsableApplicationID(std::string_view applicationID);
// This host's ID from the text of a machine-id file: hex digits only, nullopt otherwise.
std::optional<std::string> HostIDFromMachineIDText(std::string_view text);
