/*
 * Turns the text after --locate into a search key in two steps. The argument is first split into a
 * field name and an optional value; the value becomes a Variant later, because its type is known
 * only once the table's field has been found. A missing value and an empty one stay distinct
 * throughout, and text that does not fit the field's type raises EConvertError.
 */
#include "tools/kord-dump/locate_key.h"

#include <charconv>
#include <cstdint>

#include "platform/core/code_page.h"
#include "platform/core/exceptions.h"
#include "platform/core/number_text.h"

namespace kord {
namespace {

// Builds the error without throwing it. The field name is converted so that the whole message is
// UTF-8, like the value typed by the user.
EConvertError OutOfRange(const TField& field, const std::string& text) {
    const auto [low, high] = IntegerFieldRange(field.DataType());
    return EConvertError("'" + text + "' is outside the range of field " +
                         AnsiToUtf8(field.FieldName()) + " (" + std::to_string(low) + " to " +
                         std::to_string(high) + ")");
}

}  // namespace

LocateRequest ParseLocateRequest(std::string_view argument) {
    // Only the first '=' separates, so "Name=a=b" asks for "a=b" in field Name.
    const size_t equals = argument.find('=');
    if (equals == std::string_view::npos) return {std::string(argument), std::nullopt};
    return {std::string(argument.substr(0, equals)), std::string(argument.substr(equals + 1))};
}

Variant LocateKeyValue(const TField& field, const std::optional<std::string>& value) {
    if (!value) return Variant::Null();
    const std::string& text = *value;
    using T = TFieldType;
    switch (field.DataType()) {
        case T::ftString:
        case T::ftGuid:
            return Variant(Utf8ToAnsi(text));
        case T::ftWideString:
            return Variant(Utf8ToWide(text));
        case T::ftSmallint:
        case T::ftInteger:
        case T::ftWord:
        case T::ftAutoInc:
        case T::ftLargeint: {
            int64_t number = 0;
            // from_chars stops at the first character that is not part of the number, so "12x"
            // parses as 12 and is refused below because end falls short of the text's end. It
            // accepts a minus sign but no plus sign or leading space.
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), number);
            if (error == std::errc::result_out_of_range) throw OutOfRange(field, text);
            if (error != std::errc() || end != text.data() + text.size() || text.empty())
                throw EConvertError("'" + text + "' is not an integer");
            // Parsing is done in 64 bits for all these types, so a narrower field needs its own
            // limits checked here.
            const auto [low, high] = IntegerFieldRange(field.DataType());
            if (number < low || number > high) throw OutOfRange(field, text);
            return Variant(number);
        }
        case T::ftDate:
        case T::ftTime:
        case T::ftDateTime:
            if (const std::optional<TDateTime> moment = ParseIsoDateTime(text))
                return Variant(*moment);
            throw EConvertError("'" + text +
                                "' is not a date or time (YYYY-MM-DD, HH:MM:SS.zzz or both)");
        case T::ftBCD:
        case T::ftFMTBcd:
        case T::ftCurrency:
            if (const std::optional<Currency> number = ParseCurrency(text)) return Variant(*number);
            throw EConvertError("'" + text + "' is not a decimal number");
        case T::ftFloat:
            if (const std::optional<double> number = ParseDecimalNumber(text))
                return Variant(*number);
            throw EConvertError("'" + text + "' is not a decimal number");
        default:
            return Variant(Utf8ToAnsi(text));
    }
}

}  // namespace kord
