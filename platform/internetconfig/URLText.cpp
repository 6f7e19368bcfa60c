/*
 * Finds the URL that a selection points at, and prepares a URL for the opener program. FindURL
 * widens an insertion point to the word around it, trims blanks, and strips angle brackets and a
 * "URL:" prefix. It then accepts the text's own scheme, or puts the hint's scheme in front. The
 * helpers above it test single bytes and scheme syntax.
 */
#include "platform/internetconfig/URLText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool IsSchemeByte(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

// The length of the scheme that text starts with ("http" of "http://x"), or 0.
std::size_t SchemeLength(std::string_view text) {
    if (text.empty() || std::isalpha(static_cast<unsigned char>(text[0])) == 0) return 0;
    const auto end = std::find_if_not(text.begin() + 1, text.end(), IsSchemeByte);
    if (end == text.end() || *end != ':') return 0;
    return std::size_t(end - text.begin());
}

bool IsScheme(std::string_view text) {
    // Appending a colon lets the whole hint be checked as a scheme. For "no scheme", the scan
    // stops at the blank, so the length 0 differs from the size 9.
    return !text.empty() && SchemeLength(std::string(text) + ":") == text.size();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

std::optional<FoundURL> FindURL(std::string_view text, std::size_t selStart, std::size_t selEnd,
                                std::string_view hint) {
    std::size_t start = selStart;
    std::size_t end = selEnd;
    if (start == end) {
        while (start > 0 && !IsBlank(text[start - 1]))
            --start;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
    }
    while (start < end && IsBlank(text[start]))
        ++start;
    while (end > start && IsBlank(text[end - 1]))
        --end;
    if (end - start >= 2 && text[start] == '<' && text[end - 1] == '>') {
        ++start;
        --end;
        if (StartsWithNoCase(text.substr(start, end - start), "URL:")) start += 4;
    }
    const std::string_view candidate = text.substr(start, end - start);
    // IsControl includes \n and \r, so a line break inside the candidate refuses it, while blanks
    // at its ends were trimmed above.
    if (candidate.empty() || std::any_of(candidate.begin(), candidate.end(), IsControl))
        return std::nullopt;
    const std::size_t scheme = SchemeLength(candidate);
    // Something must follow the colon. "http:" has scheme length 4 and size 5, so neither branch
    // takes it and the result is nullopt.
    if (scheme > 0 && candidate.size() > scheme + 1)
        return FoundURL{start, end, std::string(candidate)};
    if (scheme == 0 && IsScheme(hint))
        return FoundURL{start, end, std::string(hint) + ":" + std::string(candidate)};
    return std::nullopt;
}

std::string EncodeURLForOpener(std::string_view url) {
    std::string encoded;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Only the blank and bytes above 0x7F are escaped. '%' and shell characters pass
        // unchanged, so an existing escape is never doubled.
        if (byte == ' ' || byte >= 0x80) {
            // Room for '%', two hex digits and the terminating NUL.
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            encoded += escape;
        } else {
            encoded += c;
        }
    }
    return encoded;
}
