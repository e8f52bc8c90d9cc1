/*
 * Turns variants into texts to show and keys to compare; the letter that starts a non-empty key
 * keeps kinds apart, so the integer 5 gives i5 and the text 5 gives t5.
 */
#include "platform/ui/grid/model/value_text.h"

#include "platform/core/number_text.h"

namespace kord {

std::string ValueText(const Variant& value) {
    return value.IsNull() || value.IsEmpty() ? std::string() : value.AsAnsiString();
}

std::string ValueKey(const Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return {};
    if (value.IsInteger()) return "i" + std::to_string(value.AsInt64());
    if (value.IsNumeric()) return "n" + ShortestDoubleText(value.AsDouble());
    return "t" + value.AsAnsiString();
}

bool IsBlankValue(const Variant& value) {
    return value.IsNull() || value.IsEmpty() || (value.IsText() && value.AsAnsiString().empty());
}

}  // namespace kord
