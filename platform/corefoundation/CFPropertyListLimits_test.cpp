#include "platform/corefoundation/CFPropertyListLimits.h"

#include "platform/corefoundation/testing/BinaryPropertyList.h"

#include <bit>
#include <gtest/gtest.h>

namespace {
using namespace BinaryPropertyList;

// A root dictionary whose key "k" holds arrays nested depth deep, the innermost empty.
std::string DeepBinary(std::size_t depth) {
    std::vector<std::string> objects{Dictionary({1}, {2}), ASCII("k")};
    for (std::size_t level = 0; level < depth; ++level)
        objects.push_back(level + 1 < depth ? Array({objects.size() + 1}) : Array({}));
    return Assemble(objects);
}

// A root whose "s" holds a chain of two arrays and whose "k" holds depth arrays nested; when
// atTheBottom, the innermost of them holds the chain of "s" too. "s" comes first, so the
// shared chain is met near the top before it is met at the bottom.
std::string SharedDeep(std::size_t depth, bool atTheBottom) {
    // 0 root, 1 "k", 2 "s", 3 the shared array and 4 its element, then the nested arrays.
    std::vector<std::string> objects{Dictionary({2, 1}, {3, 5}), ASCII("k"), ASCII("s"), Array({4}),
                                     Array({})};
    for (std::size_t level = 0; level < depth; ++level) {
        const bool innermost = level + 1 == depth;
        objects.push_back(!innermost ? Array({objects.size() + 1})
                                     : (atTheBottom ? Array({3}) : Array({})));
    }
    return Assemble(objects);
}

// Doubling levels (AppendDoublingLevels) under a root whose references are object numbers:
// 1 true, 2 "a", 3 "b", 4 an empty array, 5 the top level.
std::string Doubling(std::size_t levels, const std::string& root) {
    std::vector<std::string> objects{root, True(), ASCII("a"), ASCII("b"), Array({})};
    AppendDoublingLevels(objects, levels);
    return Assemble(objects);
}

// A root holding count references to true, as an array, or as a dictionary with the key "a"
// for each.
std::string SharedTrue(std::size_t count, bool dictionary) {
    const std::vector<std::uint64_t> trues(count, 1);
    if (!dictionary) return Assemble({Array(trues), True()});
    return Assemble({Dictionary(std::vector<std::uint64_t>(count, 2), trues), True(), ASCII("a")});
}

std::string DeepXML(std::size_t depth, const std::string& between = "") {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist>\n"
                       "<plist version=\"1.0\"><dict><key>k</key>";
    for (std::size_t level = 0; level < depth; ++level)
        text += "<array>" + between;
    for (std::size_t level = 0; level < depth; ++level)
        text += "</array>";
    return text + "</dict></plist>";
}

// A valid file with its trailer field at offset from the end replaced.
std::string WithTrailerField(std::size_t fromEnd, std::uint64_t value) {
    std::string bytes = Assemble({Dictionary({1}, {2}), ASCII("k"), True()});
    bytes.replace(bytes.size() - fromEnd, 8, BigEndian(value, 8));
    return bytes;
}

TEST(CFPropertyListLimitsTest, RefusesWhatLibplistCannotTake) {
    const std::size_t limit = kMaxPropertyListDepth;
    // Doubling levels that make exactly the containers allowed, with a root array of one.
    static_assert(std::has_single_bit(kMaxPropertyListContainers));
    const std::size_t levels = std::bit_width(kMaxPropertyListContainers) - 1;
    const std::size_t nodes = kMaxPropertyListNodes;
    const struct {
        const char* name;
        std::string bytes;
        bool within;
    } rows[] = {
        // Nesting up to the limit, in either form.
        {"binary at the limit", DeepBinary(limit - 1), true}, // the root dictionary is a level
        {"binary past the limit", DeepBinary(limit), false},
        {"binary far past the limit", DeepBinary(50'000), false},
        {"XML at the limit", DeepXML(limit - 1), true},
        {"XML past the limit", DeepXML(limit), false},
        {"XML far past the limit", DeepXML(50'000), false},
        {"self-closed elements do not nest", DeepXML(limit - 1, "<array/><true/>"), true},
        {"comments, CDATA and instructions hold no elements",
         DeepXML(limit - 1, "<!-- <array> --><![CDATA[<array>]]><?x <array>?>"), true},
        {"a > inside an attribute value", DeepXML(limit - 1, "<x a=\">\"/>"), true},
        // Keys: strings without NUL.
        {"keys of both kinds",
         Assemble({Dictionary({1, 2}, {3, 3}), ASCII("a"), UTF16(u"\u00e9"), True()}), true},
        {"UTF-16 key holding NUL",
         Assemble({Dictionary({1, 2}, {3, 3}), ASCII("a"),
                   UTF16(std::u16string_view(u"\u00e9\0x", 3)), True()}),
         false},
        {"ASCII key holding NUL",
         Assemble({Dictionary({1}, {2}), ASCII(std::string_view("a\0b", 3)), True()}), false},
        {"key that is no string", Assemble({Dictionary({1}, {1}), True()}), false},
        {"XML holding a NUL", DeepXML(1, std::string("<key>a\0b</key>", 14)), false},
        {"a NUL in a value is no matter",
         Assemble({Dictionary({1}, {2}), ASCII("a"), UTF16(std::u16string_view(u"x\0y", 3))}),
         true},
        // The object table.
        {"shared object", Assemble({Dictionary({1, 2}, {3, 3}), ASCII("a"), ASCII("b"), Array({})}),
         true},
        // libplist copies a shared object to every place it is referenced from.
        {"deep object shared near the top and at the bottom", SharedDeep(limit - 2, true), false},
        {"deep object shared near the top alone", SharedDeep(limit - 2, false), true},
        // libplist makes a node for a shared object at every reference to it.
        {"shared values at the node limit", SharedTrue(nodes - 1, false), true},
        {"one node more", SharedTrue(nodes, false), false},
        {"keys make nodes too", SharedTrue(nodes / 2, true), false},
        {"shared levels at the container limit", Doubling(levels, Array({5})), true},
        {"one container more", Doubling(levels, Array({5, 4})), false},
        {"500 levels in 9 KB", Doubling(500, Array({5})), false},
        {"array holding itself", Assemble({Dictionary({1}, {2}), ASCII("a"), Array({2})}), false},
        {"cycle through a dictionary", Assemble({Dictionary({1}, {2}), ASCII("a"), Array({0})}),
         false},
        {"reference past the objects", Assemble({Dictionary({1}, {7}), ASCII("a")}), false},
        {"no objects", WithTrailerField(24, 0), false},
        {"root past the objects", WithTrailerField(16, 3), false},
        {"table past the end", WithTrailerField(8, 1u << 30), false},
        {"count larger than the file", Assemble({Marker(0xA, std::uint64_t(1) << 60)}), false},
        {"header alone", "bplist00", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(IsWithinPropertyListLimits(row.bytes), row.within) << row.name;
}

} // namespace
