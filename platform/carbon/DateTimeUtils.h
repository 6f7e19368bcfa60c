#pragma once
// Date and Time Utilities: seconds since 1904-01-01 00:00 local time.

#include "platform/carbon/MacMemory.h"

struct DateTimeRec {
    SInt16 year = 0;
    SInt16 month = 0;
    SInt16 day = 0;
    SInt16 hour = 0;
    SInt16 minute = 0;
    SInt16 second = 0;
    SInt16 dayOfWeek = 0; // 1 Sunday .. 7 Saturday
};

enum DateForm : UInt8 {
    shortDate = 0,
    longDate = 1,
    abbrevDate = 2,
};

// Seconds since 1904-01-01 00:00 without the 32-bit wrap, for dates after 2040.
using LongDateTime = SInt64;

void DateToSeconds(const DateTimeRec* date, UInt32* seconds);
void LongDateToSeconds(const DateTimeRec* date, LongDateTime* seconds);
void SecondsToDate(UInt32 seconds, DateTimeRec* date);
// The date as text in the user's date format; intlHandle is not used.
void DateString(UInt32 dateTime, DateForm longFlag, Str255 result, Handle intlHandle);
void LongDateString(const LongDateTime* dateTime, DateForm longFlag, Str255 result,
                    Handle intlHandle);
