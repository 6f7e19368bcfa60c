/*
 * Stores a string's text together with a hash computed once when the string is made. It also
 * checks bytes as ASCII or as well-formed UTF-8 for the paths that create strings and read them
 * back.
 */
#include "platform/corefoundation/CFStringObject.h"

#include <functional>

CFStringObject::CFStringObject(std::string_view text, Lifetime lifetime)
    : CFObject(lifetime), mText(text), mHash(std::hash<std::string_view>{}(text)) {}

bool CFStringObject::Equal(const CFObject& other) const {
    // Other must already be a string. Comparing the stored hashes first turns away most unequal
    // texts before any bytes are compared.
    const auto& string = static_cast<const CFStringObject&>(other);
    return mHash == string.mHash && mText == string.mText;
}

bool CFStringObject::IsASCII(std::string_view text) {
    for (unsigned char c : text) {
        if (c > 0x7F) return false;
    }
    return true;
}

bool CFStringObject::IsUTF8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false;
        }
        // A lead byte that promises more bytes than remain, as in "\xe2\x82", is refused.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values beyond Unicode are not text.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // "\xc0\xaf" decodes to 0x2F in two bytes, which is below kSmallest[2] of 0x80, so it is
        // overlong. "\xed\xa0\x80" decodes to 0xD800, which is a surrogate.
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}
