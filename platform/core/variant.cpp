/*
 * Converts the value a Variant holds into the type a caller asks for, and compares two variants.
 * Most numeric paths first try WideInteger, the shared 64-bit reading of the integer kinds, and
 * then switch over the remaining types; unsigned values above the signed range miss that reading
 * and are handled apart. AsInteger narrows the result of AsInt64, and AsWideString builds on
 * AsAnsiString for what is not wide text already. A conversion with no answer ends in
 * CannotConvert, which throws EVariantError, and equality relies on that exception for texts that
 * are no numbers.
 */
#include "platform/core/variant.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/bcd.h"
#include "platform/core/code_page.h"
#include "platform/core/date_time.h"
#include "platform/core/exceptions.h"
#include "platform/core/number_text.h"

namespace kord {
namespace {

// Being noreturn, it may stand as the last statement of a function that returns a value, or end a
// case without a break. A Null asked for as Int64 gives "Could not convert variant of type (Null)
// into type (Int64)".
[[noreturn]] void CannotConvert(VarType from, std::string_view to) {
    throw EVariantError(FormatMessage("Could not convert variant of type (%s) into type (%s)",
                                      {Variant::TypeName(from), to}));
}

// A range test on the enumerators: it holds only while VarType keeps the integer kinds together
// from Int8 to UInt64 with no other kind between them.
bool IsIntegerType(VarType t) {
    return t >= VarType::Int8 && t <= VarType::UInt64;
}

// Integer kinds widened to 64 bits; uint64 values above INT64_MAX do not fit.
std::optional<int64_t> WideInteger(const Variant& v) {
    switch (v.Type()) {
        case VarType::Int8:
            return v.Get<int8_t>();
        case VarType::UInt8:
            return v.Get<uint8_t>();
        case VarType::Int16:
            return v.Get<int16_t>();
        case VarType::UInt16:
            return v.Get<uint16_t>();
        case VarType::Int32:
            return v.Get<int32_t>();
        case VarType::UInt32:
            return v.Get<uint32_t>();
        case VarType::Int64:
            return v.Get<int64_t>();
        case VarType::UInt64:
            // Compared as unsigned, before the cast: 9223372036854775807 passes,
            // 9223372036854775808 gives nullopt.
            if (v.Get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                return std::nullopt;
            }
            return static_cast<int64_t>(v.Get<uint64_t>());
        // A type that is no integer gives the same nullopt as an oversized uint64, so callers have
        // to look at Type() to tell them apart.
        default:
            return std::nullopt;
    }
}

// Rounds half to even, as conversions of fractions to integers do throughout the platform.
std::optional<int64_t> RoundToInt64(double value) {
    // The bounds are 2^63 on either side, both excluded, so the cast below cannot overflow. The
    // negated form also turns away NaN, for which both comparisons are false.
    if (!(value > -9.2233720368547758e18 && value < 9.2233720368547758e18)) return std::nullopt;
    // Half to even is the default floating-point rounding mode, which nearbyint follows: 2.5
    // becomes 2 and 3.5 becomes 4.
    return static_cast<int64_t>(std::nearbyint(value));
}

}  // namespace

bool Variant::IsInteger() const {
    return IsIntegerType(Type());
}

bool Variant::IsNumeric() const {
    const VarType t = Type();
    // Boolean, Date and SQLTimeStamp do not count as numeric although AsDouble reads them;
    // conversions that accept them name them separately.
    return IsIntegerType(t) || t == VarType::Single || t == VarType::Double ||
           t == VarType::Currency || t == VarType::Bcd;
}

// The names are those shown in conversion errors and differ from the enumerators, as Int8 gives
// "ShortInt". The views point at literals and stay valid.
std::string_view Variant::TypeName(VarType type) {
    switch (type) {
        case VarType::Empty:
            return "Empty";
        case VarType::Null:
            return "Null";
        case VarType::Boolean:
            return "Boolean";
        case VarType::Int8:
            return "ShortInt";
        case VarType::UInt8:
            return "Byte";
        case VarType::Int16:
            return "SmallInt";
        case VarType::UInt16:
            return "Word";
        case VarType::Int32:
            return "Integer";
        case VarType::UInt32:
            return "LongWord";
        case VarType::Int64:
            return "Int64";
        case VarType::UInt64:
            return "UInt64";
        case VarType::Single:
            return "Single";
        case VarType::Double:
            return "Double";
        case VarType::Currency:
            return "Currency";
        case VarType::Date:
            return "Date";
        case VarType::Bcd:
            return "FMTBcd";
        case VarType::SQLTimeStamp:
            return "SQLTimeStamp";
        case VarType::AnsiString:
            return "String";
        case VarType::WideString:
            return "WideString";
        case VarType::Array:
            return "Array";
    }
    // Reached only by a value outside the enumerators listed above.
    return "Unknown";
}

const std::vector<Variant>& Variant::Elements() const {
    // Checked first so that a wrong type raises EVariantError and not the standard library's own
    // exception. The reference returned points into this variant and lasts no longer than its
    // value.
    if (!IsArray()) CannotConvert(Type(), "Array");
    return std::get<std::vector<Variant>>(value_);
}

bool Variant::AsBoolean() const {
    switch (Type()) {
        case VarType::Boolean:
            return Get<bool>();
        case VarType::AnsiString:
        case VarType::WideString: {
            // Upper-casing makes "true" and "True" alike. Other text counts as a number, zero
            // being false, and text that is neither throws.
            const std::string text = AnsiUpperCase(AsAnsiString());
            if (text == "TRUE") return true;
            if (text == "FALSE") return false;
            if (const auto number = ParseDecimalNumber(text)) return *number != 0;
            CannotConvert(Type(), "Boolean");
        }
        default:
            if (IsNumeric()) return AsDouble() != 0;
            CannotConvert(Type(), "Boolean");
    }
}

int64_t Variant::AsInt64() const {
    if (const auto wide = WideInteger(*this)) return *wide;
    std::optional<int64_t> result;
    switch (Type()) {
        case VarType::Boolean:
            return Get<bool>() ? 1 : 0;
        case VarType::Single:
        case VarType::Double:
        case VarType::Date:
        case VarType::Bcd:
            // These types pass through double, so a Bcd with more digits than a double holds is
            // rounded before it becomes an integer.
            result = RoundToInt64(AsDouble());
            break;
        case VarType::Currency: {
            // Worked in integers to stay exact. Division truncates toward zero and the remainder
            // keeps the sign: 3.5 is 35000, whole 3 and rest 5000, and as 3 is odd it becomes 4;
            // 2.5 stays 2; -3.5 has whole -3 and rest -5000 and becomes -4.
            const int64_t scaled = Get<Currency>().scaled;
            const int64_t whole = scaled / Currency::kScale;
            const int64_t rest = scaled % Currency::kScale;
            // Half to even, like every other rounding to integers.
            const int64_t half = Currency::kScale / 2;
            int64_t rounded = whole;
            if (rest > half || (rest == half && whole % 2 != 0)) rounded += 1;
            if (rest < -half || (rest == -half && whole % 2 != 0)) rounded -= 1;
            return rounded;
        }
        case VarType::AnsiString:
        case VarType::WideString:
            if (const auto number = ParseDecimalNumber(AsAnsiString()))
                result = RoundToInt64(*number);
            break;
        // Empty, Null, arrays, time stamps and unsigned values above the signed range end here
        // without a result and throw below.
        default:
            break;
    }
    if (!result) CannotConvert(Type(), "Int64");
    return *result;
}

int32_t Variant::AsInteger() const {
    const int64_t value = AsInt64();
    // Tested before narrowing, so an oversized value throws instead of wrapping. Only this failure
    // names "Integer"; one inside AsInt64 names "Int64".
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        CannotConvert(Type(), "Integer");
    }
    return static_cast<int32_t>(value);
}

double Variant::AsDouble() const {
    if (const auto wide = WideInteger(*this)) return static_cast<double>(*wide);
    switch (Type()) {
        // Met only by values above the signed range, since WideInteger has already served the
        // smaller ones.
        case VarType::UInt64:
            return static_cast<double>(Get<uint64_t>());
        case VarType::Boolean:
            return Get<bool>() ? 1.0 : 0.0;
        case VarType::Single:
            return Get<float>();
        case VarType::Double:
            return Get<double>();
        case VarType::Currency:
            return Get<Currency>().ToDouble();
        case VarType::Date:
            return Get<TDateTime>().value;
        case VarType::Bcd:
            return BcdToDouble(Get<TBcd>());
        case VarType::SQLTimeStamp:
            return DateTimeFromSQLTimeStamp(Get<TSQLTimeStamp>()).value;
        case VarType::AnsiString:
        case VarType::WideString:
            if (const auto number = ParseDecimalNumber(AsAnsiString())) return *number;
            break;
        default:
            break;
    }
    CannotConvert(Type(), "Double");
}

Currency Variant::AsCurrency() const {
    // 922337203685477, the largest whole amount that can be multiplied by 10000 within 64 bits.
    // The test has to come before the multiplication, as signed overflow is undefined.
    constexpr int64_t kMaxWhole = std::numeric_limits<int64_t>::max() / Currency::kScale;
    if (const auto wide = WideInteger(*this)) {
        if (*wide > kMaxWhole || *wide < -kMaxWhole) CannotConvert(Type(), "Currency");
        return Currency{*wide * Currency::kScale};
    }
    switch (Type()) {
        case VarType::Currency:
            return Get<Currency>();
        case VarType::Bcd:
            // The Bcd conversion reports failure by EConvertError; it is turned into EVariantError
            // so that callers meet the same exception as for other types.
            try {
                return BcdToCurrency(Get<TBcd>());
            } catch (const EConvertError&) {
                CannotConvert(Type(), "Currency");
            }
        case VarType::AnsiString:
        case VarType::WideString:
            if (const auto value = ParseCurrency(AsAnsiString())) return *value;
            break;
        default:
            if (IsNumeric() || Type() == VarType::Boolean || Type() == VarType::Date) {
                // Scaled first and rounded after, which keeps four decimals: 1.23456 becomes
                // 12345.6, then 12346, that is 1.2346.
                if (const auto scaled = RoundToInt64(AsDouble() * Currency::kScale)) {
                    return Currency{*scaled};
                }
            }
            break;
    }
    CannotConvert(Type(), "Currency");
}

TDateTime Variant::AsDateTime() const {
    switch (Type()) {
        case VarType::Date:
            return Get<TDateTime>();
        case VarType::SQLTimeStamp:
            return DateTimeFromSQLTimeStamp(Get<TSQLTimeStamp>());
        case VarType::AnsiString:
        case VarType::WideString:
            if (const auto value = ParseIsoDateTime(AsAnsiString())) return *value;
            break;
        default:
            // A number is taken as a count of days since 30 December 1899, so 1.5 is noon on 31
            // December 1899.
            if (IsNumeric() || Type() == VarType::Boolean) return TDateTime{AsDouble()};
            break;
    }
    CannotConvert(Type(), "Date");
}

std::string Variant::AsAnsiString() const {
    if (const auto wide = WideInteger(*this)) return std::to_string(*wide);
    switch (Type()) {
        // Empty reads as an empty text, while Null falls to the default and throws; callers that
        // may hold Null have to test for it first.
        case VarType::Empty:
            return {};
        case VarType::AnsiString:
            return Get<std::string>();
        case VarType::WideString:
            return WideToAnsi(Get<std::u16string>());
        case VarType::UInt64:
            return std::to_string(Get<uint64_t>());
        case VarType::Boolean:
            return Get<bool>() ? "True" : "False";
        case VarType::Single:
            return ShortestDoubleText(Get<float>());
        case VarType::Double:
            return ShortestDoubleText(Get<double>());
        case VarType::Currency:
            return CurrencyText(Get<Currency>());
        case VarType::Bcd:
            return BcdToString(Get<TBcd>());
        case VarType::Date:
            return DateTimeText(Get<TDateTime>());
        case VarType::SQLTimeStamp:
            return DateTimeText(DateTimeFromSQLTimeStamp(Get<TSQLTimeStamp>()));
        default:
            break;
    }
    CannotConvert(Type(), "String");
}

std::u16string Variant::AsWideString() const {
    // Returned directly, because the detour through the ANSI text could lose characters its code
    // page lacks.
    if (Type() == VarType::WideString) return Get<std::u16string>();
    return AnsiToWide(AsAnsiString());
}

bool operator==(const Variant& a, const Variant& b) {
    const VarType ta = a.Type();
    const VarType tb = b.Type();
    // Null and Empty are settled before any conversion, which would throw for them. Null equals
    // Null, unlike in SQL, and does not equal Empty.
    if (ta == VarType::Null || tb == VarType::Null) return ta == tb;
    if (ta == VarType::Empty || tb == VarType::Empty) return ta == tb;
    if (ta == VarType::Array || tb == VarType::Array) {
        // The type test comes first, so Get is not asked for an array the other side does not
        // hold. Elements are compared by this same operator.
        return ta == tb && a.Get<std::vector<Variant>>() == b.Get<std::vector<Variant>>();
    }
    if (a.IsText() && b.IsText()) {
        if (ta == VarType::AnsiString && tb == VarType::AnsiString) {
            return a.Get<std::string>() == b.Get<std::string>();
        }
        // Mixed texts meet as wide text, where the narrow side is widened and nothing of the wide
        // side is lost.
        return a.AsWideString() == b.AsWideString();
    }
    if (a.IsInteger() && b.IsInteger()) {
        const auto wa = WideInteger(a);
        const auto wb = WideInteger(b);
        // Compared as integers because doubles merge neighbours beyond 2^53, such as
        // 9007199254740992 and 9007199254740993.
        if (wa && wb) return *wa == *wb;
        // If just one side fits in 64 signed bits the values differ. If neither fits, both are
        // uint64 and can be read as such.
        return (!wa && !wb) && a.Get<uint64_t>() == b.Get<uint64_t>();
    }
    if (ta == VarType::Currency && tb == VarType::Currency)
        return a.Get<Currency>() == b.Get<Currency>();
    try {
        // Remaining pairs meet as doubles, so the text "5" equals the integer 5 and True equals 1.
        return a.AsDouble() == b.AsDouble();
    } catch (const EVariantError&) {
        return false;  // a text that is no number differs from every number
    }
}

}  // namespace kord
