// Numbers under the user's locale. The suite runs once as users in Ukraine run the program
// (test.sh: LANG=uk_UA.UTF-8, and KORD_TEST_DECIMAL_POINT naming the separator that run must
// have), so that every writer of ours is tried under the decimal comma; inside CLocaleScope the C
// library prints and reads numbers with a point, and afterwards with the locale's separator again.
#include "platform/core/c_locale_scope.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/core/bcd.h"

namespace kord {
namespace {

std::string Printed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string DecimalPoint() {
    return std::localeconv()->decimal_point;
}

TEST(LocaleRun, TheLocaleTheRunAsksForIsInForce) {
    const char* expected = std::getenv("KORD_TEST_DECIMAL_POINT");
    if (expected == nullptr) GTEST_SKIP() << "this run names no decimal separator";
    EXPECT_EQ(DecimalPoint(), expected) << "locale " << std::setlocale(LC_ALL, nullptr);
    EXPECT_EQ(Printed(2.5), std::string("2") + expected + "50");
}

TEST(CLocaleScope, PrintsAndReadsNumbersWithAPointInsideAndTheLocalesSeparatorAfter) {
    const std::string outside = Printed(25.7143);
    {
        const CLocaleScope classic;
        EXPECT_EQ(Printed(25.7143), "25.71");
        EXPECT_EQ(std::strtod("0.5", nullptr), 0.5);
        // Other threads keep the process locale.
        std::string elsewhere;
        std::thread([&] { elsewhere = Printed(25.7143); }).join();
        EXPECT_EQ(elsewhere, outside);
    }
    EXPECT_EQ(Printed(25.7143), outside);
    EXPECT_EQ(outside, "25" + DecimalPoint() + "71");
}

TEST(CLocaleScope, ABcdValueBecomesTheSameDoubleUnderAnyLocale) {
    EXPECT_EQ(BcdToDouble(CurrencyToBcd(Currency{237257}, 10, 4)), 23.7257);
    EXPECT_EQ(BcdToDouble(CurrencyToBcd(Currency{-5}, 10, 4)), -0.0005);
}

}  // namespace
}  // namespace kord
