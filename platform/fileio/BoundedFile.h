#pragma once
// Whole-file reads with a size limit: what is not a regular file, or is larger than the caller
// can use, is refused before a byte of it is read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <vector>

struct BoundedReadOptions {
    // Larger files fail with EFBIG, checked on the open file before anything is read.
    std::size_t maxSize = 0;
    // false refuses a final symbolic link (ELOOP), for paths that are already resolved.
    bool followLinks = true;
    // Opens for reading and writing, so a file that may only be read fails (EACCES).
    bool forWriting = false;
};

// Reads the regular file at path into contents, into a buffer sized once from the open file's
// size, to its end even when it shrank or grew meanwhile. Returns 0, or the errno of the step
// that failed: EISDIR for a folder and EINVAL for any other kind of file (a fifo, a socket, a
// device), which is opened without blocking and never read. info, when given, describes the
// open file. contents is empty on failure.
int ReadFileBounded(const std::string& path, const BoundedReadOptions& options,
                    std::vector<std::uint8_t>& contents, struct stat* info = nullptr);
