/*
 * Implements length-prefixed strings whose bytes live in a buffer the subclass owns: LString works
 * through a pointer and a capacity, and LStr255 holds its own 255-byte buffer. Every assignment
 * clears the length and then goes through Append, which cuts the text at the capacity. Numbers
 * convert both ways through decimal text.
 */
#include "platform/powerplant/LString.h"

#include "platform/carbon/Resources.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

LString::LString(StringPtr inStringPtr, UInt8 inCapacity)
    : mStringPtr(inStringPtr), mCapacity(inCapacity) {
    // The length byte is cleared here, so a string is empty until something is assigned to it.
    mStringPtr[0] = 0;
}

LString& LString::operator=(const LString& inString) {
    if (this != &inString) Assign(inString.TextPtr(), inString.Length());
    return *this;
}

StringPtr LString::CopyTo(Str255 outString) const {
    std::memcpy(outString, mStringPtr, std::size_t(Length()) + 1);
    return outString;
}

LString::operator long() const {
    const std::string_view text = View();
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    // The sign is read at most once; a lone "-", or a sign followed by a non-digit, gives 0
    // because no digit accumulates.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // At most 255 digits: accumulate as unsigned so that an overlong text wraps instead of
    // overflowing a signed number.
    unsigned long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + static_cast<unsigned long>(text[i] - '0');
    }
    // For "-12" the magnitude is 12, and 0 - 12 wraps to the unsigned value whose conversion to
    // long is -12.
    return static_cast<long>(negative ? 0 - magnitude : magnitude);
}

LString& LString::Assign(const void* inBytes, std::size_t inLength) {
    mStringPtr[0] = 0;
    return Append(inBytes, inLength);
}

LString& LString::operator=(const char* inCString) {
    return Assign(inCString, inCString != nullptr ? std::strlen(inCString) : 0);
}

LString& LString::operator=(ConstStringPtr inString) {
    return Assign(inString != nullptr ? inString + 1 : nullptr,
                  inString != nullptr ? inString[0] : 0);
}

LString& LString::operator=(long inNumber) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld", inNumber);
    // snprintf writes at most 31 characters and a terminator, and the text then goes through the
    // C-string assignment.
    return *this = text;
}

LString& LString::Append(const void* inBytes, std::size_t inLength) {
    // Only the room left is filled: with 250 bytes held and capacity 255, appending 10 bytes
    // copies 5, and a full string takes nothing more.
    const std::size_t length = std::min<std::size_t>(inLength, mCapacity - Length());
    // memmove: the bytes may come from this string itself.
    if (length > 0) std::memmove(mStringPtr + 1 + Length(), inBytes, length);
    mStringPtr[0] = UInt8(Length() + length);
    return *this;
}

LString& LString::operator+=(const char* inCString) {
    return Append(inCString, inCString != nullptr ? std::strlen(inCString) : 0);
}

LString& LString::operator+=(ConstStringPtr inString) {
    return Append(inString != nullptr ? inString + 1 : nullptr,
                  inString != nullptr ? inString[0] : 0);
}

LString& LString::operator+=(const LString& inString) {
    return Append(inString.TextPtr(), inString.Length());
}

LString& LString::operator+=(char inChar) {
    return Append(&inChar, 1);
}

LStr255::LStr255() : LString(mString, 255) {}

LStr255::LStr255(const LStr255& inString) : LString(mString, 255) {
    Assign(inString.TextPtr(), inString.Length());
}

LStr255::LStr255(const LString& inString) : LString(mString, 255) {
    Assign(inString.TextPtr(), inString.Length());
}

LStr255::LStr255(const char* inCString) : LString(mString, 255) {
    *this = inCString;
}

LStr255::LStr255(ConstStringPtr inString) : LString(mString, 255) {
    *this = inString;
}

LStr255::LStr255(long inNumber) : LString(mString, 255) {
    *this = inNumber;
}

LStr255::LStr255(ResIDT inStringListID, SInt16 inIndex) : LString(mString, 255) {
    // GetIndString writes the item, length byte included, straight into mString.
    GetIndString(mString, inStringListID, inIndex);
}

LStr255& LStr255::operator=(const LStr255& inString) {
    LString::operator=(inString);
    return *this;
}
