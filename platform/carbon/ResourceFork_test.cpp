/*
 * Checks the fork parser and serializer against each other and against a fork laid out by hand.
 * The tests cover reading field by field, a round trip that regroups entries by type, the empty
 * fork, inputs too big for the format's offsets, and corruptions that must be refused. The
 * hand-made fork and the offsets derived from it are shared with the damage table, which patches
 * single fields at those offsets. Any change to its layout must therefore be carried into kMap,
 * kTypeList, kReference and kNames. The last test only needs every call to stay inside the bytes,
 * which a sanitizer build verifies.
 */
#include "platform/carbon/ResourceFork.h"

#include "platform/carbon/ByteOrder.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// One resource 'TEST' 128 named "Hi" holding 01 02 03, laid out by hand.
const std::vector<UInt8> kHandMadeFork = {
    // header: data at 16, map at 23, data length 7, map length 53
    0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x17, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x35,
    // data area: length 3, bytes
    0x00, 0x00, 0x00, 0x03, 0x01, 0x02, 0x03,
    // map: header copy, next map, file reference, attributes
    0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x17, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x35,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // type list at 28, name list at 50
    0x00, 0x1C, 0x00, 0x32,
    // type list: one type 'TEST', one reference, references at 10 from the type list
    0x00, 0x00, 'T', 'E', 'S', 'T', 0x00, 0x00, 0x00, 0x0A,
    // reference: ID 128, name at 0, attributes 0x20, data at 0, reserved handle
    0x00, 0x80, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    // name list
    0x02, 'H', 'i'};

// Offsets in kHandMadeFork.
constexpr std::size_t kMap = 23;
// Absolute positions in the 76-byte fork: the type list count is at 23 + 28 = 51, the one
// reference at 51 + 10 = 61, and the name list's length byte at 23 + 50 = 73, three bytes before
// the end.
constexpr std::size_t kTypeList = kMap + 28;
constexpr std::size_t kReference = kTypeList + 10;
constexpr std::size_t kNames = kMap + 50;

// Compares field by field because ResourceEntry defines no equality; the four-iterator std::equal
// also reports lists of different lengths as unequal.
bool SameEntries(const std::vector<ResourceEntry>& a, const std::vector<ResourceEntry>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.type == y.type && x.id == y.id && x.name == y.name &&
               x.attributes == y.attributes && x.data == y.data;
    });
}

TEST(ResourceForkTest, ReadsHandMadeFork) {
    std::vector<ResourceEntry> entries;
    ASSERT_EQ(ParseResourceFork(kHandMadeFork, entries), noErr);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, FourCC("TEST"));
    EXPECT_EQ(entries[0].id, 128);
    EXPECT_EQ(entries[0].name, "Hi");
    EXPECT_EQ(entries[0].attributes, 0x20);
    EXPECT_EQ(entries[0].data, (std::vector<UInt8>{1, 2, 3}));
}

// Covers a negative ID, the longest name of 255 bytes, data longer than a 16-bit length, and empty
// data. The three 'RESS' entries are split by other types so that the regrouping shows.
TEST(ResourceForkTest, WritesAndReadsBackTypesIDsAndNames) {
    const std::vector<ResourceEntry> written = {
        {FourCC("RESS"), 1000, "", 0, {0, 0, 0, 1}},
        {FourCC("STR#"), 128, "Version", 0, {0, 1, 3, '1', '.', '0'}},
        {FourCC("RESS"), -5, "negative", 0x20, {}},
        {FourCC("PICT"), 129, std::string(255, 'x'), 0, std::vector<UInt8>(70000, 0xAB)},
        {FourCC("RESS"), 1001, "", 0, {0, 0, 0, 0}},
    };
    const auto fork = SerializeResourceFork(written);
    ASSERT_TRUE(fork);
    std::vector<ResourceEntry> read;
    ASSERT_EQ(ParseResourceFork(*fork, read), noErr);
    // Resources come back grouped by type, in order of first appearance.
    const std::vector<ResourceEntry> expected = {written[0], written[2], written[4], written[1],
                                                 written[3]};
    EXPECT_TRUE(SameEntries(read, expected));
}

TEST(ResourceForkTest, EmptyForkHasNoTypes) {
    const auto fork = SerializeResourceFork({});
    ASSERT_TRUE(fork);
    // Assumes the serializer puts the type list 28 bytes into the map, right after the map header,
    // as the hand-made fork does; the map offset is the header's second word.
    const std::size_t typeList = ReadBigEndian32(*fork, 4) + 28;
    EXPECT_EQ(ReadBigEndian16(*fork, typeList), 0xFFFF); // count minus one
    // Starts with one stale entry to show that parsing replaces the output rather than appending
    // to it.
    std::vector<ResourceEntry> entries{ResourceEntry{}};
    EXPECT_EQ(ParseResourceFork(*fork, entries), noErr);
    EXPECT_TRUE(entries.empty());
}

TEST(ResourceForkTest, RefusesWhatDoesNotFitTheFormat) {
    // A 256-byte name does not fit its one-byte length.
    EXPECT_FALSE(SerializeResourceFork({{FourCC("DATA"), 1, std::string(256, 'n'), 0, {}}}));
    // Data offsets have 24 bits: a resource cannot start beyond 16 MB.
    const std::vector<ResourceEntry> big = {
        {FourCC("DATA"), 1, "", 0, std::vector<UInt8>(0x1000000, 0)},
        {FourCC("DATA"), 2, "", 0, {1}},
    };
    // The first resource takes 4 + 0x1000000 bytes, so the second would start at 0x1000004, past
    // 24 bits.
    EXPECT_FALSE(SerializeResourceFork(big));
}

struct Damage {
    const char* name;
    std::function<void(std::vector<UInt8>&)> apply;
};

// Lets gtest print a parameter by its name instead of its raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// Big-endian writes with no bounds check: offset must leave room for the value inside bytes.
void Put16(std::vector<UInt8>& bytes, std::size_t offset, UInt16 value) {
    bytes[offset] = UInt8(value >> 8);
    bytes[offset + 1] = UInt8(value);
}

void Put32(std::vector<UInt8>& bytes, std::size_t offset, UInt32 value) {
    Put16(bytes, offset, UInt16(value >> 16));
    Put16(bytes, offset + 2, UInt16(value));
}

class DamagedForkTest : public testing::TestWithParam<Damage> {};

// Each damage must both fail with mapReadErr and leave no partial result behind.
TEST_P(DamagedForkTest, IsRefused) {
    std::vector<UInt8> fork = kHandMadeFork;
    GetParam().apply(fork);
    std::vector<ResourceEntry> entries;
    EXPECT_EQ(ParseResourceFork(fork, entries), mapReadErr);
    EXPECT_TRUE(entries.empty());
}

// Some examples. MapShorterThanItsHeader gives the map 27 bytes, one short of the 28 that hold the
// name list offset. DataOffsetBeyondDataArea sets the data offset to 4, where a 4-byte length
// would end at 8 in a 7-byte area. NameOffsetBeyondNameList points at 3, the end of the 3-byte
// name list.
INSTANTIATE_TEST_SUITE_P(
    Mutilations, DamagedForkTest,
    testing::Values(
        Damage{"Empty", [](auto& f) { f.clear(); }},
        Damage{"ShorterThanHeader", [](auto& f) { f.resize(15); }},
        Damage{"CutInMap", [](auto& f) { f.resize(kTypeList); }},
        Damage{"LastByteMissing", [](auto& f) { f.pop_back(); }},
        Damage{"DataOffsetWraps", [](auto& f) { Put32(f, 0, 0xFFFFFFFF); }},
        Damage{"DataLengthBeyondEnd", [](auto& f) { Put32(f, 8, 0x100); }},
        Damage{"MapOffsetBeyondEnd", [](auto& f) { Put32(f, 4, 0x1000); }},
        Damage{"MapLengthWraps", [](auto& f) { Put32(f, 12, 0xFFFFFFF0); }},
        Damage{"MapShorterThanItsHeader", [](auto& f) { Put32(f, 12, 27); }},
        Damage{"TypeListBeyondMap", [](auto& f) { Put16(f, kMap + 24, 52); }},
        Damage{"NameListBeyondMap", [](auto& f) { Put16(f, kMap + 26, 54); }},
        Damage{"HugeTypeCount", [](auto& f) { Put16(f, kTypeList, 0xFFFE); }},
        Damage{"HugeReferenceCount", [](auto& f) { Put16(f, kTypeList + 6, 0xFFFF); }},
        Damage{"ReferenceListBeyondMap", [](auto& f) { Put16(f, kTypeList + 8, 0xFFF0); }},
        Damage{"DataOffsetBeyondDataArea", [](auto& f) { f[kReference + 7] = 4; }},
        Damage{"ResourceLengthBeyondDataArea", [](auto& f) { Put32(f, 16, 4); }},
        Damage{"ResourceLengthWraps", [](auto& f) { Put32(f, 16, 0xFFFFFFFF); }},
        Damage{"NameOffsetBeyondNameList", [](auto& f) { Put16(f, kReference + 2, 3); }},
        Damage{"NameLengthBeyondNameList", [](auto& f) { f[kNames] = 3; }},
        // Two types sharing one reference list would name the same block twice.
        Damage{"OverlappingReferenceLists",
               [](auto& f) {
                   // Each type entry is 8 bytes after the 2-byte count: the type, the count minus
                   // one, then the reference-list offset. So typeList + 2 + 6 is the first type's
                   // offset and typeList + 2 + 8 + 6 the second's, which receives a copy of the
                   // first.
                   f = *SerializeResourceFork(
                       {{FourCC("AAAA"), 1, "", 0, {1, 2, 3, 4}}, {FourCC("BBBB"), 1, "", 0, {}}});
                   const std::size_t typeList = ReadBigEndian32(f, 4) + 28;
                   Put16(f, typeList + 2 + 8 + 6, ReadBigEndian16(f, typeList + 2 + 6));
               }}),
    [](const auto& row) { return std::string(row.param.name); });

// Whatever a damaged byte says, the parser stays inside the bytes (the sanitizer build checks).
TEST(ResourceForkTest, SurvivesEveryCutAndEveryDamagedByte) {
    std::vector<ResourceEntry> entries;
    // Every proper prefix, from 0 bytes to one byte short, must be refused.
    for (std::size_t length = 0; length < kHandMadeFork.size(); ++length) {
        const std::vector<UInt8> cut(kHandMadeFork.begin(), kHandMadeFork.begin() + length);
        EXPECT_EQ(ParseResourceFork(cut, entries), mapReadErr) << "cut at " << length;
    }
    for (std::size_t offset = 0; offset < kHandMadeFork.size(); ++offset) {
        // Results are ignored here; what fails is a read outside the bytes, caught by the
        // sanitizer. The same entries vector is reused, so each call starts from the previous
        // output.
        for (const UInt8 value : {UInt8(0x00), UInt8(0x7F), UInt8(0xFF)}) {
            std::vector<UInt8> damaged = kHandMadeFork;
            damaged[offset] = value;
            ParseResourceFork(damaged, entries);
        }
    }
}

} // namespace
