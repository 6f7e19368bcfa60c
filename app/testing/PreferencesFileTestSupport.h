/*
 * Helpers that find the preferences file under the root in KOLVEX_PREFERENCES_ROOT, read or write
 * it as raw bytes, and parse or serialize it as a resource fork. Each flag resource holds a
 * four-byte big-endian value. StoredFlags finds one flag per display item by type and by ID 1000
 * to 1004. AppliedFlags and PendingFlags list the in-memory flag globals in the same item order,
 * so tests can set, read and compare all three sets as vectors.
 */
#pragma once
// For tests of the display flags: the preferences file's resources read and written as bytes,
// below the preferences root that the test has set (KOLVEX_PREFERENCES_ROOT).

#include "app/DisplayFlags.h"
#include "platform/carbon/ResourceFork.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace preftest {

// When the variable is unset, the path lies under /nonexistent, so reads find no file.
inline std::filesystem::path PreferencesFilePath() {
    const char* root = std::getenv("KOLVEX_PREFERENCES_ROOT");
    return std::filesystem::path(root != nullptr ? root : "/nonexistent") / "CurrentUser" /
           "Kolvex_Modem.PREF";
}

inline std::string FileBytes() {
    std::ifstream in(PreferencesFilePath(), std::ios::binary);
    // A missing or unreadable file gives an empty string, because the stream then reads nothing.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::string& inBytes) {
    // Creates the CurrentUser folder first, because an ofstream does not create missing
    // directories.
    std::filesystem::create_directories(PreferencesFilePath().parent_path());
    std::ofstream(PreferencesFilePath(), std::ios::binary) << inBytes;
}

// Big-endian: 1000 (0x000003E8) gives bytes 00 00 03 E8, and -1 gives FF FF FF FF through the cast
// to UInt32.
inline std::vector<UInt8> FlagBytes(SInt32 inValue) {
    const UInt32 value = UInt32(inValue);
    return {UInt8(value >> 24), UInt8(value >> 16), UInt8(value >> 8), UInt8(value)};
}

// The empty string and the 0 fill the entry's other two fields; the data is the four bytes of
// inValue.
inline ResourceEntry Flag(const char (&inType)[5], ResIDType inID, SInt32 inValue) {
    return {FourCC(inType), inID, "", 0, FlagBytes(inValue)};
}

// The file's resources, or nothing when it is missing or not a resource file.
inline std::optional<std::vector<ResourceEntry>> ReadResources() {
    // Checked first, so a missing file gives nothing instead of an empty byte string handed to the
    // parser.
    if (!std::filesystem::exists(PreferencesFilePath())) return std::nullopt;
    const std::string bytes = FileBytes();
    std::vector<ResourceEntry> entries;
    // Any parse error makes the whole read nothing, even if some entries were already parsed.
    if (ParseResourceFork({reinterpret_cast<const UInt8*>(bytes.data()), bytes.size()}, entries) !=
        noErr)
        return std::nullopt;
    return entries;
}

inline void WriteResources(const std::vector<ResourceEntry>& inEntries) {
    const auto fork = SerializeResourceFork(inEntries);
    WriteFileBytes({fork->begin(), fork->end()});
}

// The five stored flags in item order, as read from the file's flag resources; nothing for an
// item whose resource is missing or not 4 bytes long.
inline std::vector<std::optional<SInt32>> StoredFlags() {
    // Slot i belongs to item i+1, with type types[i] and ID 1000+i; for example, the RECD resource
    // with ID 1003 fills slot 3.
    std::vector<std::optional<SInt32>> flags(5);
    const FourCharCode types[] = {FourCC("RESS"), FourCC("RELS"), FourCC("REFR"), FourCC("RECD"),
                                  FourCC("RETB")};
    // A missing or unparsable file counts as no resources, so every slot stays empty. If two
    // entries match one slot, the later one wins.
    for (const ResourceEntry& entry : ReadResources().value_or(std::vector<ResourceEntry>{})) {
        for (int i = 0; i < 5; ++i) {
            if (entry.type != types[i] || entry.id != 1000 + i || entry.data.size() != 4) continue;
            // Decodes big-endian, the inverse of FlagBytes; bytes FF FF FF FE give -2.
            flags[std::size_t(i)] =
                SInt32((UInt32(entry.data[0]) << 24) | (UInt32(entry.data[1]) << 16) |
                       (UInt32(entry.data[2]) << 8) | entry.data[3]);
        }
    }
    return flags;
}

// Uses the same item order as the resource types in StoredFlags, so index i means the same item in
// the applied, pending and stored lists.
inline std::vector<SInt32*> AppliedFlags() {
    return {&Point_SignalStrength, &Point_LinkSpeed, &Point_FrameErrorRate, &Point_CurrentDataRate,
            &Point_TotalByte};
}
inline std::vector<SInt32*> PendingFlags() {
    return {&Self_Point_SignalStrength, &Self_Point_LinkSpeed, &Self_Point_FrameErrorRate,
            &Self_Point_CurrentDataRate, &Self_Point_TotalByte};
}
inline std::vector<SInt32> Values(const std::vector<SInt32*>& inFlags) {
    std::vector<SInt32> values;
    for (const SInt32* flag : inFlags)
        values.push_back(*flag);
    return values;
}
// inValues must have at least as many elements as inFlags; any extra values are ignored.
inline void SetFlags(const std::vector<SInt32*>& inFlags, const std::vector<SInt32>& inValues) {
    for (std::size_t i = 0; i < inFlags.size(); ++i)
        *inFlags[i] = inValues[i];
}
// Wraps each value as if it were stored, for comparison with the result of StoredFlags.
inline std::vector<std::optional<SInt32>> Stored(const std::vector<SInt32>& inValues) {
    return {inValues.begin(), inValues.end()};
}

} // namespace preftest
