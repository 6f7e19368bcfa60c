#pragma once
// Our 'PICT' resource data: a tiny picture of the Dock badge kind, made of a short text label
// and a row of level glyphs (UTF-8), as pure functions over bytes.
//
//   bytes 0-3   'K' 'P' 'I' 'C'
//   byte  4     label length L (0-255), then L bytes of label
//   next byte   glyph row length G (0-255), then G bytes of glyphs
//   nothing after.
//
// Neither text may hold control characters (bytes below 0x20, or 0x7F).

#include "carbon/CarbonTypes.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

constexpr FourCharCode kPictureMagic = FourCC("KPIC");

struct PictureContent {
    std::string label;  // e.g. "Good"
    std::string glyphs; // e.g. "▂▄▆_"; may be empty

    bool operator==(const PictureContent&) const = default;
};

// Whether text may be a label or glyph row: at most 255 bytes, no control characters.
bool IsPictureText(std::string_view text);

// The picture's content, or nullopt when the bytes are not a whole, well-formed picture.
std::optional<PictureContent> ParsePicture(std::span<const UInt8> bytes);

// What the picture shows, as one line: the label, then a blank and the glyphs when there are
// any ("Good ▂▄▆_", "No modem").
std::string PictureText(const PictureContent& content);
