/*
 * Pins the text FormatFloat and FormatCurrency produce for a format string and a value. The cases
 * go from fixed decimals and rounding, through placeholders, quoted literals and sign sections, to
 * the empty format.
 */
#include "platform/ui/grid/model/display_format.h"

#include <gtest/gtest.h>

namespace kord {
namespace {

TEST(DisplayFormat, PercentagesShowTwoGroupedDecimals) {
    struct Case {
        int64_t scaled;
        const char* expected;
    };
    // The integer counts ten-thousandths: 237257 is 23.7257 and rounds to 23.73, while 50 is
    // 0.0050, exactly half of the last shown digit, and goes up to 0.01.
    const Case cases[] = {
        {237257, "23.73"}, {1000000, "100.00"}, {0, "0.00"},         {104727, "10.47"},
        {5, "0.00"},       {50, "0.01"},        {-237257, "-23.73"}, {123456789, "12 345.68"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCurrency(",0.00", Currency{c.scaled}), c.expected) << c.scaled;
}

TEST(DisplayFormat, DoublesRoundHalfAwayFromZeroOnTheirDecimals) {
    EXPECT_EQ(FormatFloat(",0.00", 23.725), "23.73");
    EXPECT_EQ(FormatFloat(",0.00", 0.125), "0.13");
    EXPECT_EQ(FormatFloat(",0.00", 99.995), "100.00");
    EXPECT_EQ(FormatFloat(",0.00", 1234567.891), "1 234 567.89");
    EXPECT_EQ(FormatFloat("0", 2.5), "3");
    EXPECT_EQ(FormatFloat("0", -2.5), "-3");
}

TEST(DisplayFormat, PlaceholdersLiteralsAndSections) {
    EXPECT_EQ(FormatFloat("#.##", 0.5), ".5");
    EXPECT_EQ(FormatFloat("0.0#", 1.2), "1.2");
    EXPECT_EQ(FormatFloat("0.0#", 1.234), "1.23");
    EXPECT_EQ(FormatFloat("000", 7), "007");
    EXPECT_EQ(FormatFloat("0.00 'pts'", 3.14159), "3.14 pts");
    EXPECT_EQ(FormatFloat("SUM = 0", 42), "SUM = 42");
    EXPECT_EQ(FormatFloat("0.00;(0.00)", -1.5), "(1.50)");
    // The value is rounded before its section is chosen: 0.001 becomes 0.00 here, so the third
    // section applies and not the positive one.
    EXPECT_EQ(FormatFloat("0.00;(0.00);zero", 0.001), "zero");
    EXPECT_EQ(FormatFloat("0.00;;zero", -0.001), "zero");
}

TEST(DisplayFormat, EmptyFormatGivesTheGeneralForm) {
    EXPECT_EQ(FormatFloat("", 12.5), "12.5");
    EXPECT_EQ(FormatFloat("", 0), "0");
    EXPECT_EQ(FormatFloat("", 1.0 / 3), "0.333333333333333");
    // Plain notation still holds at 0.0001; one decimal place further the exponent form starts,
    // with no padding zeros.
    EXPECT_EQ(FormatFloat("", -0.00001), "-1E-5");
    EXPECT_EQ(FormatFloat("", 1e20), "1E+20");
    EXPECT_EQ(FormatFloat("", 0.0001), "0.0001");
    EXPECT_EQ(FormatCurrency("", Currency{104727}), "10.4727");
}

}  // namespace
}  // namespace kord
