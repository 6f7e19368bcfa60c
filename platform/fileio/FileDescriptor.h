#pragma once
// An open descriptor that is closed on every way out.

#include <unistd.h>
#include <utility>

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : mFD(fd) {}
    ~FileDescriptor() {
        if (mFD >= 0) ::close(mFD);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : mFD(std::exchange(other.mFD, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            if (mFD >= 0) ::close(mFD);
            mFD = std::exchange(other.mFD, -1);
        }
        return *this;
    }

    int Get() const { return mFD; }
    // Closes now, so that a failing close is seen.
    int Close() { return ::close(std::exchange(mFD, -1)); }

private:
    int mFD;
};
