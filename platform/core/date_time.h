// Calendar arithmetic for the date and time formats of fields and of the export: day numbers
// counted from 1 January of year 1 (day 1), milliseconds since midnight, and TDateTime.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/value_types.h"

namespace kord {

// Day number of 30 December 1899, the zero of TDateTime.
constexpr int32_t kDateDelta = 693594;
constexpr int64_t kMSecsPerDay = 86400000;

struct CivilDate {
    int year = 1;
    int month = 1;
    int day = 1;
};

// Day number (day 1 = 0001-01-01, proleptic Gregorian) of a date and back.
int32_t DayNumberFromDate(CivilDate date);
CivilDate DateFromDayNumber(int64_t dayNumber);

TDateTime DateTimeFromDayNumber(int32_t dayNumber);
TDateTime DateTimeFromMilliseconds(int32_t msecsSinceMidnight);
// A time stamp of day number × 86 400 000 + milliseconds; the time of day moves away from zero
// for dates before 1899-12-30, as TDateTime keeps the fraction's sign apart from the day.
TDateTime DateTimeFromTimeStamp(double msecs);
double TimeStampFromDateTime(TDateTime value);
TDateTime DateTimeFromSQLTimeStamp(const TSQLTimeStamp& stamp);

// Whole days and milliseconds of a TDateTime, rounded to the millisecond; EConvertError for a
// value outside 0001-01-01 ... 9999-12-31.
struct DayAndTime {
    int64_t dayNumber = kDateDelta;
    int32_t msecs = 0;
};
DayAndTime SplitDateTime(TDateTime value);

// "YYYY-MM-DD", "HH:MM:SS.zzz".
std::string FormatIsoDate(int64_t dayNumber);
std::string FormatIsoTime(int32_t msecsSinceMidnight);

}  // namespace kord
