#pragma once
// The published resource-fork format, as pure functions over bytes: a 16-byte header, the data
// area (each resource a 4-byte length and its bytes) and the resource map (type list,
// reference lists and name list), all big-endian.

#include "platform/carbon/CarbonTypes.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Resource attribute bits kept in the map.
enum : UInt8 {
    resChanged = 0x02, // in memory only: written with the next update
};

struct ResourceEntry {
    ResType type = 0;
    ResIDType id = 0;
    std::string name; // at most 255 bytes; empty means no name
    UInt8 attributes = 0;
    std::vector<UInt8> data;
};

// The largest fork the format can address: the header area, 16 MB of data (resource offsets
// have 24 bits) and a map whose offsets have 16 bits, with the longest name at its end.
inline constexpr std::size_t kMaxResourceForkSize = 256 + 0x1000000 + 0xFFFF + 0xFFFF + 256;

// The resources of the fork in map order, or mapReadErr when any offset, length or count
// does not fit the bytes.
OSErr ParseResourceFork(std::span<const UInt8> fork, std::vector<ResourceEntry>& entries);

// The fork holding the entries, types in order of first appearance; nothing when they do not
// fit the format's offsets (16 MB of data, 64 KB of map) or kMaxResourceForkSize.
std::optional<std::vector<UInt8>> SerializeResourceFork(const std::vector<ResourceEntry>& entries);
