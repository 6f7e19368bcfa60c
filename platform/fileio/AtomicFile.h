#pragma once
// Crash-safe whole-file writes: a reader sees the old bytes or the new, never a mix, and a crash
// leaves one of the two on disk.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <sys/stat.h>

struct AtomicWriteOptions {
    // false creates path and fails with EEXIST when it exists.
    bool replace = true;
    // Makes the missing folders of path (mode 0755 less the umask) first.
    bool createFolders = false;
    // The new file's mode; unset keeps the mode of the file replaced, or gives a new file 0666
    // less the umask.
    std::optional<mode_t> mode = std::nullopt;
    // false takes a folder that cannot be flushed after the move as no failure: the new file is
    // in place, only a crash may still bring back the old one.
    bool requireFolderFlush = true;
    // true writes through symbolic links at path: the file they lead to is replaced (or made,
    // when they dangle) and the links stay. false replaces a link itself.
    bool followLinks = false;
};

// Writes bytes to a temporary file beside path, flushes it and moves it into place, then flushes
// the folder. Returns 0, or the errno of the step that failed; path is then as it was and no
// temporary file is left (a failing folder flush alone comes after the move). On success
// written, when given, describes the new file. Temporary files of path that a writer killed
// while writing left behind are removed first: those named for a process that no longer
// exists, and only when they belong to this user.
int WriteFileAtomically(const std::string& path, std::span<const std::byte> bytes,
                        const AtomicWriteOptions& options, struct stat* written = nullptr);
