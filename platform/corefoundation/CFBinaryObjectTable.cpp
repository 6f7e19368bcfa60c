#include "platform/corefoundation/CFBinaryObjectTable.h"

namespace {
// The trailer: six bytes unused, the size of an offset and of a reference, then the number of
// objects, the top object and where the offset table starts, eight bytes each.
constexpr std::size_t kTrailerSize = 32;
// The low four bits of a marker; all set, the length is the integer after the marker.
constexpr unsigned kLengthFollows = 0x0F;
// The largest integer a length may be: 8 bytes, its size 1 << 3.
constexpr unsigned kMaxLengthSizeBits = 3;

// Big-endian unsigned integer of size bytes at offset; the caller checked the bounds.
std::uint64_t ReadUnsigned(std::string_view bytes, std::size_t offset, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}
} // namespace

bool CFBinaryObjectTable::Open(std::string_view bytes) {
    if (bytes.size() < kMagic.size() + kTrailerSize || !bytes.starts_with(kMagic)) return false;
    mBytes = bytes;
    const std::size_t trailer = bytes.size() - kTrailerSize;
    mOffsetSize = ReadUnsigned(bytes, trailer + 6, 1);
    mReferenceSize = ReadUnsigned(bytes, trailer + 7, 1);
    mCount = ReadUnsigned(bytes, trailer + 8, 8);
    mTop = ReadUnsigned(bytes, trailer + 16, 8);
    mTable = ReadUnsigned(bytes, trailer + 24, 8);
    if (mOffsetSize < 1 || mOffsetSize > 8 || mReferenceSize < 1 || mReferenceSize > 8)
        return false;
    if (mCount == 0 || mTop >= mCount || mTable < kMagic.size() || mTable > trailer) return false;
    return mCount <= (trailer - mTable) / mOffsetSize;
}

std::size_t CFBinaryObjectTable::Start(std::uint64_t object) const {
    if (object >= mCount) return 0;
    const std::uint64_t start =
        ReadUnsigned(mBytes, std::size_t(mTable + object * mOffsetSize), mOffsetSize);
    return start >= kMagic.size() && start < mTable ? std::size_t(start) : 0;
}

bool CFBinaryObjectTable::Length(std::size_t start, std::size_t& at, std::uint64_t& length) const {
    at = start + 1;
    length = Marker(start) & kLengthFollows;
    if (length != kLengthFollows) return true;
    if (at >= mTable) return false;
    const unsigned marker = Marker(at);
    const unsigned sizeBits = marker & kLengthFollows;
    if (KindAt(at) != kInteger || sizeBits > kMaxLengthSizeBits) return false;
    const std::size_t size = std::size_t(1) << sizeBits;
    if (size > mTable - at - 1) return false;
    length = ReadUnsigned(mBytes, at + 1, size);
    at += 1 + size;
    return true;
}

bool CFBinaryObjectTable::ReferencesFit(std::size_t at, std::uint64_t count) const {
    return count <= (mTable - at) / mReferenceSize;
}

std::size_t CFBinaryObjectTable::After(std::size_t at, std::uint64_t count) const {
    return std::size_t(at + count * mReferenceSize);
}

std::uint64_t CFBinaryObjectTable::Reference(std::size_t at, std::uint64_t index) const {
    return ReadUnsigned(mBytes, After(at, index), mReferenceSize);
}

bool CFBinaryObjectTable::IsString(std::uint64_t object, bool& holdsNUL) const {
    const std::size_t start = Start(object);
    if (start == 0) return false;
    const unsigned kind = KindAt(start);
    std::size_t at = 0;
    std::uint64_t length = 0;
    if ((kind != kASCIIString && kind != kUTF16String) || !Length(start, at, length)) return false;
    const std::uint64_t unit = kind == kASCIIString ? 1 : 2;
    if (length > (mTable - at) / unit) return false;
    const std::string_view text = mBytes.substr(at, std::size_t(length * unit));
    holdsNUL = false;
    if (kind == kASCIIString) {
        holdsNUL = text.find('\0') != std::string_view::npos;
    } else {
        for (std::size_t i = 0; i < text.size() && !holdsNUL; i += 2)
            holdsNUL = text[i] == '\0' && text[i + 1] == '\0';
    }
    return true;
}
