/*
 * Checks the About-text conversions against fixed rows: version rows through ModemVersionText,
 * modem and driver dates from byte arrays laid out like the status fields, and the short date
 * text. The short date test runs under the C locale, so its expected form is month/day/two-digit
 * year.
 */
#include "app/AboutText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <tuple>

namespace {

struct VersionRow {
    UInt8 major;
    UInt8 minor;
    const char* text;
};

// A minor with an empty low nibble loses it; otherwise both bytes show in lower-case hex.
const VersionRow kVersions[] = {
    {0x01, 0x20, "1.2"},
    {0x01, 0x25, "1.25"},
    {0x01, 0x10, "1.1"},
    {0x02, 0x00, "2.0"},
    {0x01, 0x05, "1.5"},
    {0x01, 0x0A, "1.a"},
    {0x12, 0x30, "12.3"},
    {0x10, 0x01, "10.1"},
    // Bytes of 0x80 and above show as the unsigned bytes they are.
    {0x80, 0xF0, "80.f"},
    {0xFF, 0xFF, "ff.ff"},
};

TEST(AboutTextTest, ModemVersionTexts) {
    for (const VersionRow& row : kVersions) {
        EXPECT_EQ(ModemVersionText(row.major, row.minor), row.text)
            << std::hex << int(row.major) << " " << int(row.minor);
    }
}

// Builds the 8-byte modemDateVersion field from six date digits followed by the version bytes 0x01
// 0x20, which the date reading never looks at.
std::array<UInt8, 8> DateVersion(const char (&inDate)[7]) {
    std::array<UInt8, 8> bytes{};
    std::memcpy(bytes.data(), inDate, 6);
    bytes[6] = 0x01;
    bytes[7] = 0x20;
    return bytes;
}

// Copies the text without its terminator into a zero-filled 16-byte field; a 16-character text
// fills the field completely.
std::array<char, 16> DriverDateField(const char* inText) {
    std::array<char, 16> bytes{};
    std::memcpy(bytes.data(), inText, std::strlen(inText));
    return bytes;
}

// Dereferences without a check, so it is used only where a date is expected; hour, minute and
// second are compared to check that they come out zero.
auto Fields(const std::optional<DateTimeRec>& inDate) {
    return std::make_tuple(inDate->year, inDate->month, inDate->day, inDate->hour, inDate->minute,
                           inDate->second);
}

TEST(AboutTextTest, ModemDateIsInThisCentury) {
    EXPECT_EQ(Fields(ModemDate(DateVersion("050307"))), std::make_tuple(2005, 3, 7, 0, 0, 0));
    // "99" becomes 2099, not 1999, because ModemDate always puts "20" in front of the year; the
    // next check shows that a blank group gives no date at all.
    EXPECT_EQ(Fields(ModemDate(DateVersion("991231"))), std::make_tuple(2099, 12, 31, 0, 0, 0));
    // A group without digits gives no date.
    EXPECT_FALSE(ModemDate(DateVersion("05  07")).has_value());
}

TEST(AboutTextTest, DriverDateReadsOnlyItsFirstEightBytes) {
    EXPECT_EQ(Fields(DriverDate(DriverDateField("20240229"))),
              std::make_tuple(2024, 2, 29, 0, 0, 0));
    // Bytes 8-15 hold digits here, yet the date is the same as in the previous check.
    EXPECT_EQ(Fields(DriverDate(DriverDateField("2024022912345678"))),
              std::make_tuple(2024, 2, 29, 0, 0, 0));
    // "xx" holds no number, so the month fails and the whole date is missing.
    EXPECT_FALSE(DriverDate(DriverDateField("2024xx29")).has_value());
}

TEST(AboutTextTest, ShortDateTextKeepsYearsPast2040) {
    // LC_ALL=C fixes the short-date form, so the expected texts do not depend on the machine's
    // locale.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(ShortDateText(DateTimeRec{2005, 3, 7, 0, 0, 0, 0}), "03/07/05");
    // 2099 lies past the point where a 32-bit seconds count would wrap; the text still shows year
    // 99.
    EXPECT_EQ(ShortDateText(DateTimeRec{2099, 1, 2, 0, 0, 0, 0}), "01/02/99");
    unsetenv("LC_ALL");
}

} // namespace
