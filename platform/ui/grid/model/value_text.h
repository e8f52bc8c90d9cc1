// Values seen as texts, the way the grid needs them apart from any editor.
#pragma once

#include <string>

#include "platform/core/variant.h"

namespace kord {

// The text of a value as a field shows it (Windows-1251); empty for null.
std::string ValueText(const Variant& value);

// A text that equal values share and unequal values do not: integers by their number, other
// numbers by their double value, texts by their bytes; null and empty give the empty text.
std::string ValueKey(const Variant& value);

bool IsBlankValue(const Variant& value);  // null, empty, or an empty text

}  // namespace kord
