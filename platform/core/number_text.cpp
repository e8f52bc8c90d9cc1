/*
 * Writes doubles, currency amounts and date-times as text and parses them back. The parsers trim
 * blanks, require the whole remaining text to match, and answer nothing instead of throwing when
 * it does not. Currency stays in scaled integers in both directions, so no binary rounding enters,
 * while dates go through the day numbers and time stamps of date_time.
 */
#include "platform/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/core/date_time.h"

namespace kord {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads exactly `width` digits at `pos`.
std::optional<int> FixedDigits(std::string_view text, size_t pos, size_t width) {
    // Answers nothing past the end too, so callers may ask for any position before checking the
    // text's length.
    if (pos + width > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = pos; i < pos + width; ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "HH:MM:SS[.zzz]" as milliseconds since midnight.
std::optional<int32_t> ParseTime(std::string_view text) {
    const auto h = FixedDigits(text, 0, 2);
    const auto m = FixedDigits(text, 3, 2);
    const auto s = FixedDigits(text, 6, 2);
    // The three digit groups come first: once they are read the text has at least 8 characters, so
    // text[2] and text[5] exist.
    if (!h || !m || !s || text[2] != ':' || text[5] != ':' || *h > 23 || *m > 59 || *s > 59) {
        return std::nullopt;
    }
    int ms = 0;
    if (text.size() != 8) {
        const auto z = FixedDigits(text, 9, 3);
        if (text.size() != 12 || text[8] != '.' || !z) return std::nullopt;
        ms = *z;
    }
    return ((*h * 60 + *m) * 60 + *s) * 1000 + ms;
}

std::optional<int32_t> ParseDate(std::string_view text) {
    const auto y = FixedDigits(text, 0, 4);
    const auto m = FixedDigits(text, 5, 2);
    const auto d = FixedDigits(text, 8, 2);
    if (text.size() != 10 || !y || !m || !d || text[4] != '-' || text[7] != '-' || *y < 1 ||
        *m < 1 || *m > 12 || *d < 1) {
        return std::nullopt;
    }
    // Converting to a day number and back exposes impossible days: 2023-04-31 comes back as 1 May,
    // whose month differs.
    const int32_t day = DayNumberFromDate({*y, *m, *d});
    const CivilDate check = DateFromDayNumber(day);
    if (check.month != *m || check.day != *d) return std::nullopt;  // 31 April and the like
    return day;
}

}  // namespace

std::string ShortestDoubleText(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(text, result.ptr);
}

// A separate overload, because widening to double first would show digits the float never had:
// 0.1f gives "0.1" here, but "0.10000000149011612" as a double.
std::string ShortestDoubleText(float value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string CurrencyText(Currency value) {
    const bool negative = value.scaled < 0;
    // The magnitude in unsigned arithmetic, so that the smallest value has one too.
    const uint64_t magnitude =
        negative ? 0 - static_cast<uint64_t>(value.scaled) : static_cast<uint64_t>(value.scaled);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / Currency::kScale);
    uint64_t fraction = magnitude % Currency::kScale;
    if (fraction != 0) {
        char digits[8];
        // The leading zeros must be kept: a fraction of 50 becomes "0050", then "005" once the
        // trailing zero is dropped, so the text ends in ".005".
        std::snprintf(digits, sizeof digits, "%04llu", static_cast<unsigned long long>(fraction));
        std::string places(digits);
        places.erase(places.find_last_not_of('0') + 1);
        text += '.' + places;
    }
    return text;
}

// Midnight yields the date alone, and 0.5 yields "1899-12-30 12:00:00". Throws EConvertError for a
// value that SplitDateTime rejects.
std::string DateTimeText(TDateTime value) {
    const DayAndTime parts = SplitDateTime(value);
    std::string text = FormatIsoDate(parts.dayNumber);
    if (parts.msecs != 0) {
        std::string time = FormatIsoTime(parts.msecs);
        // Eight characters are "HH:MM:SS"; the cut removes ".000".
        if (parts.msecs % 1000 == 0) time.resize(8);
        text += ' ' + time;
    }
    return text;
}

// Checks the grammar by hand before converting, because from_chars would also accept "inf" and
// "nan" and would stop quietly at trailing characters.
std::optional<double> ParseDecimalNumber(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    // Digits on both sides of the point are counted together, so "5." and ".5" pass but "." alone
    // does not.
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    double value = 0;
    // from_chars does not accept a leading plus sign.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const auto result = std::from_chars(first, text.data() + text.size(), value);
    if (result.ec != std::errc() && result.ec != std::errc::result_out_of_range)
        return std::nullopt;
    return value;
}

std::optional<Currency> ParseCurrency(std::string_view text) {
    text = Trim(text);
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    constexpr uint64_t kLimit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    uint64_t units = 0;
    size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
        units = units * 10 + static_cast<uint64_t>(text[i] - '0');
        // Checked after each digit, so that neither the next step nor the scaling below can
        // overflow.
        if (units > kLimit / Currency::kScale) return std::nullopt;
    }
    units *= Currency::kScale;
    if (i < text.size() && text[i] == '.') {
        ++i;
        uint64_t place = Currency::kScale / 10;
        bool roundUp = false;
        // Digits beyond the fourth place are still consumed, but just the first of them decides
        // the rounding: "1.00005" gives 10001 units. The sign is applied last, so negative amounts
        // round away from zero as well.
        for (bool first = true; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
            const auto digit = static_cast<uint64_t>(text[i] - '0');
            if (place > 0) {
                units += digit * place;
                place /= 10;
            } else if (first) {
                roundUp = digit >= 5;
                first = false;
            }
        }
        if (roundUp) ++units;
    }
    // The fraction and the rounding can still lift the sum over the limit, hence a second check.
    if (digits == 0 || i != text.size() || units > kLimit) return std::nullopt;
    return Currency{negative ? -static_cast<int64_t>(units) : static_cast<int64_t>(units)};
}

std::optional<TDateTime> ParseIsoDateTime(std::string_view text) {
    text = Trim(text);
    // A colon in third place marks a time without a date; in a date that place holds a digit of
    // the year.
    if (text.size() >= 8 && text[2] == ':') {
        const auto time = ParseTime(text);
        if (!time) return std::nullopt;
        return DateTimeFromMilliseconds(*time);
    }
    const auto date = ParseDate(text.substr(0, 10));
    if (!date) return std::nullopt;
    if (text.size() == 10) return DateTimeFromDayNumber(*date);
    if (text[10] != ' ') return std::nullopt;
    const auto time = ParseTime(text.substr(11));
    if (!time) return std::nullopt;
    // Goes through a time stamp rather than adding day and time, since dates before 1899-12-30
    // need the time subtracted.
    return DateTimeFromTimeStamp(static_cast<double>(*date) * kMSecsPerDay + *time);
}

}  // namespace kord
