#pragma once
// The object table of a binary property list, read straight from its bytes: where each object
// starts, its kind and length, and the references it holds. Every read stays inside the bytes;
// references are handed out as they are written, for the caller to check against Count().

#include <cstddef>
#include <cstdint>
#include <string_view>

class CFBinaryObjectTable {
public:
    static constexpr std::string_view kMagic = "bplist00";

    // An object's kind: the high four bits of its marker byte.
    enum Kind : unsigned {
        kInteger = 0x1,
        kASCIIString = 0x5,
        kUTF16String = 0x6,
        kArray = 0xA,
        kSet = 0xC,
        kDictionary = 0xD,
    };

    // Reads the trailer; false when it or the offset table does not fit the bytes.
    bool Open(std::string_view bytes);

    std::uint64_t Count() const { return mCount; }
    std::uint64_t Top() const { return mTop; }

    // Where the object starts, or 0 when that is outside the objects.
    std::size_t Start(std::uint64_t object) const;
    unsigned KindAt(std::size_t start) const { return Marker(start) >> 4; }

    // The length field of the object at start: its low marker bits, or the integer after it
    // when they are all set. at moves behind it; false when it does not fit.
    bool Length(std::size_t start, std::size_t& at, std::uint64_t& length) const;

    // The references of a container of count entries whose references start at at: true
    // when that many fit; each one is then Reference(at, i), and After(at, i) is where the
    // i-th would start.
    bool ReferencesFit(std::size_t at, std::uint64_t count) const;
    std::size_t After(std::size_t at, std::uint64_t count) const;
    std::uint64_t Reference(std::size_t at, std::uint64_t index) const;

    // True when the object is a string (ASCII or UTF-16) whose text fits; holdsNUL then tells
    // whether it holds a zero character, which libplist would cut it short at.
    bool IsString(std::uint64_t object, bool& holdsNUL) const;

private:
    unsigned Marker(std::size_t start) const { return static_cast<unsigned char>(mBytes[start]); }

    std::string_view mBytes;
    std::uint64_t mOffsetSize = 0;
    std::uint64_t mReferenceSize = 0;
    std::uint64_t mCount = 0;
    std::uint64_t mTop = 0;
    std::uint64_t mTable = 0;
};
