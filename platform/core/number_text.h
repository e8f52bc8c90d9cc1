// Numbers and dates as texts and back, independent of the C locale: a point is the decimal
// separator, there is no digit grouping.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/value_types.h"

namespace kord {

// The shortest text that reads back to the same value: "2.5", "-0.125", "1e+300", "nan".
std::string ShortestDoubleText(double value);
std::string ShortestDoubleText(float value);
// Currency with the trailing zeros of its four places dropped: "10.4727", "2.5", "-3".
std::string CurrencyText(Currency value);
// "YYYY-MM-DD", with " HH:MM:SS" (and ".zzz" when there are milliseconds) for a time of day.
std::string DateTimeText(TDateTime value);

// "[sign]digits[.digits][e[sign]digits]" with surrounding blanks allowed; nothing otherwise.
std::optional<double> ParseDecimalNumber(std::string_view text);
// A decimal text rounded half away from zero to four places; nothing when malformed or too large.
std::optional<Currency> ParseCurrency(std::string_view text);
// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS[.zzz]" or "HH:MM:SS[.zzz]".
std::optional<TDateTime> ParseIsoDateTime(std::string_view text);

}  // namespace kord
