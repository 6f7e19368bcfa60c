/*
 * Reads and writes the resource fork layout: a 16-byte header giving the data and map areas'
 * offsets and lengths, a data area of blocks each prefixed by its length, and a map holding a type
 * list, per-type reference lists and a name list. Parsing checks every offset and length against
 * the size of the area it points into before reading, and at the first fault returns mapReadErr
 * with no entries. Serializing makes one pass over the entries per type to build the data,
 * references and names together, and returns nullopt when a count, offset or size outgrows its
 * field or the fork limit.
 */
#include "platform/carbon/ResourceFork.h"

#include "platform/carbon/ByteOrder.h"

#include <algorithm>

namespace {

constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kDataStart = 256; // header plus the reserved system and application areas
constexpr std::size_t kMapHeaderSize = 28;
// Offsets within the map of its header's type list and name list offset fields.
constexpr std::size_t kTypeListOffsetField = 24;
constexpr std::size_t kNameListOffsetField = 26;
constexpr std::size_t kTypeEntrySize = 8;
constexpr std::size_t kReferenceSize = 12;
constexpr UInt16 kNoName = 0xFFFF;
// A block's offset is stored in 24 bits.
constexpr UInt32 kMaxDataOffset = 0xFFFFFF;
// Offsets within the map are stored in 16 bits.
constexpr std::size_t kMaxMapOffset = 0xFFFF;

// offset + length stays within limit, without overflow.
bool Fits(UInt64 offset, UInt64 length, UInt64 limit) {
    // Example: offset 10 and length 5 in a limit of 12 fails, since 5 > 12 - 10; the subtraction
    // never wraps because offset <= limit is tested first.
    return offset <= limit && length <= limit - offset;
}

// Counts are stored minus one; an empty type list stores 0xFFFF.
std::size_t StoredCount(UInt16 stored) {
    // Stored 0 means one; stored 0xFFFF becomes 0x10000, which the mask turns into 0.
    return (std::size_t(stored) + 1) & 0xFFFF;
}

OSErr ParseReference(std::span<const UInt8> reference, ResType type, std::span<const UInt8> data,
                     std::span<const UInt8> names, ResourceEntry& entry) {
    // A reference holds the ID at byte 0, the name offset at 2, the attributes at 4 and the
    // block's 24-bit offset at 5.
    const UInt16 nameOffset = ReadBigEndian16(reference, 2);
    const UInt32 dataOffset = ReadBigEndian24(reference, 5);
    // The block's 4-byte length prefix must itself lie inside the data area before it is read.
    if (!Fits(dataOffset, 4, data.size())) return mapReadErr;
    const UInt32 length = ReadBigEndian32(data, dataOffset);
    // Widened to 64 bits so that offset + 4 + length cannot wrap past the check.
    if (!Fits(UInt64(dataOffset) + 4, length, data.size())) return mapReadErr;
    entry.type = type;
    entry.id = ResIDType(ReadBigEndian16(reference, 0));
    // The changed flag is cleared, so a resource fresh from disk never counts as changed.
    entry.attributes = UInt8(reference[4] & ~resChanged);
    const auto bytes = data.subspan(dataOffset + 4, length);
    entry.data.assign(bytes.begin(), bytes.end());
    if (nameOffset != kNoName) {
        // A name is a length byte followed by that many bytes, and both must lie inside the name
        // list.
        if (nameOffset >= names.size()) return mapReadErr;
        const std::size_t nameLength = names[nameOffset];
        if (!Fits(std::size_t(nameOffset) + 1, nameLength, names.size())) return mapReadErr;
        const auto name = names.subspan(std::size_t(nameOffset) + 1, nameLength);
        entry.name.assign(name.begin(), name.end());
    }
    return noErr;
}

} // namespace

OSErr ParseResourceFork(std::span<const UInt8> fork, std::vector<ResourceEntry>& entries) {
    entries.clear();
    if (fork.size() < kHeaderSize) return mapReadErr;
    const UInt32 dataOffset = ReadBigEndian32(fork, 0);
    const UInt32 mapOffset = ReadBigEndian32(fork, 4);
    const UInt32 dataLength = ReadBigEndian32(fork, 8);
    const UInt32 mapLength = ReadBigEndian32(fork, 12);
    // A map shorter than its 28-byte header could not hold the offsets read at bytes 24 and 26.
    if (!Fits(dataOffset, dataLength, fork.size()) || !Fits(mapOffset, mapLength, fork.size()) ||
        mapLength < kMapHeaderSize) {
        return mapReadErr;
    }
    const auto data = fork.subspan(dataOffset, dataLength);
    const auto map = fork.subspan(mapOffset, mapLength);
    const std::size_t typeListOffset = ReadBigEndian16(map, kTypeListOffsetField);
    const std::size_t nameListOffset = ReadBigEndian16(map, kNameListOffsetField);
    // The type list needs at least its count word; the name list may be empty, so an offset equal
    // to the map's size is accepted.
    if (!Fits(typeListOffset, 2, map.size()) || nameListOffset > map.size()) return mapReadErr;
    const auto typeList = map.subspan(typeListOffset);
    const auto names = map.subspan(nameListOffset);
    const std::size_t typeCount = StoredCount(ReadBigEndian16(typeList, 0));
    // The type entries, 8 bytes each, follow the 2-byte count.
    if (!Fits(2, UInt64(typeCount) * kTypeEntrySize, typeList.size())) return mapReadErr;

    // Reference lists that overlap could name one block many times over; a sound fork holds
    // each reference and each block once, so totals beyond the map or data area are damage.
    UInt64 referenceTotal = 0;
    UInt64 dataTotal = 0;
    for (std::size_t t = 0; t < typeCount; ++t) {
        const std::size_t entry = 2 + t * kTypeEntrySize;
        const ResType type = ReadBigEndian32(typeList, entry);
        // Unlike the type count, a reference count does not wrap: a stored 0xFFFF means 65536
        // references.
        const std::size_t count = std::size_t(ReadBigEndian16(typeList, entry + 4)) + 1;
        const std::size_t listOffset = ReadBigEndian16(typeList, entry + 6);
        // Every reference is counted, shared or not, so many types pointing at one list run this
        // total past the map's size and are refused before their references are read.
        referenceTotal += count * kReferenceSize;
        if (!Fits(listOffset, UInt64(count) * kReferenceSize, typeList.size()) ||
            referenceTotal > map.size()) {
            entries.clear();
            return mapReadErr;
        }
        for (std::size_t r = 0; r < count; ++r) {
            ResourceEntry resource;
            const auto reference =
                typeList.subspan(listOffset + r * kReferenceSize, kReferenceSize);
            const OSErr error = ParseReference(reference, type, data, names, resource);
            // Each block counts its 4-byte length prefix too; the sum is checked in the same test
            // as the parse error, so a block named twice over eventually exceeds the data area.
            dataTotal += 4 + resource.data.size();
            if (error != noErr || dataTotal > data.size()) {
                entries.clear();
                return mapReadErr;
            }
            entries.push_back(std::move(resource));
        }
    }
    return noErr;
}

std::optional<std::vector<UInt8>> SerializeResourceFork(const std::vector<ResourceEntry>& entries) {
    // Types keep the order in which they first appear among the entries.
    std::vector<ResType> types;
    for (const ResourceEntry& entry : entries) {
        if (std::find(types.begin(), types.end(), entry.type) == types.end()) {
            types.push_back(entry.type);
        }
    }
    const std::size_t typeListSize = 2 + types.size() * kTypeEntrySize;
    // The name list begins after the map header, the type list and all the references, and its
    // offset must fit 16 bits.
    const std::size_t nameListOffset =
        kMapHeaderSize + typeListSize + entries.size() * kReferenceSize;
    // Up to 0x10000 types fit, since the count is stored minus one in 16 bits.
    if (types.size() > 0x10000 || nameListOffset > kMaxMapOffset) return std::nullopt;

    std::vector<UInt8> data;
    std::vector<UInt8> typeList;
    std::vector<UInt8> references;
    std::vector<UInt8> names;
    AppendBigEndian16(typeList, UInt16(types.size() - 1)); // wraps to 0xFFFF when empty
    for (const ResType type : types) {
        // Index of this type's first reference, from which its list offset is computed below.
        const std::size_t first = references.size() / kReferenceSize;
        for (const ResourceEntry& entry : entries) {
            if (entry.type != type) continue;
            // The check runs before this entry's block is appended, so the 24-bit field only ever
            // receives offsets of at most 0xFFFFFF.
            if (data.size() > kMaxDataOffset || entry.data.size() > 0xFFFFFFFF ||
                entry.name.size() > 255) {
                return std::nullopt;
            }
            AppendBigEndian16(references, UInt16(entry.id));
            if (entry.name.empty()) {
                AppendBigEndian16(references, kNoName);
            } else {
                // An offset of 0xFFFF would read back as no name, so the name list must start each
                // name below it.
                if (names.size() >= kNoName) return std::nullopt;
                AppendBigEndian16(references, UInt16(names.size()));
                names.push_back(UInt8(entry.name.size()));
                names.insert(names.end(), entry.name.begin(), entry.name.end());
            }
            references.push_back(UInt8(entry.attributes & ~resChanged));
            // The block's offset within the data area, taken before the block is appended.
            AppendBigEndian24(references, UInt32(data.size()));
            // Four bytes of the reference that are written as zero and never read by
            // ParseReference.
            AppendBigEndian32(references, 0);
            AppendBigEndian32(data, UInt32(entry.data.size()));
            data.insert(data.end(), entry.data.begin(), entry.data.end());
        }
        const std::size_t count = references.size() / kReferenceSize - first;
        AppendBigEndian32(typeList, type);
        AppendBigEndian16(typeList, UInt16(count - 1));
        // Reference lists follow the type list directly, so the offset of this type's list,
        // counted from the type list's start, is typeListSize plus 12 bytes per earlier reference.
        AppendBigEndian16(typeList, UInt16(typeListSize + first * kReferenceSize));
    }
    const std::size_t mapLength = nameListOffset + names.size();
    // The whole fork is 256 bytes before the data, the data itself, then the map, and must not
    // exceed kMaxResourceForkSize.
    if (kDataStart + data.size() + mapLength > kMaxResourceForkSize) return std::nullopt;

    std::vector<UInt8> header;
    // The data area starts at 256 and the map follows it directly.
    for (const std::size_t field : {kDataStart, kDataStart + data.size(), data.size(), mapLength}) {
        AppendBigEndian32(header, UInt32(field));
    }
    std::vector<UInt8> fork = header;
    // Zero-fills the reserved space between the 16-byte header and offset 256.
    fork.resize(kDataStart, 0);
    fork.insert(fork.end(), data.begin(), data.end());
    fork.insert(fork.end(), header.begin(), header.end()); // the map's copy of the header
    AppendBigEndian32(fork, 0);                            // next map
    AppendBigEndian16(fork, 0);                            // file reference
    AppendBigEndian16(fork, 0);                            // file attributes
    // The type list starts right after the 28-byte map header.
    AppendBigEndian16(fork, UInt16(kMapHeaderSize));
    AppendBigEndian16(fork, UInt16(nameListOffset));
    fork.insert(fork.end(), typeList.begin(), typeList.end());
    fork.insert(fork.end(), references.begin(), references.end());
    fork.insert(fork.end(), names.begin(), names.end());
    return fork;
}
