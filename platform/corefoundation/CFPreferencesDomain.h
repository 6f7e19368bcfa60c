#pragma once
// One preferences domain: its file, the dictionary last parsed from it, and the values set and
// not yet written. The file is parsed again only when its identity changes, so every read sees
// what another program wrote while repeated reads of an unchanged file stay cheap; within one
// CFPreferencesOperation the identity is checked once. A symbolic link at the domain's path is
// read and written through. An empty file is an empty domain.

#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFPreferences.h"
#include "platform/corefoundation/CFPropertyListConverter.h"
#include "platform/corefoundation/FileIdentity.h"

#include <optional>
#include <string>

class CFPreferencesDomain {
public:
    explicit CFPreferencesDomain(std::string path);
    CFPreferencesDomain(const CFPreferencesDomain&) = delete;
    CFPreferencesDomain& operator=(const CFPreferencesDomain&) = delete;
    ~CFPreferencesDomain();

    CFPropertyListRef CopyValue(CFStringRef key);
    void SetValue(CFStringRef key, CFPropertyListRef value);
    bool Synchronize();

private:
    enum class State {
        kMissing,  // no file: an empty domain
        kLoaded,   // mContents holds the file
        kUnusable, // the file cannot be read or parsed; it is never written over
    };

    // Brings mState and mContents up to the file; unless always, only once per operation.
    void Refresh(bool always);
    void Forget(State state);
    void ReplaceContents(CFDictionaryRef contents);

    std::string mPath;
    State mState = State::kMissing;
    std::optional<FileIdentity> mIdentity; // of the file that mState and mContents describe
    unsigned long mCheckedIn = 0;          // the operation that last checked the file
    mode_t mMode = 0644;
    CFPropertyListFormat mFormat = kCFPropertyListXMLFormat_v1_0; // kept on every rewrite
    CFDictionaryRef mContents = nullptr;
    CFMutableDictionaryRef mPending; // a null value removes its key
};
