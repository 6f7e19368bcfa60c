#pragma once
// The texts of the About panel, from the version-info fields of the status: the modem's
// version, the modem's and the driver's dates, and a date record as the short date text.

#include "platform/carbon/DateTimeUtils.h"
#include "platform/powerplant/LString.h"

#include <optional>
#include <span>
#include <string>

// "major.minor" in lower-case hexadecimal without leading zeros; a minor whose low four bits
// are zero loses them (0x20 shows as 2).
std::string ModemVersionText(UInt8 inMajor, UInt8 inMinor);

// modemDateVersion bytes 0-5: year within the century (2000 + the two digits), month, day.
// Nothing when a group holds no number.
std::optional<DateTimeRec> ModemDate(std::span<const UInt8, 8> inDateVersion);

// driverDate bytes 0-7: four-digit year, month, day; bytes 8-15 are not read. Nothing when
// a group holds no number.
std::optional<DateTimeRec> DriverDate(std::span<const char, 16> inDriverDate);

// The date as the system's short date text.
LStr255 ShortDateText(const DateTimeRec& inDate);
