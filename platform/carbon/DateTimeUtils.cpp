#include "platform/carbon/DateTimeUtils.h"

#include <clocale>
#include <cstring>
#include <ctime>
#include <locale.h>

namespace {

// Seconds from 1904-01-01 to 1970-01-01.
constexpr SInt64 kEpochOffset = 2'082'844'800;

// The seconds count the local wall clock, so the calendar arithmetic is done in UTC: no time
// zone or daylight-saving shift enters, and every date and its seconds convert both ways.
std::tm CalendarOf(LongDateTime seconds) {
    const std::time_t unixTime = std::time_t(seconds - kEpochOffset);
    std::tm fields{};
    gmtime_r(&unixTime, &fields);
    return fields;
}

const char* FormatOf(DateForm form) {
    switch (form) {
    case longDate:
        return "%A, %B %-d, %Y";
    case abbrevDate:
        return "%a, %b %-d, %Y";
    case shortDate:
        break;
    }
    return "%x";
}

// The user's date settings from the environment (LC_ALL, LC_TIME, LANG), else "C".
locale_t UserTimeLocale() {
    locale_t locale = newlocale(LC_TIME_MASK, "", locale_t(nullptr));
    return locale != locale_t(nullptr) ? locale : newlocale(LC_TIME_MASK, "C", locale_t(nullptr));
}

} // namespace

void DateToSeconds(const DateTimeRec* date, UInt32* seconds) {
    LongDateTime longSeconds = 0;
    LongDateToSeconds(date, &longSeconds);
    *seconds = UInt32(longSeconds); // wraps outside 1904 to 2040
}

void LongDateToSeconds(const DateTimeRec* date, LongDateTime* seconds) {
    std::tm fields{};
    fields.tm_year = date->year - 1900;
    fields.tm_mon = date->month - 1;
    fields.tm_mday = date->day;
    fields.tm_hour = date->hour;
    fields.tm_min = date->minute;
    fields.tm_sec = date->second;
    *seconds = LongDateTime(timegm(&fields)) + kEpochOffset;
}

void SecondsToDate(UInt32 seconds, DateTimeRec* date) {
    const std::tm fields = CalendarOf(seconds);
    date->year = SInt16(fields.tm_year + 1900);
    date->month = SInt16(fields.tm_mon + 1);
    date->day = SInt16(fields.tm_mday);
    date->hour = SInt16(fields.tm_hour);
    date->minute = SInt16(fields.tm_min);
    date->second = SInt16(fields.tm_sec);
    date->dayOfWeek = SInt16(fields.tm_wday + 1);
}

void DateString(UInt32 dateTime, DateForm longFlag, Str255 result, Handle intlHandle) {
    const LongDateTime longDateTime = dateTime;
    LongDateString(&longDateTime, longFlag, result, intlHandle);
}

void LongDateString(const LongDateTime* dateTime, DateForm longFlag, Str255 result,
                    Handle /*intlHandle*/) {
    const std::tm fields = CalendarOf(*dateTime);
    char text[256] = {};
    const locale_t locale = UserTimeLocale();
    if (locale != locale_t(nullptr)) {
        strftime_l(text, sizeof text, FormatOf(longFlag), &fields, locale);
        freelocale(locale);
    }
    CopyCStringToPascal(text, result);
}
