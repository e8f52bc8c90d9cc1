/*
 * Converts packed decimals to and from currency counted in units of 10^-4, and to text and double.
 * Both currency readers share one scan that checks the digits, gathers an unsigned magnitude and
 * notes what fell below the fourth place. One refuses a non-zero remainder, the other rounds it,
 * and the sign and 64-bit range come last. The double is read back from the text form.
 */
#include "platform/core/bcd.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/core/exceptions.h"

namespace kord {
namespace {

__extension__ typedef unsigned __int128 UInt128;
__extension__ typedef __int128 Int128;

constexpr int kMaxDigits = 64;
constexpr int kCurrencyPlaces = 4;

int DigitCount(const TBcd& bcd) {
    return std::min<int>(bcd.Precision, kMaxDigits);
}

// Looks only at digits within the precision. It has to run before a digit is used, as the callers
// take each for a value from 0 to 9.
void RequireValidDigits(const TBcd& bcd) {
    for (int i = 0; i < DigitCount(bcd); ++i) {
        if (bcd.Digit(i) > 9) throw EConvertError("Invalid BCD value");
    }
}

// The decimal's magnitude in units of 10^-4, together with the first digit dropped below them
// and whether any non-zero digit was dropped; nothing on overflow.
struct ScaledMagnitude {
    UInt128 units = 0;
    int firstDroppedDigit = 0;
    bool anyDropped = false;
};

std::optional<ScaledMagnitude> ToScaledMagnitude(const TBcd& bcd) {
    RequireValidDigits(bcd);
    const int count = DigitCount(bcd);
    ScaledMagnitude result;
    // Testing after each digit keeps units below 2^64 before the next step, so multiplying by ten
    // cannot wrap 128 bits.
    constexpr UInt128 kLimit = static_cast<UInt128>(1) << 64;
    for (int i = 0; i < count; ++i) {
        const int digit = bcd.Digit(i);
        // Power of ten of this digit in units of 10^-4.
        const int exponent = (count - 1 - i) - bcd.Places() + kCurrencyPlaces;
        if (exponent >= 0) {
            result.units = result.units * 10 + digit;
            if (result.units >= kLimit) return std::nullopt;
        } else {
            // For 1.23456 with five places the units are 12345 and the 6, at exponent -1, is kept
            // for rounding. Dropped zeros leave the value exact.
            if (exponent == -1) result.firstDroppedDigit = digit;
            if (digit != 0) result.anyDropped = true;
        }
    }
    return result;
}

std::optional<Currency> SignedCurrency(UInt128 units, bool negative) {
    constexpr auto kMaxPositive = static_cast<UInt128>(std::numeric_limits<int64_t>::max());
    if (!negative) {
        if (units > kMaxPositive) return std::nullopt;
        return Currency{static_cast<int64_t>(units)};
    }
    // A magnitude of 2^63 fits only a negative value, so the negation is done in 128 bits.
    if (units > kMaxPositive + 1) return std::nullopt;
    return Currency{static_cast<int64_t>(-static_cast<Int128>(units))};
}

}  // namespace

std::optional<Currency> BcdToCurrencyExact(const TBcd& bcd) {
    const auto magnitude = ToScaledMagnitude(bcd);
    if (!magnitude || magnitude->anyDropped) return std::nullopt;
    return SignedCurrency(magnitude->units, bcd.Negative());
}

Currency BcdToCurrency(const TBcd& bcd) {
    auto magnitude = ToScaledMagnitude(bcd);
    // Rounds the magnitude, so halves move away from zero for both signs, and does so before the
    // range check because the added unit may pass the limit.
    if (magnitude && magnitude->firstDroppedDigit >= 5) magnitude->units += 1;
    const auto value = magnitude ? SignedCurrency(magnitude->units, bcd.Negative()) : std::nullopt;
    if (!value) throw EConvertError("BCD overflow");
    return *value;
}

// The text always has a point, whatever the process locale, so it is read without one.
double BcdToDouble(const TBcd& bcd) {
    const std::string text = BcdToString(bcd);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TBcd CurrencyToBcd(Currency value, int precision, int places) {
    precision = std::clamp(precision, 1, kMaxDigits);
    places = std::clamp(places, 0, std::min(precision, 63));
    const bool negative = value.scaled < 0;
    // Widening before negating gives the lowest int64_t its magnitude of 2^63.
    UInt128 units =
        negative ? -static_cast<UInt128>(value.scaled) : static_cast<UInt128>(value.scaled);
    // Rescale from four places to the requested ones, rounding half away from zero.
    for (int p = kCurrencyPlaces; p < places; ++p) units *= 10;
    // Only the last digit removed rounds: 12350 units at two places lose 0, then 5, and become
    // 124.
    for (int p = places; p < kCurrencyPlaces; ++p) {
        const unsigned digit = static_cast<unsigned>(units % 10);
        units /= 10;
        if (p == kCurrencyPlaces - 1 && digit >= 5) units += 1;
    }
    TBcd bcd;
    bcd.Precision = static_cast<uint8_t>(precision);
    // The sign waits for the rounding, so a small negative that rounds to zero is not stored as
    // negative zero.
    bcd.SignSpecialPlaces = static_cast<uint8_t>(places | (negative && units != 0 ? 0x80 : 0));
    for (int i = precision - 1; i >= 0 && units != 0; --i) {
        const auto digit = static_cast<uint8_t>(units % 10);
        units /= 10;
        bcd.Fraction[i / 2] |= (i % 2 == 0) ? static_cast<uint8_t>(digit << 4) : digit;
    }
    return bcd;
}

std::string BcdToString(const TBcd& bcd) {
    RequireValidDigits(bcd);
    const int count = DigitCount(bcd);
    const int places = bcd.Places();
    std::string digits;
    digits.reserve(std::max(count, places + 1));
    // Places beyond the digit count are zeros right below the decimal point.
    for (int i = count; i < places; ++i) digits += '0';
    for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + bcd.Digit(i));
    // Ensures a digit before the point: 12 with four places is padded to 0012, then 00012, and
    // reads 0.0012. No digits and no places give 0.
    if (static_cast<int>(digits.size()) == places) digits.insert(digits.begin(), '0');

    const size_t pointAt = digits.size() - static_cast<size_t>(places);
    size_t firstSignificant = 0;
    while (firstSignificant + 1 < pointAt && digits[firstSignificant] == '0') ++firstSignificant;
    std::string text = digits.substr(firstSignificant, pointAt - firstSignificant);
    if (places > 0) text += '.' + digits.substr(pointAt);
    const bool isZero = text.find_first_not_of("0.") == std::string::npos;
    if (bcd.Negative() && !isZero) text.insert(text.begin(), '-');
    return text;
}

}  // namespace kord
