// The key of kord-dump's --locate FIELD=VALUE: which field, and the value taken as that field's
// type (a text, an integer, a decimal number, a date or a time). FIELD= is the empty text; FIELD
// alone a null key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/variant.h"
#include "platform/db/field.h"

namespace kord {

struct LocateRequest {
    std::string fieldName;
    std::optional<std::string> value;  // UTF-8 as given; none for a null key
};

LocateRequest ParseLocateRequest(std::string_view argument);

// The key value for a field: texts in the field's character set, integers within the field's
// range, decimals, and dates and times in the forms kord-dump prints them; other types get the
// text and the table converts it. EConvertError for a malformed or out-of-range value.
Variant LocateKeyValue(const TField& field, const std::optional<std::string>& value);

}  // namespace kord
