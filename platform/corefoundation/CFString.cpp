/*
 * Creates, copies and reads immutable strings built on CFStringObject, checking the text against
 * the requested encoding both when a string is made and when it is read back. Created strings are
 * counted objects that the caller releases. Constants come from a map kept for the whole process
 * and keyed by text, so each distinct text gets one immortal object.
 */
#include "platform/corefoundation/CFString.h"

#include "platform/corefoundation/CFStringObject.h"

#include <cstring>
#include <map>
#include <memory>

namespace {
// Whether the text can be held in the encoding; only ASCII and UTF-8 are known.
bool Encodable(std::string_view text, CFStringEncoding encoding) {
    if (encoding == kCFStringEncodingASCII) return CFStringObject::IsASCII(text);
    if (encoding == kCFStringEncodingUTF8) return CFStringObject::IsUTF8(text);
    return false;
}
} // namespace

CFTypeID CFStringGetTypeID() {
    return kCFStringTypeID;
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding encoding) {
    if (text == nullptr) return nullptr;
    const std::string_view view(text);
    // ASCII "caf\xc3\xa9" fails here because 0xC3 is above 0x7F, so the result is null and no
    // object is made.
    return Encodable(view, encoding) ? new CFStringObject(view) : nullptr;
}

// Strings never change, so a copy is the same object once more.
CFStringRef CFStringCreateCopy(CFAllocatorRef, CFStringRef string) {
    return static_cast<CFStringRef>(CFRetain(string));
}

Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize,
                           CFStringEncoding encoding) {
    if (string == nullptr || buffer == nullptr || CFGetTypeID(string) != kCFStringTypeID)
        return false;
    const std::string& text = string->Text();
    if (!Encodable(text, encoding)) return false;
    // The text needs its size plus one byte for the zero: "abcd" fits in 5 bytes but not in 4.
    if (bufferSize <= 0 || text.size() >= static_cast<std::size_t>(bufferSize)) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

CFStringRef CFStringMakeConstantString(const char* text) {
    // The comparator std::less<> lets find look up a string_view directly, without building a
    // std::string first.
    static std::map<std::string, std::unique_ptr<CFStringObject>, std::less<>> constants;
    const std::string_view view(text);
    auto found = constants.find(view);
    if (found == constants.end()) {
        auto string = std::make_unique<CFStringObject>(view, CFObject::Lifetime::kImmortal);
        found = constants.emplace(std::string(view), std::move(string)).first;
    }
    return found->second.get();
}
