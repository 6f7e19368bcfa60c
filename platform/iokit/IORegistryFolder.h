#pragma once
// The registry folder: driver processes publish each service as a socket in it, one sub-folder
// per class name. It must belong to the user and be closed to everyone else, since whoever can
// write in it can stand in for the driver.

#include <string>
#include <string_view>

// KOLVEX_IOREGISTRY when set, else $XDG_RUNTIME_DIR/kolvex-ioregistry, else
// /tmp/kolvex-ioregistry-<uid>.
std::string IORegistryFolderPath();

// Class names become path components: letters, digits, '_', '-' and '.', not starting with '.',
// at most 64 bytes.
bool IOIsValidClassName(std::string_view className);

enum class IOFolderState { kMissing, kPrivate, kUnsafe };

// kPrivate only for a real folder (no symbolic link) owned by the user with no access for
// group or others.
IOFolderState IOCheckPrivateFolder(const std::string& path);

// Creates the folder with mode 0700 when it is missing. False, with the reason in error, when it
// cannot be made or is not private.
bool IOMakePrivateFolder(const std::string& path, std::string& error);
