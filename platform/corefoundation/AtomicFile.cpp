/*
 * Replaces a file by writing a hidden temporary beside it, flushing and stat-ing it, renaming it
 * over the target and then flushing the folder. Helpers make each missing folder on the path and
 * write until every byte is taken.
 */
#include "corefoundation/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {
bool MakeFolders(const std::string& folder) {
    // Each prefix up to a slash is made in turn, the last pass with npos taking the whole folder:
    // "/a/b" makes "/a", then "/a/b".
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t done = write(fd, bytes.data(), bytes.size());
        // An interrupted write is retried; a write of 0 bytes counts as failure, so the loop
        // cannot spin.
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return true;
}

// The new file is in place once renamed; a folder that cannot be flushed only weakens what
// survives a crash, so it is no failure.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}
} // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode,
                         struct stat& written) {
    const std::size_t slash = path.rfind('/');
    // Needs a folder and a file name: "name" and "dir/" are refused.
    if (slash == std::string::npos || slash + 1 == path.size()) return false;
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    if (!MakeFolders(folder)) return false;

    // The temporary is in the same folder, so the rename stays on one file system; mkostemp
    // replaces the six X's.
    std::string pattern = folder + "/." + path.substr(slash + 1) + ".XXXXXX";
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;

    bool done =
        WriteAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0 && fstat(fd, &written) == 0;
    // close runs even after a failed step, and its own failure also fails the write.
    done = close(fd) == 0 && done;
    done = done && rename(temporary.data(), path.c_str()) == 0;
    if (!done) {
        unlink(temporary.data());
        return false;
    }
    SyncFolder(folder);
    return true;
}
