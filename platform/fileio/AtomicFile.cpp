/*
 * Writes a whole file through a temporary beside the target: created exclusively, written,
 * flushed, then renamed or linked into place, with the folder flushed last. The temporary's name
 * is a dot, the target's name, the pid and a process-wide counter. That name keeps concurrent
 * writers apart, and RemoveStaleTemporaries parses it back to find the files of dead writers.
 */
#include "platform/fileio/AtomicFile.h"

#include "platform/fileio/FileDescriptor.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace {

int MakeFolders(const std::string& folder) {
    // Searching from index 1 skips a leading slash. For "/a/b" it makes "/a" and then "/a/b",
    // accepting each folder that already exists, and the full path ends the loop.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) return 0;
    }
}

int WriteAll(int fd, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        // Interrupted writes are retried, and a short write goes on with the bytes still left.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        bytes = bytes.subspan(std::size_t(count));
    }
    return 0;
}

// The file that path leads to through its final symbolic links; a dangling link gives the
// missing file it names. Folders on the way are not resolved: the file stays beside its links.
int ResolveFinalLinks(std::string& path) {
    // A chain longer than 40 links, or a loop, ends in ELOOP.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(info.st_mode)) return 0;
        // Some links report a size of 0, so 256 bytes are tried. The extra byte makes a full
        // buffer mean the target did not fit.
        std::string target(std::size_t(info.st_size > 0 ? info.st_size : 256) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) return errno;
        if (std::size_t(length) == target.size()) return ENAMETOOLONG; // changed under us
        target.resize(std::size_t(length));
        const std::size_t slash = path.rfind('/');
        // A relative target is read from the link's folder: "d/Link" pointing to "real/File" gives
        // "d/real/File".
        if (!target.empty() && target.front() != '/' && slash != std::string::npos)
            target = path.substr(0, slash + 1) + target;
        path = std::move(target);
    }
    return ELOOP;
}

std::string TemporaryPrefix(const std::string& name) {
    return "." + name + ".";
}

// The writer of a temporary file of ours, "<prefix><pid>.<n>.tmp"; 0 for any other name.
pid_t WriterOf(std::string_view entry, const std::string& prefix) {
    if (!entry.starts_with(prefix) || !entry.ends_with(".tmp")) return 0;
    // ".File.1234.7.tmp" with prefix ".File." leaves "1234.7", which is pid 1234 and counter 7.
    entry = entry.substr(prefix.size(), entry.size() - prefix.size() - 4);
    pid_t pid = 0;
    const char* const last = entry.data() + entry.size();
    const auto [afterPid, pidError] = std::from_chars(entry.data(), last, pid);
    if (pidError != std::errc() || pid <= 0 || afterPid == last || *afterPid != '.') return 0;
    unsigned counter = 0;
    const auto [end, counterError] = std::from_chars(afterPid + 1, last, counter);
    return counterError == std::errc() && end == last ? pid : 0;
}

// Removes the temporary files of name in folder whose writers are gone: a writer killed while
// writing leaves its file, and nobody else would ever take it away.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;
    const std::string prefix = TemporaryPrefix(name);
    while (const dirent* entry = ::readdir(listing)) {
        const pid_t writer = WriterOf(entry->d_name, prefix);
        if (writer == 0 || writer == ::getpid()) continue;
        // Signal 0 only checks that the process exists. Success or EPERM means the writer is still
        // alive, and only ESRCH proves it gone.
        if (::kill(writer, 0) != -1 || errno != ESRCH) continue; // alive, or not ours to ask
        struct stat info {};
        if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // Links are not followed here, so only a regular file owned by this user is removed.
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue; // not ours
        ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

int SyncFolder(const std::string& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0) return errno;
    return 0;
}

} // namespace

int WriteFileAtomically(const std::string& path, std::span<const std::byte> bytes,
                        const AtomicWriteOptions& options, struct stat* written) {
    static std::atomic<unsigned> sTemporaryCounter{0};
    std::string target = path;
    if (options.followLinks) {
        if (const int error = ResolveFinalLinks(target); error != 0) return error;
    }
    const std::size_t slash = target.rfind('/');
    // "File" gives folder ".", "/File" gives "/", and "/a/b" gives "/a" with name "b".
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (options.createFolders) {
        if (const int error = MakeFolders(folder); error != 0) return error;
    }
    std::optional<mode_t> mode = options.mode;
    struct stat old {};
    // Only a replacing write borrows the old mode. The mask 07777 keeps the permission and special
    // bits and drops the file type.
    if (!mode && options.replace && ::stat(target.c_str(), &old) == 0) mode = old.st_mode & 07777;
    RemoveStaleTemporaries(folder, name);

    std::string temporary;
    int created = -1;
    // O_EXCL refuses a name that already exists, such as one left by a former process with the
    // same pid. The counter then moves on, for up to 100 tries.
    for (int attempt = 0; attempt < 100 && created < 0; ++attempt) {
        temporary = folder + "/" + TemporaryPrefix(name) + std::to_string(::getpid()) + "." +
                    std::to_string(sTemporaryCounter++) + ".tmp";
        created = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (created < 0 && errno != EEXIST) return errno;
    }
    if (created < 0) return EIO; // every name was taken: no cause of the caller's
    FileDescriptor fd(created);

    int error = WriteAll(fd.Get(), bytes);
    if (error == 0 && mode && ::fchmod(fd.Get(), *mode) != 0) error = errno;
    // Flushing before the move keeps a crash from putting an unwritten file in the target's place.
    if (error == 0 && ::fsync(fd.Get()) != 0) error = errno;
    // rename and link keep the inode, so this stat also describes the target.
    if (error == 0 && written != nullptr && ::fstat(fd.Get(), written) != 0) error = errno;
    if (fd.Close() != 0 && error == 0) error = errno;
    if (error == 0) {
        // link refuses to replace an existing file, rename replaces it in one step.
        const int moved = options.replace ? ::rename(temporary.c_str(), target.c_str())
                                          : ::link(temporary.c_str(), target.c_str());
        if (moved != 0) error = errno;
    }
    // After a link, the temporary is a second name for the new file. After a failure, it is a
    // leftover.
    if (error != 0 || !options.replace) ::unlink(temporary.c_str());
    if (error != 0) return error;
    const int flushed = SyncFolder(folder);
    // The new file is already in place, whatever the flush returns.
    return options.requireFolderFlush ? flushed : 0;
}
