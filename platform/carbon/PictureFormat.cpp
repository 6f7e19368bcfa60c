#include "carbon/PictureFormat.h"

#include "carbon/ByteOrder.h"

#include <algorithm>

namespace {

// Reads a length byte and that many bytes of text at offset, moving offset past them.
std::optional<std::string> ReadText(std::span<const UInt8> bytes, std::size_t& offset) {
    if (offset >= bytes.size()) return std::nullopt;
    const std::size_t length = bytes[offset++];
    if (bytes.size() - offset < length) return std::nullopt;
    std::string text(bytes.begin() + std::ptrdiff_t(offset),
                     bytes.begin() + std::ptrdiff_t(offset + length));
    if (!IsPictureText(text)) return std::nullopt;
    offset += length;
    return text;
}

} // namespace

bool IsPictureText(std::string_view text) {
    return text.size() <= 255 && std::none_of(text.begin(), text.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte == 0x7F;
           });
}

std::optional<PictureContent> ParsePicture(std::span<const UInt8> bytes) {
    if (bytes.size() < 4) return std::nullopt;
    if (ReadBigEndian32(bytes, 0) != kPictureMagic) return std::nullopt;
    std::size_t offset = 4;
    auto label = ReadText(bytes, offset);
    if (!label) return std::nullopt;
    auto glyphs = ReadText(bytes, offset);
    if (!glyphs || offset != bytes.size()) return std::nullopt;
    return PictureContent{std::move(*label), std::move(*glyphs)};
}

std::string PictureText(const PictureContent& content) {
    if (content.glyphs.empty()) return content.label;
    if (content.label.empty()) return content.glyphs;
    return content.label + " " + content.glyphs;
}
