// Conversions of the 34-byte decimal (TBcd) to and from currency, doubles and text. Decimals come
// from outside bytes, so every reader here accepts any byte values: a nibble above 9 makes the
// value invalid (EConvertError), a precision above 64 counts as 64.
#pragma once

#include <optional>
#include <string>

#include "platform/core/value_types.h"

namespace kord {

// The currency value of a decimal, or nothing when it has more than four significant decimal
// places or does not fit into currency's range.
std::optional<Currency> BcdToCurrencyExact(const TBcd& bcd);
// The currency value rounded half away from zero to four places; throws EConvertError on overflow.
Currency BcdToCurrency(const TBcd& bcd);
double BcdToDouble(const TBcd& bcd);

// A decimal with the given precision (digits) and decimal places, 0 < places <= precision <= 64.
TBcd CurrencyToBcd(Currency value, int precision = 32, int places = 4);

// Plain decimal notation with exactly the stored number of places: "10.4727", "0.0000", "-3.5000".
std::string BcdToString(const TBcd& bcd);
}  // namespace kord
