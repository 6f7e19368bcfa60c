#include "corefoundation/CFPreferencesDomain.h"

#include "corefoundation/CFDictionaryObject.h"
#include "corefoundation/CFPropertyListConverter.h"
#include "fileio/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The whole file, or nullopt when it cannot be read; info describes what was read.
std::optional<std::string> ReadFile(const std::string& path, struct stat& info) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    bool good = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    char buffer[65536];
    while (good) {
        const ssize_t done = read(fd, buffer, sizeof buffer);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            good = done == 0;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(done));
    }
    close(fd);
    if (!good) return std::nullopt;
    return bytes;
}

// Replaces the file whole, making its folders as needed; written describes the new file. A folder
// that cannot be flushed only weakens what survives a crash, so it is no failure.
bool WriteFile(const std::string& path, const std::string& bytes, mode_t mode,
               struct stat& written) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size()) return false;
    const AtomicWriteOptions options{
        .createFolders = true, .mode = mode, .requireFolderFlush = false};
    return WriteFileAtomically(path, std::as_bytes(std::span(bytes.data(), bytes.size())), options,
                               &written) == 0;
}

CFMutableDictionaryRef NewDictionary() {
    return CFDictionaryCreateMutable(kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks,
                                     &kCFTypeDictionaryValueCallBacks);
}
} // namespace

CFPreferencesDomain::CFPreferencesDomain(std::string path)
    : mPath(std::move(path)), mPending(NewDictionary()) {}

CFPreferencesDomain::~CFPreferencesDomain() {
    CFRelease(mContents);
    CFRelease(mPending);
}

void CFPreferencesDomain::ReplaceContents(CFDictionaryRef contents) {
    CFRelease(mContents);
    mContents = contents;
}

void CFPreferencesDomain::Forget(State state) {
    mState = state;
    mIdentity.reset();
    ReplaceContents(nullptr);
}

void CFPreferencesDomain::Refresh() {
    struct stat info {};
    if (stat(mPath.c_str(), &info) != 0) {
        Forget(errno == ENOENT || errno == ENOTDIR ? State::kMissing : State::kUnusable);
        return;
    }
    if (mIdentity && *mIdentity == FileIdentity::Of(info)) return;

    const std::optional<std::string> bytes = ReadFile(mPath, info);
    if (!bytes) {
        Forget(State::kUnusable);
        return;
    }
    ReplaceContents(CFDictionaryFromPropertyListBytes(*bytes));
    mState = mContents != nullptr ? State::kLoaded : State::kUnusable;
    mIdentity = FileIdentity::Of(info);
    mMode = info.st_mode & 07777;
}

CFPropertyListRef CFPreferencesDomain::CopyValue(CFStringRef key) {
    Refresh();
    if (const auto* pending = mPending->Find(key)) return CFRetain(pending->value);
    if (mState != State::kLoaded) return nullptr;
    return CFRetain(CFDictionaryGetValue(mContents, key));
}

void CFPreferencesDomain::SetValue(CFStringRef key, CFPropertyListRef value) {
    CFDictionarySetValue(mPending, key, value);
}

bool CFPreferencesDomain::Synchronize() {
    Refresh();
    if (mState == State::kUnusable) return false;
    if (CFDictionaryGetCount(mPending) == 0) return true;

    CFMutableDictionaryRef merged =
        mContents != nullptr ? CFDictionaryCreateMutableCopy(kCFAllocatorDefault, 0, mContents)
                             : NewDictionary();
    for (const auto& entry : mPending->Entries()) {
        if (entry.value == nullptr)
            CFDictionaryRemoveValue(merged, entry.key);
        else
            CFDictionarySetValue(merged, entry.key, entry.value);
    }
    const std::optional<std::string> bytes = PropertyListBytesFromCFDictionary(merged);
    struct stat written {};
    if (!bytes || !WriteFile(mPath, *bytes, mMode, written)) {
        CFRelease(merged);
        return false;
    }
    ReplaceContents(merged);
    mState = State::kLoaded;
    mIdentity = FileIdentity::Of(written);
    CFRelease(mPending);
    mPending = NewDictionary();
    return true;
}
