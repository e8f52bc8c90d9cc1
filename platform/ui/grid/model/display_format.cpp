/*
 * Turns a floating-point or currency value into text by way of decimal digits held as characters,
 * so rounding, padding and grouping work on digits and not on binary fractions. Both public
 * functions build a Decimal and hand it to Format. With an empty format that gives the general
 * form; otherwise it splits the format into sections, picks one by the value's sign and whether it
 * rounds to zero, and Render fills it in. The digit steps rely on the normalized form, which is
 * restored after each construction and each rounding that drops digits. No state is kept between
 * calls.
 */
#include "platform/ui/grid/model/display_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace kord {
namespace {

// A non-negative decimal: significant digits without leading or trailing zeros, and the number
// of them that stand before the decimal point (zero or negative for values below 1).
struct Decimal {
    // Stays set when rounding leaves nothing, so code that writes a minus also checks IsZero.
    bool negative = false;
    // 1200 is held as "12" with integerDigits 4, and 0.05 as "5" with integerDigits -1; zero is
    // the empty string.
    std::string digits;
    int integerDigits = 0;

    bool IsZero() const { return digits.empty(); }

    void Normalize() {
        size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0') ++lead;
        digits.erase(0, lead);
        // Dropping a leading zero moves the point one digit closer to the front: "05" with
        // integerDigits 1 becomes "5" with 0, still 0.5.
        integerDigits -= static_cast<int>(lead);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        if (digits.empty()) integerDigits = 0;
    }

    // Keeps `places` decimals, rounding half away from zero.
    void Round(int places) {
        const int keep = integerDigits + places;
        if (keep >= static_cast<int>(digits.size())) return;
        // The first digit dropped would be a zero standing before the stored digits, so the value
        // is under half a unit of the last kept place: 0.004 to one decimal has keep -1.
        if (keep < 0) {
            digits.clear();
            Normalize();
            return;
        }
        // The first dropped digit alone decides. keep may be 0 here: 0.6 to no decimals drops its
        // only digit, and the carry below then makes it 1.
        const bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9') {
                digits[static_cast<size_t>(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[static_cast<size_t>(i)];
            } else {
                // The carry ran past the first digit, so the number gains a place: 9.99 to one
                // decimal goes from "99" to "00" to "100" with two integer digits, which is 10.
                digits.insert(digits.begin(), '1');
                ++integerDigits;
            }
        }
        Normalize();
    }

    // Positions outside the stored digits read as '0': for 0.05, position 0 gives index -1 and so
    // '0', and position 1 gives '5'.
    char DigitAt(int position) const {  // position 0 is the first digit after the point
        const int index = integerDigits + position;
        return index >= 0 && index < static_cast<int>(digits.size())
                   ? digits[static_cast<size_t>(index)]
                   : '0';
    }

    // Puts back the trailing zeros that Normalize removed, so "12" with four integer digits gives
    // "1200". Values below 1 give an empty string, and callers add a zero where they want one.
    std::string IntegerPart() const {
        std::string part;
        for (int i = 0; i < integerDigits; ++i)
            part += i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)] : '0';
        return part;
    }
};

Decimal DecimalOf(Currency value) {
    Decimal decimal;
    decimal.negative = value.scaled < 0;
    // Negating in unsigned arithmetic also works for the lowest 64-bit value, whose magnitude
    // doesn't fit the signed type.
    const uint64_t magnitude = decimal.negative ? 0 - static_cast<uint64_t>(value.scaled)
                                                : static_cast<uint64_t>(value.scaled);
    decimal.digits = std::to_string(magnitude);
    // The scaled integer carries four decimal places. A scaled 5 becomes "5" with integerDigits
    // -3, which is 0.0005.
    decimal.integerDigits = static_cast<int>(decimal.digits.size()) - 4;
    decimal.Normalize();
    return decimal;
}

// Fifteen significant digits, as many as a double carries reliably.
Decimal DecimalOf(double value) {
    // The value must be finite, since the parsing below depends on finding an 'e'; FormatFloat
    // handles NaN and infinities before coming here.
    Decimal decimal;
    decimal.negative = std::signbit(value) && value != 0;
    char text[32];
    // "d.dddddddddddddde±x" with a point whatever the process locale.
    const auto written = std::to_chars(text, text + sizeof text, std::fabs(value),
                                       std::chars_format::scientific, 14);
    const std::string_view all(text, static_cast<size_t>(written.ptr - text));
    const size_t e = all.find('e');
    decimal.digits = std::string(1, all[0]) + std::string(all.substr(2, e - 2));
    int exponent = 0;
    const char* exponentStart = all.data() + e + 1;
    // std::from_chars accepts a minus but not a leading plus.
    if (*exponentStart == '+') ++exponentStart;
    std::from_chars(exponentStart, all.data() + all.size(), exponent);
    decimal.integerDigits = exponent + 1;
    decimal.Normalize();
    return decimal;
}

std::string Grouped(const std::string& integerPart) {
    std::string result;
    const size_t count = integerPart.size();
    for (size_t i = 0; i < count; ++i) {
        // A separator goes in wherever a multiple of three digits remains: "12076" gets one before
        // index 2.
        if (i > 0 && (count - i) % 3 == 0) result += kThousandSeparator;
        result += integerPart[i];
    }
    return result;
}

// One section of a format, taken apart: the literal texts around the number and what the digit
// placeholders ask for.
struct Section {
    std::string prefix;
    std::string suffix;
    bool hasPlaceholders = false;
    bool grouping = false;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
};

// A ';' inside quotes doesn't split, and an unclosed quote runs to the end of the format. There is
// at least one section, possibly empty. The views point into the format, which must outlive them.
std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    char quote = 0;
    size_t start = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

Section ParseSection(std::string_view text) {
    Section section;
    bool afterPoint = false;
    bool zeroSeen = false;
    int decimalPlaceholders = 0;
    char quote = 0;
    for (const char c : text) {
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            else
                (section.hasPlaceholders ? section.suffix : section.prefix) += c;
            continue;
        }
        switch (c) {
            case '"':
            case '\'':
                quote = c;
                break;
            case '0':
            case '#':
                section.hasPlaceholders = true;
                if (afterPoint) {
                    ++decimalPlaceholders;
                    // The last '0' sets the minimum, so "0.0#" needs one decimal and allows two,
                    // while "0.#0" needs both.
                    if (c == '0') section.minDecimals = decimalPlaceholders;
                } else if (c == '0' || zeroSeen) {
                    // After the first '0', a '#' before the point counts as a required digit too:
                    // "#,##0" asks for one digit, "0##" for three.
                    zeroSeen = true;
                    ++section.minIntegerDigits;
                }
                break;
            case '.':
                if (!afterPoint) {
                    afterPoint = true;
                    break;
                }
                (section.hasPlaceholders ? section.suffix : section.prefix) += c;
                break;
            case ',':
                section.grouping = true;
                break;
            default:
                (section.hasPlaceholders ? section.suffix : section.prefix) += c;
        }
    }
    section.maxDecimals = decimalPlaceholders;
    return section;
}

std::string Render(const Section& section, Decimal number, bool withSign) {
    // A section of literal text alone replaces the number, sign included.
    if (!section.hasPlaceholders) return section.prefix + section.suffix;
    number.Round(section.maxDecimals);
    std::string integerPart = number.IntegerPart();
    // Padding comes before grouping, so the added zeros are grouped too: 12 in "0,000" shows as "0
    // 012".
    if (static_cast<int>(integerPart.size()) < section.minIntegerDigits) {
        integerPart.insert(0, static_cast<size_t>(section.minIntegerDigits) - integerPart.size(),
                           '0');
    }
    std::string fraction;
    for (int i = 0; i < section.maxDecimals; ++i) fraction += number.DigitAt(i);
    // Only zeros beyond the required decimals go: 1.50 in "0.0##" shows as "1.5", and 2 as "2.0".
    while (static_cast<int>(fraction.size()) > section.minDecimals && fraction.back() == '0')
        fraction.pop_back();
    std::string text = withSign && number.negative && !number.IsZero() ? "-" : "";
    text += section.prefix;
    text += section.grouping ? Grouped(integerPart) : integerPart;
    if (!fraction.empty()) text += kDecimalSeparator + fraction;
    return text + section.suffix;
}

std::string GeneralText(const Decimal& number) {
    std::string text = number.negative && !number.IsZero() ? "-" : "";
    if (number.IsZero()) return "0";
    const int count = static_cast<int>(number.digits.size());
    // Plain notation covers 0.0001 (integerDigits -3) up to 15 integer digits; 0.00001 becomes
    // "1E-5" and a 16-digit 10^15 becomes "1E+15".
    if (number.integerDigits > 15 || number.integerDigits < -3) {
        text += number.digits.substr(0, 1);
        if (count > 1) text += kDecimalSeparator + number.digits.substr(1);
        const int exponent = number.integerDigits - 1;
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return text + tail;
    }
    const std::string integerPart = number.IntegerPart();
    text += integerPart.empty() ? "0" : integerPart;
    std::string fraction;
    for (int i = 0; number.integerDigits + i < count; ++i) fraction += number.DigitAt(i);
    if (!fraction.empty()) text += kDecimalSeparator + fraction;
    return text;
}

std::string Format(std::string_view format, Decimal number) {
    if (format.empty()) return GeneralText(number);
    const std::vector<std::string_view> texts = SplitSections(format);
    const Section positive = ParseSection(texts[0]);
    // Zero is judged after rounding to the first section's decimals, so with "0.00;(0.00);none"
    // both 0.004 and -0.004 show "none". The chosen section still gets the unrounded number and
    // rounds it to its own decimals.
    Decimal rounded = number;
    rounded.Round(positive.maxDecimals);
    if (rounded.IsZero() && texts.size() > 2 && !texts[2].empty())
        return Render(ParseSection(texts[2]), number, false);
    // A negative section supplies its own marking, such as brackets, so no minus is added; if it
    // is absent or empty, the first section is used with a minus.
    if (number.negative && texts.size() > 1 && !texts[1].empty())
        return Render(ParseSection(texts[1]), number, false);
    return Render(positive, number, true);
}

}  // namespace

std::string FormatFloat(std::string_view format, double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    return Format(format, DecimalOf(value));
}

std::string FormatCurrency(std::string_view format, Currency value) {
    return Format(format, DecimalOf(value));
}

}  // namespace kord
