/*
 * Holds one preferences file. mContents is the dictionary last parsed from it, and mPending holds
 * the values set since the last synchronisation, with null marking a removal. Refresh rereads the
 * file only when its stat identity has changed, and at most once per CFPreferencesOperation unless
 * forced. Synchronize rereads the file, merges the pending values into its keys, writes the result
 * atomically and then adopts it as the parsed contents.
 */
#include "platform/corefoundation/CFPreferencesDomain.h"

#include "platform/corefoundation/CFDictionaryObject.h"
#include "platform/corefoundation/CFPreferencesOperation.h"
#include "platform/corefoundation/CFPropertyListConverter.h"
#include "platform/fileio/AtomicFile.h"
#include "platform/fileio/BoundedFile.h"

#include <cerrno>
#include <vector>

namespace {
// Far above any real domain; larger files are refused before they are read.
constexpr std::size_t kMaxFileSize = 64 << 20;

// Replaces the file whole, making its folders as needed; written describes the new file. A folder
// that cannot be flushed only weakens what survives a crash, so it is no failure.
bool WriteFile(const std::string& path, const std::string& bytes, mode_t mode,
               struct stat& written) {
    const std::size_t slash = path.rfind('/');
    // A path with no slash, or one ending in a slash, names no file under a folder and is refused.
    if (slash == std::string::npos || slash + 1 == path.size()) return false;
    const AtomicWriteOptions options{
        .createFolders = true, .mode = mode, .requireFolderFlush = false, .followLinks = true};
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

void CFPreferencesDomain::Refresh(bool always) {
    const unsigned long operation = CFPreferencesOperation::Current();
    // Within one operation the file is checked only once; Synchronize passes always, so it merges
    // into what the file holds now.
    if (!always && operation != 0 && mCheckedIn == operation) return;
    mCheckedIn = operation;
    struct stat info {};
    if (stat(mPath.c_str(), &info) != 0) {
        // A missing file or folder is an empty domain that can still be written; any other stat
        // error makes the domain unusable.
        Forget(errno == ENOENT || errno == ENOTDIR ? State::kMissing : State::kUnusable);
        return;
    }
    // An unchanged identity keeps the parsed contents and format without reading the file again.
    if (mIdentity && *mIdentity == FileIdentity::Of(info)) return;

    std::vector<std::uint8_t> bytes;
    if (ReadFileBounded(mPath, {.maxSize = kMaxFileSize}, bytes, &info) != 0) {
        Forget(State::kUnusable);
        return;
    }
    // The format starts as XML, so an empty file is written back as XML; the parser receives
    // mFormat to record the format it read.
    mFormat = kCFPropertyListXMLFormat_v1_0;
    if (bytes.empty()) {
        ReplaceContents(NewDictionary());
    } else {
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        ReplaceContents(CFDictionaryFromPropertyListBytes(text, &mFormat));
    }
    mState = mContents != nullptr ? State::kLoaded : State::kUnusable;
    mIdentity = FileIdentity::Of(info);
    mMode = info.st_mode & 07777;
}

CFPropertyListRef CFPreferencesDomain::CopyValue(CFStringRef key) {
    Refresh(false);
    // A key set and not yet synchronised answers from mPending even when the file is unusable, so
    // a removal set with null hides the file's value.
    if (const auto* pending = mPending->Find(key)) return CFRetain(pending->value);
    if (mState != State::kLoaded) return nullptr;
    return CFRetain(CFDictionaryGetValue(mContents, key));
}

void CFPreferencesDomain::SetValue(CFStringRef key, CFPropertyListRef value) {
    CFDictionarySetValue(mPending, key, value);
}

bool CFPreferencesDomain::Synchronize() {
    Refresh(true);
    if (mState == State::kUnusable) return false;
    // With nothing pending there is nothing to write, so a usable domain reports success without
    // touching the file.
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
    CFPropertyListFormat format = mFormat;
    const std::optional<std::string> bytes = PropertyListBytesFromCFDictionary(merged, format);
    struct stat written {};
    // On failure the pending values stay for a later Synchronize, and only the merged copy is
    // dropped.
    if (!bytes || !WriteFile(mPath, *bytes, mMode, written)) {
        CFRelease(merged);
        return false;
    }
    ReplaceContents(merged);
    mState = State::kLoaded;
    mFormat = format;
    // Recording the identity of the written file lets the next Refresh keep merged instead of
    // parsing the file just written.
    mIdentity = FileIdentity::Of(written);
    CFRelease(mPending);
    mPending = NewDictionary();
    return true;
}
