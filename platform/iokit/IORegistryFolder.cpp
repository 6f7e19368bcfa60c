#include "iokit/IORegistryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool IsClassNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

} // namespace

std::string IORegistryFolderPath() {
    if (std::string path = EnvironmentValue("KOLVEX_IOREGISTRY"); !path.empty()) return path;
    if (std::string runtime = EnvironmentValue("XDG_RUNTIME_DIR"); !runtime.empty())
        return runtime + "/kolvex-ioregistry";
    return "/tmp/kolvex-ioregistry-" + std::to_string(geteuid());
}

bool IOIsValidClassName(std::string_view className) {
    if (className.empty() || className.size() > 64 || className.front() == '.') return false;
    for (char c : className)
        if (!IsClassNameCharacter(c)) return false;
    return true;
}

IOFolderState IOCheckPrivateFolder(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? IOFolderState::kMissing : IOFolderState::kUnsafe;
    if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid() || (info.st_mode & 077) != 0)
        return IOFolderState::kUnsafe;
    return IOFolderState::kPrivate;
}

bool IOMakePrivateFolder(const std::string& path, std::string& error) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    if (IOCheckPrivateFolder(path) != IOFolderState::kPrivate) {
        error = path + " is not a folder of this user closed to others (mode 0700)";
        return false;
    }
    return true;
}
