/*
 * The object behind CFStringRef keeps its text in a std::string along with a hash taken once. Hash
 * is then a plain read, and Equal can compare hashes before comparing bytes.
 */
#pragma once
// The object behind CFStringRef.

#include "platform/corefoundation/CFObject.h"
#include "platform/corefoundation/CFString.h"

#include <string>
#include <string_view>

struct CFStringObject final : CFObject {
    // Strings are counted by default; CFStringMakeConstantString passes kImmortal instead.
    CFStringObject(std::string_view text, Lifetime lifetime = Lifetime::kCounted);

    CFTypeID TypeID() const override { return kCFStringTypeID; }
    bool Equal(const CFObject& other) const override;
    CFHashCode Hash() const override { return mHash; }

    const std::string& Text() const { return mText; }

    static bool IsASCII(std::string_view text);
    static bool IsUTF8(std::string_view text);

private:
    std::string mText;
    CFHashCode mHash;
};

// The object behind a reference already known to be a string.
inline const CFStringObject* AsString(CFTypeRef object) {
    return static_cast<const CFStringObject*>(CFObject::From(object));
}
