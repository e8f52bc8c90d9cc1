/*
 * Checks the calendar arithmetic under TDateTime: day numbers, millisecond time stamps and ISO
 * texts. Day 1 is 0001-01-01, and kDateDelta is the day number of 1899-12-30, where TDateTime is
 * zero. Impossible dates in text give no value, while numbers outside the calendar throw.
 */
#include "platform/core/date_time.h"

#include <gtest/gtest.h>

#include "platform/core/exceptions.h"
#include "platform/core/number_text.h"

namespace kord {
namespace {

TEST(DateTime, DayNumbersCountFromYearOne) {
    EXPECT_EQ(DayNumberFromDate({1, 1, 1}), 1);
    EXPECT_EQ(DayNumberFromDate({1899, 12, 30}), kDateDelta);
    EXPECT_EQ(FormatIsoDate(kDateDelta + 40363), "2010-07-04");
    const CivilDate back = DateFromDayNumber(DayNumberFromDate({2000, 2, 29}));
    EXPECT_EQ(back.year, 2000);
    EXPECT_EQ(back.month, 2);
    EXPECT_EQ(back.day, 29);
}

TEST(DateTime, TimeStampsKeepTheTimeApartFromTheDateSign) {
    // 1899-12-29 06:00 is -1.25 in TDateTime: day -1, a quarter of a day away from zero.
    const double stamp = (kDateDelta - 1) * double(kMSecsPerDay) + kMSecsPerDay / 4;
    // The stamp is day -1 plus 21,600,000 ms counted forward, yet the result is -1.25 and not
    // -0.75.
    EXPECT_DOUBLE_EQ(DateTimeFromTimeStamp(stamp).value, -1.25);
    EXPECT_DOUBLE_EQ(TimeStampFromDateTime(TDateTime{-1.25}), stamp);
    EXPECT_DOUBLE_EQ(DateTimeFromTimeStamp(kDateDelta * double(kMSecsPerDay) + 1000).value,
                     1000.0 / kMSecsPerDay);
}

TEST(DateTime, TextsInBothDirections) {
    // 45296789 ms is 43,200,000 + 2,040,000 + 56,000 + 789.
    EXPECT_EQ(FormatIsoTime(45296789), "12:34:56.789");
    EXPECT_EQ(DateTimeText(*ParseIsoDateTime("2010-06-01 08:30:00")), "2010-06-01 08:30:00");
    EXPECT_EQ(DateTimeText(*ParseIsoDateTime("2010-06-01")), "2010-06-01");
    EXPECT_FALSE(ParseIsoDateTime("2010-02-30").has_value());
    EXPECT_FALSE(ParseIsoDateTime("yesterday").has_value());
}

TEST(DateTime, ValuesOutsideTheCalendarAreRefused) {
    EXPECT_THROW(SplitDateTime(TDateTime{1e300}), EConvertError);
    // NaN compares false with both ends of a range, so tests for too small or too large would not
    // catch it.
    EXPECT_THROW(SplitDateTime(TDateTime{std::numeric_limits<double>::quiet_NaN()}), EConvertError);
}

}  // namespace
}  // namespace kord
