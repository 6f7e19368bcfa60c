#include "carbon/FileContents.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : mFD(fd) {}
    ~FileDescriptor() {
        if (mFD >= 0) ::close(mFD);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return mFD; }
    // Closes now, so that a failing close is seen.
    int Close() { return ::close(std::exchange(mFD, -1)); }

private:
    int mFD;
};

OSErr ReadAll(int fd, std::vector<UInt8>& contents) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return ErrorFromErrno(errno);
    if (!S_ISREG(status.st_mode)) return notAFileErr;
    try {
        contents.assign(std::size_t(status.st_size), 0);
        std::size_t filled = 0;
        while (true) {
            if (filled == contents.size()) contents.resize(filled + 4096);
            const ssize_t count = ::read(fd, contents.data() + filled, contents.size() - filled);
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) return ErrorFromErrno(errno);
            if (count == 0) break;
            filled += std::size_t(count);
        }
        contents.resize(filled);
    } catch (const std::bad_alloc&) {
        contents.clear();
        return memFullErr;
    }
    return noErr;
}

OSErr WriteAll(int fd, std::span<const UInt8> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return ErrorFromErrno(errno);
        bytes = bytes.subspan(std::size_t(count));
    }
    return noErr;
}

OSErr SyncFolder(const std::string& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0) return ErrorFromErrno(errno);
    return noErr;
}

} // namespace

OSErr ErrorFromErrno(int error) {
    switch (error) {
    case ENOENT:
        return fnfErr;
    case ENOTDIR:
        return dirNFErr;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return permErr;
    case ENOSPC:
    case EDQUOT:
        return dskFulErr;
    case EEXIST:
        return dupFNErr;
    case EISDIR:
        return notAFileErr;
    case ENOMEM:
        return memFullErr;
    default:
        return ioErr;
    }
}

OSErr ReadFileContents(const std::string& path, bool forWriting, std::vector<UInt8>& contents) {
    contents.clear();
    // O_NONBLOCK keeps a fifo of that name from hanging the open; regular files ignore it.
    const int access = forWriting ? O_RDWR : O_RDONLY;
    FileDescriptor fd(::open(path.c_str(), access | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) return ErrorFromErrno(errno);
    return ReadAll(fd.Get(), contents);
}

OSErr WriteFileAtomically(const std::string& path, std::span<const UInt8> bytes, bool replace) {
    static std::atomic<unsigned> sTemporaryCounter{0};
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    struct stat old {};
    const bool keepMode = replace && ::stat(path.c_str(), &old) == 0;

    std::string temporary;
    int created = -1;
    for (int attempt = 0; attempt < 100 && created < 0; ++attempt) {
        temporary = folder + "/." + name + "." + std::to_string(::getpid()) + "." +
                    std::to_string(sTemporaryCounter++) + ".tmp";
        created = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (created < 0 && errno != EEXIST) return ErrorFromErrno(errno);
    }
    if (created < 0) return ioErr;
    FileDescriptor fd(created);

    OSErr result = WriteAll(fd.Get(), bytes);
    if (result == noErr && keepMode && ::fchmod(fd.Get(), old.st_mode & 07777) != 0) {
        result = ErrorFromErrno(errno);
    }
    if (result == noErr && ::fsync(fd.Get()) != 0) result = ErrorFromErrno(errno);
    if (fd.Close() != 0 && result == noErr) result = ErrorFromErrno(errno);
    if (result == noErr) {
        // link refuses to replace an existing file, rename replaces it in one step.
        const int moved = replace ? ::rename(temporary.c_str(), path.c_str())
                                  : ::link(temporary.c_str(), path.c_str());
        if (moved != 0) result = ErrorFromErrno(errno);
    }
    if (result != noErr || !replace) ::unlink(temporary.c_str());
    return result == noErr ? SyncFolder(folder) : result;
}
