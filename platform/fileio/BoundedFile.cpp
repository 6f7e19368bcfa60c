#include "platform/fileio/BoundedFile.h"

#include "platform/fileio/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <unistd.h>

namespace {

// Reads into contents[filled, size); the count read, 0 at the end of the file, or -1.
ssize_t ReadSome(int fd, std::vector<std::uint8_t>& contents, std::size_t filled) {
    for (;;) {
        const ssize_t count = ::read(fd, contents.data() + filled, contents.size() - filled);
        if (count >= 0 || errno != EINTR) return count;
    }
}

int ReadToEnd(int fd, std::size_t size, std::size_t maxSize, std::vector<std::uint8_t>& contents) {
    // One byte more than the size shows at once whether the file grew since fstat.
    contents.resize(size + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == contents.size()) {
            if (filled > maxSize) return EFBIG;
            contents.resize(std::min(maxSize + 1, filled * 2));
        }
        const ssize_t count = ReadSome(fd, contents, filled);
        if (count < 0) return errno;
        if (count == 0) break;
        filled += std::size_t(count);
    }
    if (filled > maxSize) return EFBIG;
    contents.resize(filled);
    return 0;
}

} // namespace

int ReadFileBounded(const std::string& path, const BoundedReadOptions& options,
                    std::vector<std::uint8_t>& contents, struct stat* info) {
    contents.clear();
    // O_NONBLOCK keeps a fifo from hanging the open; a regular file ignores it.
    int flags = (options.forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC;
    if (!options.followLinks) flags |= O_NOFOLLOW;
    FileDescriptor fd(::open(path.c_str(), flags));
    if (fd.Get() < 0) return errno;
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) return errno;
    if (S_ISDIR(status.st_mode)) return EISDIR;
    if (!S_ISREG(status.st_mode)) return EINVAL;
    if (status.st_size < 0 || std::uint64_t(status.st_size) > options.maxSize) return EFBIG;
    int error = 0;
    try {
        error = ReadToEnd(fd.Get(), std::size_t(status.st_size), options.maxSize, contents);
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
    }
    if (error != 0) {
        contents.clear();
        contents.shrink_to_fit();
        return error;
    }
    if (info != nullptr) *info = status;
    return 0;
}
