// Numbers as the grid shows them, through display formats such as ",0.00": sections for positive,
// negative and zero values separated by ';', digit placeholders '0' (always shown) and '#' (shown
// when significant), one '.' for the decimal point, a ',' before it for digit grouping, and any
// other text, plain or quoted, shown as it stands before or after the number. Values are rounded
// half away from zero on their decimal digits, so 23.725 shows as 23.73 and a currency value is
// rounded exactly from its four places.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/value_types.h"

namespace kord {

// The separators of every formatted number in the grid: the program's texts write decimals
// with a point ("23.73") and group thousands with a space ("12 076").
inline constexpr char kDecimalSeparator = '.';
inline constexpr char kThousandSeparator = ' ';

// An empty format gives the shortest general form of up to 15 significant digits.
std::string FormatFloat(std::string_view format, double value);
std::string FormatCurrency(std::string_view format, Currency value);

}  // namespace kord
