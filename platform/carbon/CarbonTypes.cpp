/*
 * Converts between C strings and length-prefixed strings, where byte 0 holds the length, and
 * spells a four-character code as its four characters.
 */
#include "platform/carbon/CarbonTypes.h"

#include <algorithm>
#include <cstring>

std::string FourCCToString(FourCharCode code) {
    return {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
}

void CopyCStringToPascal(const char* source, Str255 dest) {
    // Longer sources are cut to 255 bytes, so the length still fits in byte 0.
    const std::size_t length = std::min<std::size_t>(std::strlen(source), 255);
    std::memmove(dest + 1, source, length);
    dest[0] = static_cast<unsigned char>(length);
}

void CopyPascalStringToC(ConstStr255Param source, char* dest) {
    const std::size_t length = source[0];
    std::memmove(dest, source + 1, length);
    dest[length] = '\0';
}

// The view points into source and lasts only as long as source does.
std::string_view PascalStringView(ConstStr255Param source) {
    return {reinterpret_cast<const char*>(source + 1), source[0]};
}
