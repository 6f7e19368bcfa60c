#include "platform/corefoundation/CFPropertyListLimits.h"

#include "platform/corefoundation/CFBinaryObjectTable.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
// What the walk knows of an object once it has been walked: the nodes libplist makes of it, how
// many of them are containers, and the containers it nests, itself included; until then height
// is one of the two markers below.
struct Walked {
    std::uint32_t nodes;
    std::uint32_t containers;
    std::uint16_t height;
};
constexpr std::uint16_t kNotWalked = 0xFFFF;
constexpr std::uint16_t kBeingWalked = 0xFFFE;

// One container on the way down: its references still to follow, the deepest nesting found
// below it so far, and the nodes and containers it makes so far.
struct Frame {
    std::uint64_t object;
    std::size_t references; // where the references to follow start
    std::uint64_t count;
    std::uint64_t nodes;
    std::uint64_t containers;
    std::uint64_t next = 0;
    std::uint16_t below = 0;
};

bool IsContainer(unsigned kind) {
    return kind == CFBinaryObjectTable::kArray || kind == CFBinaryObjectTable::kSet ||
           kind == CFBinaryObjectTable::kDictionary;
}

// A dictionary key: a string without NUL.
bool IsKey(const CFBinaryObjectTable& objects, std::uint64_t object) {
    bool holdsNUL = false;
    return objects.IsString(object, holdsNUL) && !holdsNUL;
}

bool IsWithinBinaryLimits(std::string_view bytes) {
    CFBinaryObjectTable objects;
    if (!objects.Open(bytes)) return false;
    // Each object read makes a node at least, so a table of more holds more than is allowed or
    // objects nothing refers to, which no writer leaves.
    if (objects.Count() > kMaxPropertyListNodes) return false;
    // Each object is walked once; after that what is known of it stands for it, wherever else
    // it is referenced: libplist copies it there, so its nodes count at every reference. A
    // reference to an object still being walked is a cycle.
    std::vector<Walked> walked(std::size_t(objects.Count()), Walked{0, 0, kNotWalked});
    std::vector<Frame> path;
    // The parent takes in a child it holds; false when that makes too many nodes.
    auto holds = [&](const Walked& child) {
        if (path.empty()) return true;
        Frame& parent = path.back();
        parent.below = std::max(parent.below, child.height);
        parent.nodes += child.nodes;
        parent.containers += child.containers;
        return parent.nodes <= kMaxPropertyListNodes &&
               parent.containers <= kMaxPropertyListContainers;
    };
    // Enters the object; false when it is damaged, nests too deep or makes too many nodes.
    auto enter = [&](std::uint64_t object) {
        if (object >= objects.Count()) return false;
        Walked& known = walked[std::size_t(object)];
        if (known.height == kBeingWalked) return false;
        if (known.height != kNotWalked) {
            if (path.size() + known.height > kMaxPropertyListDepth) return false;
            return holds(known);
        }
        const std::size_t start = objects.Start(object);
        if (start == 0) return false;
        const unsigned kind = objects.KindAt(start);
        if (!IsContainer(kind)) {
            known = {1, 0, 0};
            return holds(known);
        }
        if (path.size() == kMaxPropertyListDepth) return false;
        std::size_t at = 0;
        std::uint64_t count = 0;
        if (!objects.Length(start, at, count)) return false;
        const bool dictionary = kind == CFBinaryObjectTable::kDictionary;
        const std::uint64_t perEntry = dictionary ? 2 : 1;
        if (count > UINT64_MAX / perEntry || !objects.ReferencesFit(at, count * perEntry))
            return false;
        // The container and, in a dictionary, a node for each key.
        const std::uint64_t nodes = 1 + (dictionary ? count : 0);
        if (nodes > kMaxPropertyListNodes) return false;
        if (dictionary) {
            // The keys come first; only the values below them are followed.
            for (std::uint64_t i = 0; i < count; ++i)
                if (!IsKey(objects, objects.Reference(at, i))) return false;
            at = objects.After(at, count);
        }
        known.height = kBeingWalked;
        path.push_back({object, at, count, nodes, 1});
        return true;
    };
    if (!enter(objects.Top())) return false;
    while (!path.empty()) {
        Frame& frame = path.back();
        if (frame.next == frame.count) {
            const Walked done{static_cast<std::uint32_t>(frame.nodes),
                              static_cast<std::uint32_t>(frame.containers),
                              static_cast<std::uint16_t>(frame.below + 1)};
            walked[std::size_t(frame.object)] = done;
            path.pop_back();
            if (!holds(done)) return false;
            continue;
        }
        const std::uint64_t child = objects.Reference(frame.references, frame.next++);
        if (!enter(child)) return false;
    }
    return true;
}

// True when an array or dictionary element starts at at ("<array", "</dict" and so on).
bool IsContainerTag(std::string_view text, std::size_t at) {
    const std::size_t start = text[at + 1] == '/' ? at + 2 : at + 1;
    // Most tags are neither; their first letter tells.
    if (start == text.size() || (text[start] != 'a' && text[start] != 'd')) return false;
    const std::string_view name = text[start] == 'a' ? "array" : "dict";
    if (text.compare(start, name.size(), name) != 0) return false;
    const std::size_t after = start + name.size();
    if (after == text.size()) return false;
    const char next = text[after];
    return next == '>' || next == '/' || next == ' ' || next == '\t' || next == '\r' ||
           next == '\n';
}

// Where the tag that starts at at ends ('>'), past quoted attribute values; npos when it does
// not end.
std::size_t TagEnd(std::string_view text, std::size_t at) {
    char quote = '\0';
    for (std::size_t end = at + 1; end < text.size(); ++end) {
        const char c = text[end];
        if (quote != '\0') {
            if (c == quote) quote = '\0';
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return end;
        }
    }
    return std::string_view::npos;
}

// Nesting of arrays and dictionaries in XML, skipping the parts that hold no elements. Other
// elements are passed by: libplist refuses them before it would go deeper.
bool IsWithinXMLLimits(std::string_view text) {
    // No XML holds a NUL; libplist would cut a key short at it.
    if (text.find('\0') != std::string_view::npos) return false;
    std::size_t depth = 0;
    auto skipPast = [&](std::size_t from, std::string_view end) {
        const std::size_t found = text.find(end, from);
        return found == std::string_view::npos ? text.size() : found + end.size();
    };
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
        if (at + 1 == text.size()) break;
        const char kind = text[at + 1];
        const std::string_view rest = text.substr(at);
        if (kind == '!' && rest.starts_with("<!--")) {
            at = skipPast(at + 4, "-->");
        } else if (kind == '!' && rest.starts_with("<![CDATA[")) {
            at = skipPast(at + 9, "]]>");
        } else if (kind == '?') {
            at = skipPast(at + 2, "?>");
        } else if (kind == '!') {
            at = skipPast(at + 2, ">");
        } else if (!IsContainerTag(text, at)) {
            ++at;
        } else if (kind == '/') {
            if (depth > 0) --depth;
            at += 2;
        } else {
            const std::size_t end = TagEnd(text, at);
            if (end == std::string_view::npos) break; // unfinished: the parser refuses it
            if (text[end - 1] != '/' && ++depth > kMaxPropertyListDepth) return false;
            at = end + 1;
        }
    }
    return true;
}
} // namespace

bool IsWithinPropertyListLimits(std::string_view bytes) {
    if (bytes.starts_with(CFBinaryObjectTable::kMagic)) return IsWithinBinaryLimits(bytes);
    return IsWithinXMLLimits(bytes);
}
