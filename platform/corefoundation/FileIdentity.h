#pragma once
// What tells one state of a file from another without reading it: a rewrite by rename changes
// the inode, one in place the size or the modification time.

#include <sys/stat.h>

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    time_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    static FileIdentity Of(const struct stat& info) {
        return {info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
    }
    bool operator==(const FileIdentity&) const = default;
};
