#pragma once
// For tests: binary property lists put together object by object, for files that libplist
// will not write (keys holding NUL, cycles, damaged tables). References are 4 bytes, offsets 8.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace BinaryPropertyList {

inline std::string BigEndian(std::uint64_t value, std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = size; i-- > 0; value >>= 8)
        bytes[i] = static_cast<char>(value & 0xFF);
    return bytes;
}

// A marker with its length, the length in an integer after it when it does not fit.
inline std::string Marker(unsigned kind, std::uint64_t length) {
    if (length < 15) return std::string(1, static_cast<char>(kind << 4 | length));
    return std::string(1, static_cast<char>(kind << 4 | 0xF)) + "\x13" + BigEndian(length, 8);
}

inline std::string True() {
    return "\x09";
}
inline std::string ASCII(std::string_view text) {
    return Marker(0x5, text.size()) + std::string(text);
}
inline std::string UTF16(std::u16string_view text) {
    std::string bytes = Marker(0x6, text.size());
    for (char16_t unit : text)
        bytes += BigEndian(unit, 2);
    return bytes;
}
inline std::string Array(const std::vector<std::uint64_t>& elements) {
    std::string bytes = Marker(0xA, elements.size());
    for (std::uint64_t element : elements)
        bytes += BigEndian(element, 4);
    return bytes;
}
// keys and values are object numbers, in pairs.
inline std::string Dictionary(const std::vector<std::uint64_t>& keys,
                              const std::vector<std::uint64_t>& values) {
    std::string bytes = Marker(0xD, keys.size());
    for (std::uint64_t key : keys)
        bytes += BigEndian(key, 4);
    for (std::uint64_t value : values)
        bytes += BigEndian(value, 4);
    return bytes;
}

// Appends arrays levels deep, each holding the one below twice, the innermost empty: few bytes
// that libplist makes 2^levels - 1 nodes of, since it copies an object to every reference.
inline void AppendDoublingLevels(std::vector<std::string>& objects, std::size_t levels) {
    for (std::size_t level = 0; level < levels; ++level) {
        const std::uint64_t below = objects.size() + 1;
        objects.push_back(level + 1 < levels ? Array({below, below}) : Array({}));
    }
}

// The file of the objects, numbered in order; top is the root.
inline std::string Assemble(const std::vector<std::string>& objects, std::uint64_t top = 0) {
    std::string bytes = "bplist00";
    std::string table;
    for (const std::string& object : objects) {
        table += BigEndian(bytes.size(), 8);
        bytes += object;
    }
    const std::size_t tableOffset = bytes.size();
    bytes += table;
    bytes += std::string(6, '\0') + "\x08\x04" + BigEndian(objects.size(), 8) + BigEndian(top, 8) +
             BigEndian(tableOffset, 8);
    return bytes;
}

} // namespace BinaryPropertyList
