#pragma once
// Length-prefixed strings of the framework: byte 0 holds the length, at most 255 bytes
// follow. Texts that do not fit are cut at the capacity.

#include "platform/powerplant/PP_Types.h"

#include <cstddef>
#include <string_view>

class LString {
public:
    UInt8 Length() const { return mStringPtr[0]; }
    const char* TextPtr() const { return reinterpret_cast<const char*>(mStringPtr + 1); }
    std::string_view View() const { return {TextPtr(), Length()}; }
    // Copies the string with its length byte into outString; returns outString.
    StringPtr CopyTo(Str255 outString) const;

    operator ConstStringPtr() const { return mStringPtr; }
    operator StringPtr() { return mStringPtr; }
    // The decimal text as a number: optional blanks, an optional sign, then digits up to
    // the first other character; 0 when there are no digits.
    operator long() const;

    LString& Assign(const void* inBytes, std::size_t inLength);
    LString& operator=(const char* inCString);
    LString& operator=(ConstStringPtr inString);
    LString& operator=(long inNumber);

    LString& Append(const void* inBytes, std::size_t inLength);
    LString& operator+=(const char* inCString);
    LString& operator+=(ConstStringPtr inString);
    LString& operator+=(const LString& inString);
    LString& operator+=(char inChar);

    bool operator==(const LString& inString) const { return View() == inString.View(); }
    bool operator==(const char* inCString) const { return View() == inCString; }

protected:
    LString(StringPtr inStringPtr, UInt8 inCapacity);
    ~LString() = default;
    LString(const LString&) = delete;
    LString& operator=(const LString& inString);

private:
    StringPtr mStringPtr;
    UInt8 mCapacity;
};

class LStr255 : public LString {
public:
    LStr255();
    LStr255(const LStr255& inString);
    LStr255(const LString& inString);
    LStr255(const char* inCString);
    LStr255(ConstStringPtr inString);
    LStr255(long inNumber);
    // Item inIndex (from 1) of the 'STR#' list inStringListID; empty when there is none.
    LStr255(ResIDT inStringListID, SInt16 inIndex);

    LStr255& operator=(const LStr255& inString);
    using LString::operator=;

private:
    Str255 mString;
};
