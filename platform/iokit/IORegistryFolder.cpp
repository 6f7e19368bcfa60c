#include "platform/iokit/IORegistryFolder.h"

#include "platform/fileio/EnvironmentVariable.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool IsClassNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// Any access for group or others is refused, not only writing: the folder lists who serves.
bool IsPrivate(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & 077) == 0;
}

std::string NotPrivate(const std::string& path) {
    return path + " is not a folder of this user closed to others (mode 0700)";
}

} // namespace

std::string IORegistryFolderPath() {
    if (auto path = EnvironmentVariable("KOLVEX_IOREGISTRY")) return *path;
    if (auto runtime = EnvironmentVariable("XDG_RUNTIME_DIR"))
        return *runtime + "/kolvex-ioregistry";
    return "/tmp/kolvex-ioregistry-" + std::to_string(geteuid());
}

bool IOIsValidClassName(std::string_view className) {
    if (className.empty() || className.size() > 64 || className.front() == '.') return false;
    for (char c : className)
        if (!IsClassNameCharacter(c)) return false;
    return true;
}

std::unique_ptr<IORegistryFolder> IORegistryFolder::Open(const std::string& path,
                                                         IOFolderState& state) {
    const int fd = open(path.c_str(), kFolderFlags);
    if (fd < 0) {
        state = errno == ENOENT ? IOFolderState::kMissing : IOFolderState::kUnsafe;
        return nullptr;
    }
    if (!IsPrivate(fd)) {
        close(fd);
        state = IOFolderState::kUnsafe;
        return nullptr;
    }
    state = IOFolderState::kPrivate;
    return std::unique_ptr<IORegistryFolder>(new IORegistryFolder(fd, path));
}

std::unique_ptr<IORegistryFolder> IORegistryFolder::Make(const std::string& path,
                                                         std::string& error) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    IOFolderState state = IOFolderState::kMissing;
    std::unique_ptr<IORegistryFolder> folder = Open(path, state);
    if (!folder) error = NotPrivate(path);
    return folder;
}

IORegistryFolder::~IORegistryFolder() {
    close(mFD);
}

std::unique_ptr<IORegistryFolder> IORegistryFolder::OpenInside(std::string_view name) const {
    const std::string entry(name);
    const int fd = openat(mFD, entry.c_str(), kFolderFlags);
    if (fd < 0) return nullptr;
    return std::unique_ptr<IORegistryFolder>(new IORegistryFolder(fd, mPath + "/" + entry));
}

std::unique_ptr<IORegistryFolder> IORegistryFolder::MakeInside(std::string_view name,
                                                               std::string& error) const {
    const std::string path = mPath + "/" + std::string(name);
    if (mkdirat(mFD, std::string(name).c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<IORegistryFolder> folder = OpenInside(name);
    if (!folder || !IsPrivate(folder->Descriptor())) {
        error = NotPrivate(path);
        return nullptr;
    }
    return folder;
}

std::string IORegistryFolder::PathThrough(std::string_view name) const {
    return "/proc/self/fd/" + std::to_string(mFD) + "/" + std::string(name);
}
