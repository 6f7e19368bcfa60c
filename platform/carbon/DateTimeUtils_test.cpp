/*
 * Tests the 1904-based seconds conversions: dates with known counts, the 32-bit wrap at both ends,
 * the 64-bit count that goes past the wrap, and the text DateString and LongDateString give under
 * the C locale.
 */
#include "platform/carbon/DateTimeUtils.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <tuple>

namespace {

struct KnownDate {
    DateTimeRec date;
    UInt32 seconds;
};

// dayOfWeek runs from 1 for Sunday to 7 for Saturday, so 1904-01-01, a Friday, is 6. The 1970
// row's count is the gap between the two epochs.
const KnownDate kKnownDates[] = {
    {{1904, 1, 1, 0, 0, 0, 6}, 0},
    {{1970, 1, 1, 0, 0, 0, 5}, 2'082'844'800},
    {{2005, 3, 7, 0, 0, 0, 2}, 3'192'998'400},
    {{2024, 2, 29, 12, 30, 15, 5}, 3'792'054'615},
    // the last second before the count wraps
    {{2040, 2, 6, 6, 28, 15, 2}, 0xFFFFFFFF},
};

// The count is of local wall-clock seconds: the time zone changes nothing.
TEST(DateTimeUtilsTest, ConvertsKnownDatesBothWaysInAnyTimeZone) {
    // The zones have different offsets and daylight-saving rules. Getting the same counts and
    // fields in each shows that the conversion ignores TZ.
    for (const char* zone : {"UTC", "America/New_York", "Australia/Adelaide"}) {
        setenv("TZ", zone, 1);
        tzset();
        for (const KnownDate& known : kKnownDates) {
            UInt32 seconds = 0;
            DateToSeconds(&known.date, &seconds);
            EXPECT_EQ(seconds, known.seconds) << zone << " " << known.date.year;
            DateTimeRec date;
            SecondsToDate(known.seconds, &date);
            EXPECT_EQ(std::tie(date.year, date.month, date.day, date.hour, date.minute, date.second,
                               date.dayOfWeek),
                      std::tie(known.date.year, known.date.month, known.date.day, known.date.hour,
                               known.date.minute, known.date.second, known.date.dayOfWeek))
                << zone << " " << known.seconds;
        }
    }
}

TEST(DateTimeUtilsTest, WrapsOutsideItsRange) {
    // The first date is one second before the epoch, which is -1, and the second is one second
    // after the last known row, which is 2^32. Both wrap in the 32-bit result.
    const DateTimeRec before{1903, 12, 31, 23, 59, 59, 0};
    const DateTimeRec after{2040, 2, 6, 6, 28, 16, 0};
    UInt32 seconds = 0;
    DateToSeconds(&before, &seconds);
    EXPECT_EQ(seconds, 0xFFFFFFFFu);
    DateToSeconds(&after, &seconds);
    EXPECT_EQ(seconds, 0u);
}

TEST(DateTimeUtilsTest, LongDatesGoOnPastTheWrap) {
    // LC_ALL is set before any formatting here. The formatter makes its locale again whenever the
    // settings it reads change, so the C format is the one used.
    setenv("LC_ALL", "C", 1);
    const DateTimeRec after{2040, 2, 6, 6, 28, 16, 0};
    LongDateTime seconds = 0;
    LongDateToSeconds(&after, &seconds);
    EXPECT_EQ(seconds, 0x1'0000'0000);
    const DateTimeRec late{2099, 12, 31, 0, 0, 0, 0};
    LongDateToSeconds(&late, &seconds);
    Str255 text;
    LongDateString(&seconds, longDate, text, nullptr);
    EXPECT_EQ(PascalStringView(text), "Thursday, December 31, 2099");
}

TEST(DateTimeUtilsTest, DateStringUnderTheCLocale) {
    setenv("LC_ALL", "C", 1);
    const struct {
        DateForm form;
        const char* text;
    } rows[] = {
        {shortDate, "03/07/05"},
        {longDate, "Monday, March 7, 2005"},
        {abbrevDate, "Mon, Mar 7, 2005"},
    };
    for (const auto& row : rows) {
        Str255 text;
        // 3,192,998,400 is 2005-03-07 in the table above. Under the C locale, %x gives
        // month/day/two-digit year.
        DateString(3'192'998'400, row.form, text, nullptr);
        EXPECT_EQ(PascalStringView(text), row.text);
    }
}

} // namespace
