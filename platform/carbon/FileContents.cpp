#include "carbon/FileContents.h"

#include "fileio/AtomicFile.h"
#include "fileio/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
    const int error = WriteFileAtomically(path, std::as_bytes(bytes), {.replace = replace});
    if (error == 0) return noErr;
    return ErrorFromErrno(error);
}
