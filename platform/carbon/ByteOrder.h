#pragma once
// Big-endian integers in byte buffers, the byte order of every file format of this layer.

#include "platform/carbon/CarbonTypes.h"

#include <cstddef>
#include <span>
#include <vector>

// The caller has checked that the bytes lie inside the span.
inline UInt16 ReadBigEndian16(std::span<const UInt8> bytes, std::size_t offset) {
    return UInt16((UInt16(bytes[offset]) << 8) | UInt16(bytes[offset + 1]));
}

inline UInt32 ReadBigEndian24(std::span<const UInt8> bytes, std::size_t offset) {
    return (UInt32(bytes[offset]) << 16) | (UInt32(bytes[offset + 1]) << 8) |
           UInt32(bytes[offset + 2]);
}

inline UInt32 ReadBigEndian32(std::span<const UInt8> bytes, std::size_t offset) {
    return (UInt32(ReadBigEndian16(bytes, offset)) << 16) | ReadBigEndian16(bytes, offset + 2);
}

inline void AppendBigEndian16(std::vector<UInt8>& bytes, UInt16 value) {
    bytes.push_back(UInt8(value >> 8));
    bytes.push_back(UInt8(value));
}

inline void AppendBigEndian24(std::vector<UInt8>& bytes, UInt32 value) {
    bytes.push_back(UInt8(value >> 16));
    AppendBigEndian16(bytes, UInt16(value));
}

inline void AppendBigEndian32(std::vector<UInt8>& bytes, UInt32 value) {
    const UInt8 word[4] = {UInt8(value >> 24), UInt8(value >> 16), UInt8(value >> 8), UInt8(value)};
    bytes.insert(bytes.end(), word, word + 4);
}
