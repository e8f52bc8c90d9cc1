// Ordering of stored values and the conversion of key values into the binary record format:
// what key searches, lookups and sorting compare.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/variant.h"
#include "platform/db/field_types.h"

namespace kord {

// -1, 0 or 1 for two values of a field type in the binary record format; a null pointer is an
// absent (null) value, which orders before every present one. Texts are zero-terminated and
// compared in the user's collation, ignoring case when asked; types without an order compare 0.
int CompareValues(TFieldType type, const uint8_t* a, const uint8_t* b, bool ignoreCase);

// A key value in the binary format of a field type: texts whole and zero-terminated, numbers and
// dates in their record formats, decimals through currency (precision 32, four places). Types
// without a key format give `width` zero bytes. EVariantError when the value does not convert.
std::vector<uint8_t> KeyToFieldFormat(TFieldType type, const Variant& key, int32_t width);

// The characters of a zero-terminated stored text (1-byte or 2-byte characters).
int64_t StoredTextLength(const uint8_t* text, int characterSize);
// A zero-terminated stored UTF-16 text, at any alignment.
std::u16string StoredWideText(const uint8_t* text);

// A stored value as a variant of its type (texts, integers, booleans, doubles, currency for
// decimals, date-times); Null for types without a variant form.
Variant StoredValueToVariant(TFieldType type, const uint8_t* value, int32_t width);

}  // namespace kord
