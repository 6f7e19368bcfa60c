/*
 * Checks FindURL from a table with one row per rule, and gives examples of what EncodeURLForOpener
 * escapes and what it leaves alone.
 */
#include "platform/internetconfig/URLText.h"

#include <gtest/gtest.h>

namespace {

TEST(URLTextTest, FindsTheURLInTheSelection) {
    // Selecting the whole text keeps the inner blank of "My App". Trimming acts only at the ends,
    // and widening only on an empty selection.
    const std::string help = "file://localhost/Applications/My App/index.htm";
    const struct {
        const char* rule;
        std::string text;
        std::size_t selStart, selEnd;
        const char* hint;
        std::optional<FoundURL> found;
    } rows[] = {
        {"the whole text, its blank kept", help, 0, help.size(), "",
         FoundURL{0, help.size(), help}},
        {"blanks around are trimmed", "  http://a.b/c \n", 0, 16, "",
         FoundURL{2, 14, "http://a.b/c"}},
        {"angle brackets and URL: go", "see <URL:http://a.b/c> now", 4, 22, "",
         FoundURL{9, 21, "http://a.b/c"}},
        {"an insertion point takes the word around it", "see http://a.b/c now", 8, 8, "",
         FoundURL{4, 16, "http://a.b/c"}},
        {"the hint gives a missing scheme", "me@example.org", 0, 14, "mailto",
         FoundURL{0, 14, "mailto:me@example.org"}},
        {"a scheme of its own needs no hint", "x-app:open", 0, 10, "mailto",
         FoundURL{0, 10, "x-app:open"}},
        {"no scheme and no hint", "example.org/a", 0, 13, "", std::nullopt},
        {"a scheme alone", "http:", 0, 5, "", std::nullopt},
        {"a scheme starting with a digit", "1http://a", 0, 9, "", std::nullopt},
        {"a leading dash is no scheme", "-x:y", 0, 4, "", std::nullopt},
        {"an inner newline", "http://a\nb", 0, 10, "", std::nullopt},
        {"blanks only", "   ", 0, 3, "http", std::nullopt},
        {"an empty text", "", 0, 0, "http", std::nullopt},
        {"a hint that is no scheme", "a b", 0, 3, "no scheme", std::nullopt},
    };
    // All rows run under one test, so the streamed rule text names the row that failed.
    for (const auto& row : rows)
        EXPECT_EQ(FindURL(row.text, row.selStart, row.selEnd, row.hint), row.found) << row.rule;
}

TEST(URLTextTest, OpenerGetsBlanksAndNonASCIIBytesEncoded) {
    EXPECT_EQ(EncodeURLForOpener("file:///My App/a b"), "file:///My%20App/a%20b");
    // Each byte above 0x7F gets its own uppercase two-digit escape.
    EXPECT_EQ(EncodeURLForOpener("http://x/\xC3\xA9"), "http://x/%C3%A9");
    // An existing "%20" and the characters ; $ ( ) pass as they are, since the opener gets the URL
    // as one argument without a shell.
    EXPECT_EQ(EncodeURLForOpener("http://x/a%20;$(b)"), "http://x/a%20;$(b)");
}

} // namespace
