/*
 * Converts between calendar dates, day numbers, millisecond time stamps and TDateTime values. Both
 * calendar directions count internally from 1 March of year 0, which puts a leap day at the end of
 * its counting year, and kCivilOffset shifts between that count and day 1. Reading a TDateTime
 * goes through SplitDateTime, which checks the range and rounds to milliseconds; the functions
 * that build one check nothing.
 */
#include "platform/core/date_time.h"

#include <cmath>
#include <cstdio>

#include "platform/core/exceptions.h"

namespace kord {
namespace {

// Days from 0000-03-01 to the given civil date (H. Hinnant's days-from-civil algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February belong to the counting year before, as its months 10 and 11.
    y -= m <= 2;
    // Integer division truncates toward zero, so negative years are shifted first to round down:
    // year -1 gives era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before the month: 31 for
    // April, 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe);
}

// The day number of 0001-01-01 is 1.
const int64_t kCivilOffset = DaysFromCivil(1, 1, 1) - 1;

}  // namespace

// The date is not validated: 31 April yields the number of 1 May.
int32_t DayNumberFromDate(CivilDate date) {
    return static_cast<int32_t>(DaysFromCivil(date.year, static_cast<unsigned>(date.month),
                                              static_cast<unsigned>(date.day)) -
                                kCivilOffset);
}

CivilDate DateFromDayNumber(int64_t dayNumber) {
    const int64_t z = dayNumber + kCivilOffset;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before dividing by 365; otherwise the era's last day, 146096, would
    // give year 400 instead of 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
    return CivilDate{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

TDateTime DateTimeFromDayNumber(int32_t dayNumber) {
    return TDateTime{static_cast<double>(dayNumber) - kDateDelta};
}

TDateTime DateTimeFromMilliseconds(int32_t msecsSinceMidnight) {
    return TDateTime{static_cast<double>(msecsSinceMidnight) / kMSecsPerDay};
}

TDateTime DateTimeFromTimeStamp(double msecs) {
    const double days = std::trunc(msecs / kMSecsPerDay);
    const double time = (msecs - days * kMSecsPerDay) / kMSecsPerDay;
    const double date = days - kDateDelta;
    // For a negative date the time is subtracted: 1899-12-29 06:00 has date -1 and time 0.25 and
    // becomes -1.25, not -0.75.
    return TDateTime{date < 0 ? date - time : date + time};
}

double TimeStampFromDateTime(TDateTime value) {
    const DayAndTime parts = SplitDateTime(value);
    return static_cast<double>(parts.dayNumber) * kMSecsPerDay + parts.msecs;
}

TDateTime DateTimeFromSQLTimeStamp(const TSQLTimeStamp& stamp) {
    const int32_t day = DayNumberFromDate({stamp.Year, stamp.Month, stamp.Day});
    const int64_t msecs =
        ((stamp.Hour * 60 + stamp.Minute) * 60 + stamp.Second) * 1000LL + stamp.Fractions;
    return DateTimeFromTimeStamp(static_cast<double>(day) * kMSecsPerDay +
                                 static_cast<double>(msecs));
}

DayAndTime SplitDateTime(TDateTime value) {
    // 0001-01-01 to 9999-12-31; beyond it (or not a number) a value is no calendar date.
    if (!(value.value >= -693594.0 && value.value < 2958466.0)) {
        throw EConvertError("Invalid date-time value");
    }
    // The integral part is the date, the fraction's magnitude the time, for either sign.
    int64_t msecs = std::llround(std::fabs(value.value - std::trunc(value.value)) * kMSecsPerDay);
    int64_t days = static_cast<int64_t>(std::trunc(value.value));
    // Rounding can fill up a whole day, which is no valid time: 1.9999999999 rounds to 86400000 ms
    // and becomes day 2 at 0 ms.
    if (msecs >= kMSecsPerDay) {
        msecs -= kMSecsPerDay;
        days += value.value < 0 ? -1 : 1;
    }
    return DayAndTime{days + kDateDelta, static_cast<int32_t>(msecs)};
}

std::string FormatIsoDate(int64_t dayNumber) {
    const CivilDate date = DateFromDayNumber(dayNumber);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string FormatIsoTime(int32_t msecsSinceMidnight) {
    const int64_t ms = msecsSinceMidnight;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld",
                  static_cast<long long>(ms / 3600000), static_cast<long long>(ms / 60000 % 60),
                  static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
    return text;
}

}  // namespace kord
