// The fixed-layout value types that travel through fields, variants and the export: currency,
// date-time, the 34-byte decimal and the SQL time stamp. Their byte layouts are those of the
// memory-table stream format and of the record buffers, so they are plain and packed.
#pragma once

#include <cstdint>

namespace kord {

// Fixed-point money: the value times 10 000 in a signed 64-bit integer.
struct Currency {
    int64_t scaled = 0;
    static constexpr int64_t kScale = 10000;
    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr auto operator<=>(Currency, Currency) = default;
    constexpr double ToDouble() const { return static_cast<double>(scaled) / kScale; }
};

// Days since 30 December 1899; the fraction is the time of day.
struct TDateTime {
    double value = 0;
    friend constexpr bool operator==(TDateTime, TDateTime) = default;
    friend constexpr auto operator<=>(TDateTime, TDateTime) = default;
};

// Decimal of up to 64 digits: byte 0 the number of digits, byte 1 the sign (bit 7) and the
// number of decimal places (bits 0-5), then the digits two per byte, high nibble first.
struct TBcd {
    uint8_t Precision = 0;
    uint8_t SignSpecialPlaces = 0;
    uint8_t Fraction[32] = {};

    constexpr bool Negative() const { return (SignSpecialPlaces & 0x80) != 0; }
    constexpr int Places() const { return SignSpecialPlaces & 0x3F; }
    constexpr int Digit(int i) const {
        const uint8_t pair = Fraction[i / 2];
        return (i % 2 == 0) ? pair >> 4 : pair & 0x0F;
    }
};
static_assert(sizeof(TBcd) == 34);

struct TSQLTimeStamp {
    int16_t Year = 0;
    uint16_t Month = 0;
    uint16_t Day = 0;
    uint16_t Hour = 0;
    uint16_t Minute = 0;
    uint16_t Second = 0;
    uint32_t Fractions = 0;  // milliseconds
    friend constexpr bool operator==(const TSQLTimeStamp&, const TSQLTimeStamp&) = default;
};
static_assert(sizeof(TSQLTimeStamp) == 16);

}  // namespace kord
