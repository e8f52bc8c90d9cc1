/*
 * Checks that packed decimals convert to and from currency, text and double without losing places.
 * The tests build a TBcd from stored bytes or through CurrencyToBcd, sometimes alter its members,
 * and read it back. Currency counts ten-thousandths, so 104727 stands for 10.4727. When a value
 * does not fit, BcdToCurrencyExact returns no value, while BcdToCurrency rounds or throws.
 */
#include "platform/core/bcd.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/exceptions.h"

namespace kord {
namespace {

// 10.4727 as the result tables store it: precision 32, four places.
const uint8_t kPercentBytes[34] = {0x20, 0x04, 0, 0, 0, 0, 0,    0,    0,
                                   0,    0,    0, 0, 0, 0, 0x10, 0x47, 0x27};

TBcd FromBytes(const uint8_t* bytes) {
    TBcd bcd;
    // The source must hold at least sizeof(TBcd) bytes, since the whole object is overwritten.
    std::memcpy(&bcd, bytes, sizeof bcd);
    return bcd;
}

TEST(Bcd, StoredPercentageReadsAsCurrencyAndText) {
    const TBcd bcd = FromBytes(kPercentBytes);
    EXPECT_EQ(BcdToCurrencyExact(bcd), Currency{104727});
    EXPECT_EQ(BcdToString(bcd), "10.4727");
    EXPECT_DOUBLE_EQ(BcdToDouble(bcd), 10.4727);
}

TEST(Bcd, CurrencyWritesTheStoredLayoutByteForByte) {
    const TBcd bcd = CurrencyToBcd(Currency{104727}, 32, 4);
    EXPECT_EQ(std::memcmp(&bcd, kPercentBytes, sizeof bcd), 0);
}

TEST(Bcd, TextKeepsExactlyTheStoredPlaces) {
    struct Case {
        int64_t scaled;
        const char* text;
    } cases[] = {{0, "0.0000"}, {-35000, "-3.5000"}, {1000000, "100.0000"}, {1, "0.0001"}};
    for (const auto& c : cases) {
        EXPECT_EQ(BcdToString(CurrencyToBcd(Currency{c.scaled}, 32, 4)), c.text) << c.text;
        EXPECT_EQ(BcdToCurrencyExact(CurrencyToBcd(Currency{c.scaled}, 32, 4)), Currency{c.scaled});
    }
}

TEST(Bcd, MorePlacesThanCurrencyHoldsIsNotExact) {
    TBcd bcd = CurrencyToBcd(Currency{12345}, 10, 4);  // 1.2345
    // The digits stay 12345 and the decimal point moves, so the value is 1234.5 ten-thousandths,
    // which rounds to 1235.
    bcd.SignSpecialPlaces = 5;                         // now 0.12345
    EXPECT_FALSE(BcdToCurrencyExact(bcd).has_value());
    EXPECT_EQ(BcdToCurrency(bcd), Currency{1235});  // rounded half away from zero
    EXPECT_EQ(BcdToString(bcd), "0.12345");
}

TEST(Bcd, DamagedDigitsAreRejectedNotMisread) {
    TBcd bcd = CurrencyToBcd(Currency{10000}, 32, 4);
    // Both halves of 0xAB are above 9, so neither is a decimal digit, and the byte lies within the
    // 32 digits in use.
    bcd.Fraction[3] = 0xAB;
    EXPECT_THROW(BcdToString(bcd), EConvertError);
    EXPECT_THROW(BcdToCurrency(bcd), EConvertError);
    bcd = TBcd{};
    bcd.Precision = 200;  // beyond the 64 digits a decimal can hold
    bcd.SignSpecialPlaces = 63;
    EXPECT_NO_THROW(BcdToString(bcd));
}

TEST(Bcd, ValuesBeyondCurrencyRangeOverflow) {
    TBcd bcd;
    bcd.Precision = 30;
    // Fifteen bytes of 0x99 make thirty nines, far more than a 64-bit count can hold.
    std::memset(bcd.Fraction, 0x99, 15);
    EXPECT_FALSE(BcdToCurrencyExact(bcd).has_value());
    EXPECT_THROW(BcdToCurrency(bcd), EConvertError);
}

}  // namespace
}  // namespace kord
