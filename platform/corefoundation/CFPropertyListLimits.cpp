#include "platform/corefoundation/CFPropertyListLimits.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
constexpr std::string_view kBinaryMagic = "bplist00";
constexpr std::size_t kTrailerSize = 32;

// Big-endian unsigned integer of size bytes at offset; the caller checked the bounds.
std::uint64_t ReadUnsigned(std::string_view bytes, std::size_t offset, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

// The object table of a binary property list: where each object starts and how references
// are sized.
class BinaryObjects {
public:
    bool Open(std::string_view bytes) {
        if (bytes.size() < kBinaryMagic.size() + kTrailerSize) return false;
        mBytes = bytes;
        const std::size_t trailer = bytes.size() - kTrailerSize;
        mOffsetSize = ReadUnsigned(bytes, trailer + 6, 1);
        mReferenceSize = ReadUnsigned(bytes, trailer + 7, 1);
        mCount = ReadUnsigned(bytes, trailer + 8, 8);
        mTop = ReadUnsigned(bytes, trailer + 16, 8);
        mTable = ReadUnsigned(bytes, trailer + 24, 8);
        if (mOffsetSize < 1 || mOffsetSize > 8 || mReferenceSize < 1 || mReferenceSize > 8)
            return false;
        if (mCount == 0 || mTop >= mCount || mTable < kBinaryMagic.size() || mTable > trailer)
            return false;
        return mCount <= (trailer - mTable) / mOffsetSize;
    }

    std::uint64_t Count() const { return mCount; }
    std::uint64_t Top() const { return mTop; }

    // Where the object starts, or 0 when that is outside the objects.
    std::size_t Start(std::uint64_t object) const {
        const std::uint64_t start =
            ReadUnsigned(mBytes, std::size_t(mTable + object * mOffsetSize), mOffsetSize);
        return start >= kBinaryMagic.size() && start < mTable ? std::size_t(start) : 0;
    }

    // The length field of the object at start: its low marker bits, or the integer after it
    // when they are all set. at moves behind it; false when it does not fit.
    bool Length(std::size_t start, std::size_t& at, std::uint64_t& length) const {
        at = start + 1;
        length = static_cast<unsigned char>(mBytes[start]) & 0x0F;
        if (length != 0x0F) return true;
        if (at >= mTable) return false;
        const unsigned marker = static_cast<unsigned char>(mBytes[at]);
        if ((marker & 0xF0) != 0x10 || (marker & 0x0F) > 3) return false;
        const std::size_t size = std::size_t(1) << (marker & 0x0F);
        if (size > mTable - at - 1) return false;
        length = ReadUnsigned(mBytes, at + 1, size);
        at += 1 + size;
        return true;
    }

    // True when count references fit at offset; each one is then Reference(offset, i).
    bool ReferencesFit(std::size_t offset, std::uint64_t count) const {
        return count <= (mTable - offset) / mReferenceSize;
    }
    std::size_t After(std::size_t offset, std::uint64_t count) const {
        return std::size_t(offset + count * mReferenceSize);
    }
    std::uint64_t Reference(std::size_t offset, std::uint64_t index) const {
        return ReadUnsigned(mBytes, std::size_t(offset + index * mReferenceSize), mReferenceSize);
    }

    // A dictionary key: a string (ASCII or UTF-16) without NUL.
    bool IsKey(std::uint64_t object) const {
        const std::size_t start = object < mCount ? Start(object) : 0;
        if (start == 0) return false;
        const unsigned kind = static_cast<unsigned char>(mBytes[start]) >> 4;
        std::size_t at = 0;
        std::uint64_t length = 0;
        if ((kind != 0x5 && kind != 0x6) || !Length(start, at, length)) return false;
        const std::uint64_t unit = kind == 0x5 ? 1 : 2;
        if (length > (mTable - at) / unit) return false;
        const std::string_view text = mBytes.substr(at, std::size_t(length * unit));
        if (kind == 0x5) return text.find('\0') == std::string_view::npos;
        for (std::size_t i = 0; i < text.size(); i += 2)
            if (text[i] == '\0' && text[i + 1] == '\0') return false;
        return true;
    }

private:
    std::string_view mBytes;
    std::uint64_t mOffsetSize = 0;
    std::uint64_t mReferenceSize = 0;
    std::uint64_t mCount = 0;
    std::uint64_t mTop = 0;
    std::uint64_t mTable = 0;
};

// One container on the way down: its references still to follow, and the deepest nesting
// found below it so far.
struct Frame {
    std::uint64_t object;
    std::size_t references; // where the references to follow start
    std::uint64_t count;
    std::uint64_t next = 0;
    std::uint16_t below = 0;
};

bool IsWithinBinaryLimits(std::string_view bytes) {
    BinaryObjects objects;
    if (!objects.Open(bytes)) return false;
    // Each object is walked once; after that its height (the containers it nests, itself
    // included) stands for it, wherever else it is referenced: libplist copies it there.
    // A reference to an object still open is a cycle.
    constexpr std::uint16_t kNew = 0xFFFF;
    constexpr std::uint16_t kOpen = 0xFFFE;
    std::vector<std::uint16_t> height(std::size_t(objects.Count()), kNew);
    std::vector<Frame> path;
    // The parent learns the height of a child it holds.
    auto holds = [&](std::uint16_t childHeight) {
        if (!path.empty()) path.back().below = std::max(path.back().below, childHeight);
    };
    // Enters the object; false when it is damaged or nests too deep.
    auto enter = [&](std::uint64_t object) {
        if (object >= objects.Count()) return false;
        std::uint16_t& known = height[std::size_t(object)];
        if (known == kOpen) return false;
        if (known != kNew) {
            if (path.size() + known > kMaxPropertyListDepth) return false;
            holds(known);
            return true;
        }
        const std::size_t start = objects.Start(object);
        if (start == 0) return false;
        const unsigned kind = static_cast<unsigned char>(bytes[start]) >> 4;
        if (kind != 0xA && kind != 0xC && kind != 0xD) { // not a container
            known = 0;
            return true;
        }
        if (path.size() == kMaxPropertyListDepth) return false;
        std::size_t at = 0;
        std::uint64_t count = 0;
        if (!objects.Length(start, at, count)) return false;
        const std::uint64_t perEntry = kind == 0xD ? 2 : 1;
        if (count > UINT64_MAX / perEntry || !objects.ReferencesFit(at, count * perEntry))
            return false;
        if (kind == 0xD) {
            // The keys come first; only the values below them are followed.
            for (std::uint64_t i = 0; i < count; ++i)
                if (!objects.IsKey(objects.Reference(at, i))) return false;
            at = objects.After(at, count);
        }
        known = kOpen;
        path.push_back({object, at, count});
        return true;
    };
    if (!enter(objects.Top())) return false;
    while (!path.empty()) {
        Frame& frame = path.back();
        if (frame.next == frame.count) {
            const auto done = static_cast<std::uint16_t>(frame.below + 1);
            height[std::size_t(frame.object)] = done;
            path.pop_back();
            holds(done);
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
    for (std::string_view name : {std::string_view("array"), std::string_view("dict")}) {
        if (text.compare(start, name.size(), name) != 0) continue;
        const std::size_t after = start + name.size();
        if (after == text.size()) return false;
        const char next = text[after];
        return next == '>' || next == '/' || next == ' ' || next == '\t' || next == '\r' ||
               next == '\n';
    }
    return false;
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
    if (bytes.starts_with(kBinaryMagic)) return IsWithinBinaryLimits(bytes);
    return IsWithinXMLLimits(bytes);
}
