#include "fileio/AtomicFile.h"

#include "fileio/FileDescriptor.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

int MakeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) return 0;
    }
}

int WriteAll(int fd, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        bytes = bytes.subspan(std::size_t(count));
    }
    return 0;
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
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (options.createFolders) {
        if (const int error = MakeFolders(folder); error != 0) return error;
    }
    std::optional<mode_t> mode = options.mode;
    struct stat old {};
    if (!mode && options.replace && ::stat(path.c_str(), &old) == 0) mode = old.st_mode & 07777;

    std::string temporary;
    int created = -1;
    for (int attempt = 0; attempt < 100 && created < 0; ++attempt) {
        temporary = folder + "/." + name + "." + std::to_string(::getpid()) + "." +
                    std::to_string(sTemporaryCounter++) + ".tmp";
        created = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (created < 0 && errno != EEXIST) return errno;
    }
    if (created < 0) return EIO; // every name was taken: no cause of the caller's
    FileDescriptor fd(created);

    int error = WriteAll(fd.Get(), bytes);
    if (error == 0 && mode && ::fchmod(fd.Get(), *mode) != 0) error = errno;
    if (error == 0 && ::fsync(fd.Get()) != 0) error = errno;
    if (error == 0 && written != nullptr && ::fstat(fd.Get(), written) != 0) error = errno;
    if (fd.Close() != 0 && error == 0) error = errno;
    if (error == 0) {
        // link refuses to replace an existing file, rename replaces it in one step.
        const int moved = options.replace ? ::rename(temporary.c_str(), path.c_str())
                                          : ::link(temporary.c_str(), path.c_str());
        if (moved != 0) error = errno;
    }
    if (error != 0 || !options.replace) ::unlink(temporary.c_str());
    if (error != 0) return error;
    const int flushed = SyncFolder(folder);
    return options.requireFolderFlush ? flushed : 0;
}
