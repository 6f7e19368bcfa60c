/*
 * Finds, opens and creates the registry folder and its class sub-folders, refusing any that is not
 * a directory of the effective user with no access for group or others. Each folder is held by its
 * descriptor: sub-folders are opened with openat and made with mkdirat relative to it, and sockets
 * are listed by reading it. PathThrough turns the descriptor into a /proc path for calls that take
 * only a path. The effective user and the /proc number of the process are looked up once and
 * forgotten in a forked child.
 */
#include "platform/iokit/IORegistryFolder.h"

#include "platform/fileio/EnvironmentVariable.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// O_NOFOLLOW makes a symbolic link at the last component fail instead of being followed, and
// O_DIRECTORY makes anything but a folder fail. O_CLOEXEC keeps the descriptor out of programs the
// process executes.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

bool IsClassNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// What every exchange needs to know of the process, asked once; a forked child (one that drops
// to another user, say) asks again.
struct ProcessFacts {
    std::optional<uid_t> user;
    std::optional<long> procNumber; // its number in /proc, -1 when /proc does not say
};

ProcessFacts& Known() {
    static ProcessFacts facts;
    // The static bool registers the fork handler only once. The child handler clears both facts,
    // so the child looks them up again.
    [[maybe_unused]] static const bool forgetInChild =
        pthread_atfork(nullptr, nullptr, [] { facts = ProcessFacts{}; }) == 0;
    return facts;
}

uid_t EffectiveUser() {
    ProcessFacts& known = Known();
    if (!known.user) known.user = geteuid();
    return *known.user;
}

// The process's number as the mounted /proc numbers it: what /proc/self leads to, which a path
// through /proc/self would look up again on every connection.
long ProcNumber() {
    ProcessFacts& known = Known();
    if (!known.procNumber) {
        char link[32] = {};
        // readlink does not end the text with a zero; reading at most 31 bytes into the zeroed
        // buffer leaves one. For a link that reads 1234, strtol stops at the end and 1234 is kept.
        // Text that is not wholly a positive number gives -1, which is cached too, so /proc/self
        // is not read again.
        const ssize_t size = readlink("/proc/self", link, sizeof link - 1);
        char* end = link;
        const long number = size > 0 ? std::strtol(link, &end, 10) : -1;
        known.procNumber = size > 0 && end == link + size && number > 0 ? number : -1;
    }
    return *known.procNumber;
}

// Any access for group or others is refused, not only writing: the folder lists who serves.
bool IsPrivate(int fd) {
    struct stat info {};
    // The mode test covers the read, write and execute bits of group and others alike, so 0701 is
    // refused just as 0770 is.
    return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == EffectiveUser() &&
           (info.st_mode & 077) == 0;
}

bool IsSocket(int folder, const char* name, unsigned char type) {
    // The entry itself is examined only when the directory entry gives no type, and then without
    // following a link, so a link to a socket does not count.
    if (type != DT_UNKNOWN) return type == DT_SOCK;
    struct stat info {};
    return fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISSOCK(info.st_mode);
}

std::string NotPrivate(const std::string& path) {
    return path + " is not a folder of this user closed to others (mode 0700)";
}

} // namespace

std::string IORegistryFolderPath() {
    if (auto path = EnvironmentVariable("KOLVEX_IOREGISTRY")) return *path;
    if (auto runtime = EnvironmentVariable("XDG_RUNTIME_DIR"))
        return *runtime + "/kolvex-ioregistry";
    return "/tmp/kolvex-ioregistry-" + std::to_string(EffectiveUser());
}

bool IOIsValidClassName(std::string_view className) {
    // Refusing a leading '.' rules out '.' and '..', and '/' is not a class name character, so a
    // valid name always names one entry inside its class folder.
    if (className.empty() || className.size() > 64 || className.front() == '.') return false;
    for (char c : className)
        if (!IsClassNameCharacter(c)) return false;
    return true;
}

std::unique_ptr<IORegistryFolder> IORegistryFolder::Open(const std::string& path,
                                                         IOFolderState& state) {
    FileDescriptor fd(open(path.c_str(), kFolderFlags));
    if (fd.Get() < 0) {
        // Only a missing folder is kMissing. A link in its place (O_NOFOLLOW), a file
        // (O_DIRECTORY), denied access or any other error counts as kUnsafe.
        state = errno == ENOENT ? IOFolderState::kMissing : IOFolderState::kUnsafe;
        return nullptr;
    }
    if (!IsPrivate(fd.Get())) {
        state = IOFolderState::kUnsafe;
        return nullptr;
    }
    state = IOFolderState::kPrivate;
    return std::unique_ptr<IORegistryFolder>(new IORegistryFolder(std::move(fd), path));
}

std::unique_ptr<IORegistryFolder> IORegistryFolder::Make(const std::string& path,
                                                         std::string& error) {
    // An existing folder is accepted here and judged by Open, so a folder with a wider mode or
    // another owner is not repaired but refused.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    IOFolderState state = IOFolderState::kMissing;
    std::unique_ptr<IORegistryFolder> folder = Open(path, state);
    // The state is not passed on, so a folder that vanished between mkdir and Open also gives the
    // not-private message.
    if (!folder) error = NotPrivate(path);
    return folder;
}

std::unique_ptr<IORegistryFolder> IORegistryFolder::OpenInside(std::string_view name) const {
    const std::string entry(name);
    // The open is relative to this folder's descriptor, so it reaches the sub-folder of the folder
    // that was opened even if the path has since moved.
    FileDescriptor fd(openat(Descriptor(), entry.c_str(), kFolderFlags));
    if (fd.Get() < 0) return nullptr;
    return std::unique_ptr<IORegistryFolder>(
        new IORegistryFolder(std::move(fd), mPath + "/" + entry));
}

std::unique_ptr<IORegistryFolder> IORegistryFolder::MakeInside(std::string_view name,
                                                               std::string& error) const {
    const std::string path = mPath + "/" + std::string(name);
    if (mkdirat(Descriptor(), std::string(name).c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<IORegistryFolder> folder = OpenInside(name);
    // Unlike OpenInside, this checks the result, since EEXIST lets an existing entry through.
    if (!folder || !IsPrivate(folder->Descriptor())) {
        error = NotPrivate(path);
        return nullptr;
    }
    return folder;
}

bool IORegistryFolder::ListSockets(std::vector<std::string>& names) const {
    // Straight from the descriptor: a directory stream would first check it again and dup it.
    alignas(dirent64) char buffer[4096];
    for (;;) {
        // getdents64 continues from the descriptor's current offset, so after one full listing
        // another call finds nothing more. Names already in the vector are kept and sorted with
        // the new ones, and a failure part way leaves the names read so far.
        const ssize_t count = getdents64(Descriptor(), buffer, sizeof buffer);
        if (count < 0) return false;
        if (count == 0) break;
        for (ssize_t at = 0; at < count;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            // The leading '.' test skips '.' and '..' as well as hidden entries.
            if (entry->d_name[0] != '.' && IsSocket(Descriptor(), entry->d_name, entry->d_type))
                names.emplace_back(entry->d_name);
            at += entry->d_reclen;
        }
    }
    std::sort(names.begin(), names.end());
    return true;
}

std::string IORegistryFolder::PathThrough(std::string_view name) const {
    const long process = ProcNumber();
    // For process 1234, descriptor 7 and name s, the path is /proc/1234/fd/7/s; with -1 it falls
    // back to /proc/self.
    std::string path = process > 0 ? "/proc/" + std::to_string(process) : "/proc/self";
    return path.append("/fd/").append(std::to_string(Descriptor())).append("/").append(name);
}
