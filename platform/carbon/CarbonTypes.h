#pragma once
// Basic types of the Carbon layer: fixed-width integers, four-character codes, error codes,
// length-prefixed strings and QuickDraw's point and rectangle.

#include <cstdint>
#include <string>
#include <string_view>

using UInt8 = std::uint8_t;
using SInt8 = std::int8_t;
using UInt16 = std::uint16_t;
using SInt16 = std::int16_t;
using UInt32 = std::uint32_t;
using SInt32 = std::int32_t;
using UInt64 = std::uint64_t;
using SInt64 = std::int64_t;
using Boolean = unsigned char;

// Four ASCII characters held as one big-endian 32-bit integer: 'G','R','A','Y' is 0x47524159.
using FourCharCode = UInt32;
using OSType = FourCharCode;
using ResType = FourCharCode;
using ResIDType = SInt16;

constexpr FourCharCode FourCC(const char (&code)[5]) {
    return (FourCharCode(UInt8(code[0])) << 24) | (FourCharCode(UInt8(code[1])) << 16) |
           (FourCharCode(UInt8(code[2])) << 8) | FourCharCode(UInt8(code[3]));
}
static_assert(FourCC("GRAY") == 0x47524159);

// The code as its four characters, for messages and snapshots.
std::string FourCCToString(FourCharCode code);

using OSErr = SInt16;
using OSStatus = SInt32;

enum : OSErr {
    noErr = 0,
    dskFulErr = -34,   // disk or quota full
    ioErr = -36,       // read or write failed
    eofErr = -39,      // end of file
    fnfErr = -43,      // file not found
    dupFNErr = -48,    // file already exists
    opWrErr = -49,     // file already open for writing
    paramErr = -50,    // bad argument
    permErr = -54,     // permission denied for the access asked
    wrPermErr = -61,   // file is not open for writing
    dirNFErr = -120,   // folder not found
    memFullErr = -108, // not enough memory
    nilHandleErr = -109,
    memWZErr = -111, // not a live handle
    resNotFound = -192,
    resFNotFound = -193, // no such open resource file
    addResFailed = -194,
    rmvResFailed = -196,
    resAttrErr = -198,
    mapReadErr = -199,   // the resource file is damaged
    notAFileErr = -1302, // a folder or device where a file was expected
};

// Length-prefixed strings: byte 0 holds the length, at most 255 bytes follow.
using Str255 = unsigned char[256];
using Str63 = unsigned char[64];
using StringPtr = unsigned char*;
using ConstStringPtr = const unsigned char*;
using ConstStr255Param = const unsigned char*;

// Copies a C string into a length-prefixed string, cut to 255 bytes.
void CopyCStringToPascal(const char* source, Str255 dest);
// Copies a length-prefixed string into a C string; dest holds at least 256 bytes.
void CopyPascalStringToC(ConstStr255Param source, char* dest);
// The bytes of a length-prefixed string.
std::string_view PascalStringView(ConstStr255Param source);

struct Point {
    SInt16 v = 0;
    SInt16 h = 0;
};

struct Rect {
    SInt16 top = 0;
    SInt16 left = 0;
    SInt16 bottom = 0;
    SInt16 right = 0;

    bool operator==(const Rect&) const = default;
};
