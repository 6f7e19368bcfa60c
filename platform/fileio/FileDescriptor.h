#pragma once
// An open descriptor that is closed on every way out.

#include <unistd.h>
#include <utility>

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : mFD(fd) {}
    ~FileDescriptor() {
        if (mFD >= 0) ::close(mFD);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : mFD(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            if (mFD >= 0) ::close(mFD);
            mFD = other.Release();
        }
        return *this;
    }

    int Get() const { return mFD; }
    // Closes now, so that a failing close is seen.
    int Close() { return ::close(std::exchange(mFD, -1)); }
    // Hands the descriptor on, to be closed by its new owner.
    int Release() { return std::exchange(mFD, -1); }

private:
    int mFD;
};
