/*
 * Turns the raw version-info bytes of the status into About-panel values. ReadDecimal reads one
 * fixed-width digit group through sscanf, and DateOf builds a date record only when all three of
 * its reads succeeded. The public functions choose the byte ranges of each field, and
 * ShortDateText formats a finished record through the system's long-date routines.
 */
#include "app/AboutText.h"

#include <cstdio>

namespace {

// A group of digits read as scanf's "%d" reads it, after an optional prefix.
std::optional<SInt32> ReadDecimal(std::string_view inPrefix, std::span<const char> inGroup) {
    // The group is copied into a std::string so that sscanf gets a terminated string, which the
    // span lacks; the prefix "20" before the modem year "05" gives "2005".
    std::string text(inPrefix);
    text.append(inGroup.data(), inGroup.size());
    int value = 0;
    // "%d" skips leading spaces and stops at the first non-digit, so "1a" reads 1; only a group
    // with no number in it, such as "  ", gives nullopt.
    if (std::sscanf(text.c_str(), "%d", &value) != 1) return std::nullopt;
    return SInt32(value);
}

std::optional<DateTimeRec> DateOf(std::optional<SInt32> inYear, std::optional<SInt32> inMonth,
                                  std::optional<SInt32> inDay) {
    // One missing group makes the whole date missing.
    if (!inYear || !inMonth || !inDay) return std::nullopt;
    DateTimeRec date;
    date.year = SInt16(*inYear);
    date.month = SInt16(*inMonth);
    date.day = SInt16(*inDay);
    return date;
}

} // namespace

std::string ModemVersionText(UInt8 inMajor, UInt8 inMinor) {
    // Minor 0x20 has an empty low nibble and becomes 2, giving "1.2"; minor 0x25 keeps both
    // nibbles, giving "1.25". The 8-byte buffer fits the longest text, "ff.ff", with its
    // terminator.
    const unsigned minor = (inMinor & 0x0F) == 0 ? unsigned(inMinor >> 4) : unsigned(inMinor);
    char text[8] = {};
    std::snprintf(text, sizeof text, "%x.%x", unsigned(inMajor), minor);
    return text;
}

std::optional<DateTimeRec> ModemDate(std::span<const UInt8, 8> inDateVersion) {
    // Only bytes 0-5, two digits each for year, month and day, are read; bytes 6 and 7 hold the
    // version bytes.
    const std::span<const char> text(reinterpret_cast<const char*>(inDateVersion.data()), 6);
    return DateOf(ReadDecimal("20", text.subspan(0, 2)), ReadDecimal({}, text.subspan(2, 2)),
                  ReadDecimal({}, text.subspan(4, 2)));
}

std::optional<DateTimeRec> DriverDate(std::span<const char, 16> inDriverDate) {
    return DateOf(ReadDecimal({}, inDriverDate.subspan(0, 4)),
                  ReadDecimal({}, inDriverDate.subspan(4, 2)),
                  ReadDecimal({}, inDriverDate.subspan(6, 2)));
}

// The 64-bit count, so that dates after 2040 (modem years run to 2099) do not wrap.
LStr255 ShortDateText(const DateTimeRec& inDate) {
    LongDateTime seconds = 0;
    LongDateToSeconds(&inDate, &seconds);
    Str255 text;
    LongDateString(&seconds, shortDate, text, nullptr);
    return LStr255(text);
}
