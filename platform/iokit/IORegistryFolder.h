#pragma once
// The registry folder: driver processes publish each service as a socket in it, one sub-folder
// per class name. It must belong to the user and be closed to everyone else, since whoever can
// write in it can stand in for the driver. It is checked on the descriptor that was opened, and
// everything in it is reached through that descriptor: the path may name another folder a
// moment later (in /tmp, another user can put one there before ours exists).

#include "platform/fileio/FileDescriptor.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// KOLVEX_IOREGISTRY when set, else $XDG_RUNTIME_DIR/kolvex-ioregistry, else
// /tmp/kolvex-ioregistry-<uid>.
std::string IORegistryFolderPath();

// Class names become path components: letters, digits, '_', '-' and '.', not starting with '.',
// at most 64 bytes.
bool IOIsValidClassName(std::string_view className);

enum class IOFolderState { kMissing, kPrivate, kUnsafe };

class IORegistryFolder {
public:
    // Opens the folder at path, without following a symbolic link in its place. Null, with
    // state kMissing or kUnsafe, unless it is a folder of the user with no access for group or
    // others (state kPrivate).
    static std::unique_ptr<IORegistryFolder> Open(const std::string& path, IOFolderState& state);
    // The same, after creating the folder with mode 0700 when it is missing. Null, with the
    // reason in error, when it cannot be made or is not private.
    static std::unique_ptr<IORegistryFolder> Make(const std::string& path, std::string& error);

    IORegistryFolder(const IORegistryFolder&) = delete;
    IORegistryFolder& operator=(const IORegistryFolder&) = delete;

    // A folder in this one, not through a symbolic link. Inside a private folder only the user
    // can have made it, so it is not checked again. Null, with errno set, when it cannot be
    // opened (ENOENT: missing).
    std::unique_ptr<IORegistryFolder> OpenInside(std::string_view name) const;
    // The same, after creating it with mode 0700 when it is missing; null with error.
    std::unique_ptr<IORegistryFolder> MakeInside(std::string_view name, std::string& error) const;
    // The names of the sockets in this folder, sorted, but for those whose name begins with '.';
    // false when it cannot be read. Once for a folder: the listing reads its descriptor to the
    // end.
    bool ListSockets(std::vector<std::string>& names) const;

    int Descriptor() const { return mFD.Get(); }
    // The path it was opened by, for messages.
    const std::string& Path() const { return mPath; }
    // A path to an entry of this folder through this process's descriptor, for the calls that
    // take only a path, as a socket address does: /proc/<process>/fd/<n>/<name>, the process's
    // number read from /proc/self once (/proc/self/fd/<n>/<name> when it cannot be read).
    std::string PathThrough(std::string_view name) const;

private:
    IORegistryFolder(FileDescriptor fd, std::string path)
        : mFD(std::move(fd)), mPath(std::move(path)) {}

    FileDescriptor mFD;
    std::string mPath;
};
