#include "platform/carbon/DateTimeUtils.h"

#include "platform/fileio/EnvironmentVariable.h"

#include <clocale>
#include <ctime>
#include <locale.h>
#include <optional>
#include <string>
#include <vector>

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

// The settings that choose the user's date format, as the environment gives them.
struct LocaleSettings {
    std::optional<std::string> all, time, language;

    static LocaleSettings Now() {
        return {EnvironmentVariable("LC_ALL"), EnvironmentVariable("LC_TIME"),
                EnvironmentVariable("LANG")};
    }
    bool operator==(const LocaleSettings&) const = default;
};

struct FormattedDate {
    LongDateTime seconds;
    DateForm form;
    std::string text;
};

// Making a locale reads its files, and a date shown on every poll is the same date: the locale
// is made again only when the settings change, and the last dates' texts are kept with it.
class DateFormatter {
public:
    ~DateFormatter() {
        if (mLocale != locale_t(nullptr)) freelocale(mLocale);
    }

    const std::string& Format(LongDateTime seconds, DateForm form) {
        UseSettings(LocaleSettings::Now());
        for (const FormattedDate& known : mFormatted)
            if (known.seconds == seconds && known.form == form) return known.text;
        const std::tm fields = CalendarOf(seconds);
        char text[256] = {};
        if (mLocale != locale_t(nullptr))
            strftime_l(text, sizeof text, FormatOf(form), &fields, mLocale);
        if (mFormatted.size() == kKept) mFormatted.erase(mFormatted.begin());
        return mFormatted.emplace_back(FormattedDate{seconds, form, text}).text;
    }

private:
    // The About panel shows three dates.
    static constexpr std::size_t kKept = 4;

    // The user's date settings (LC_ALL, LC_TIME, LANG), else "C".
    void UseSettings(LocaleSettings settings) {
        if (mLocale != locale_t(nullptr) && settings == mSettings) return;
        if (mLocale != locale_t(nullptr)) freelocale(mLocale);
        mLocale = newlocale(LC_TIME_MASK, "", locale_t(nullptr));
        if (mLocale == locale_t(nullptr)) mLocale = newlocale(LC_TIME_MASK, "C", locale_t(nullptr));
        mSettings = std::move(settings);
        mFormatted.clear();
    }

    LocaleSettings mSettings;
    locale_t mLocale = locale_t(nullptr);
    std::vector<FormattedDate> mFormatted;
};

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
    static DateFormatter formatter;
    CopyCStringToPascal(formatter.Format(*dateTime, longFlag).c_str(), result);
}
