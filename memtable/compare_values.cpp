/*
 * Orders values as they lie in a record block and converts between that binary format and
 * variants. A key is first brought into the field's format by KeyToFieldFormat, so that
 * CompareValues can read both sides with the same loads. The type switches must therefore agree on
 * the width and meaning of each type: what one stores as 16 bits the others have to load as 16
 * bits. Dates, times and time stamps share DateTimeOf, both for ordering and for variants. Loads
 * and stores are unaligned because a value may begin at any byte of its block.
 */
#include "memtable/compare_values.h"

#include <cstring>
#include <string_view>

#include "platform/core/bcd.h"
#include "platform/core/date_time.h"
#include "platform/core/text_compare.h"
#include "platform/core/unaligned.h"

namespace kord {
namespace {

// Writes a value at the start of a key buffer, growing it when the value is wider.
template <typename T>
void StoreKey(std::vector<uint8_t>& bytes, T value) {
    // A buffer wider than the value keeps its zero bytes behind it; a narrower one is grown first,
    // since the store would otherwise write past its end.
    if (bytes.size() < sizeof value) bytes.resize(sizeof value, 0);
    StoreUnaligned(bytes.data(), value);
}

// Comparing instead of subtracting keeps the result right for integers so far apart that their
// difference would overflow. For booleans false comes before true.
template <typename T>
int Order(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Dates are 32-bit day numbers and times 32-bit milliseconds. The default branch reads eight bytes
// as a double, so callers must pass date and time types only.
double DateTimeOf(TFieldType type, const uint8_t* value) {
    switch (type) {
        case TFieldType::ftDate:
            return DateTimeFromDayNumber(LoadUnaligned<int32_t>(value)).value;
        case TFieldType::ftTime:
            return DateTimeFromMilliseconds(LoadUnaligned<int32_t>(value)).value;
        default:
            return DateTimeFromTimeStamp(LoadUnaligned<double>(value)).value;
    }
}

// The view ends at the first zero byte and points into the record itself, so the text must be
// terminated and the block must outlive the view.
std::string_view AnsiText(const uint8_t* text) {
    return std::string_view(reinterpret_cast<const char*>(text));
}

}  // namespace

// Stored UTF-16 values are not necessarily aligned for char16_t; they are read through a copy.
std::u16string StoredWideText(const uint8_t* text) {
    std::u16string out;
    for (const uint8_t* p = text;; p += 2) {
        const auto c = LoadUnaligned<char16_t>(p);
        if (c == u'\0') break;
        out += c;
    }
    return out;
}

// The result counts characters, not bytes, and leaves out the terminator. Any size other than 1 is
// read as two-byte characters.
int64_t StoredTextLength(const uint8_t* text, int characterSize) {
    if (characterSize == 1)
        return static_cast<int64_t>(std::strlen(reinterpret_cast<const char*>(text)));
    int64_t n = 0;
    while (LoadUnaligned<char16_t>(text + 2 * n) != u'\0') ++n;
    return n;
}

int CompareValues(TFieldType type, const uint8_t* a, const uint8_t* b, bool ignoreCase) {
    if (a == nullptr || b == nullptr)
        return (a == nullptr) == (b == nullptr) ? 0 : (a == nullptr ? -1 : 1);
    using T = TFieldType;
    switch (type) {
        case T::ftString:
        case T::ftGuid:
            return CompareAnsiText(AnsiText(a), AnsiText(b), ignoreCase);
        case T::ftWideString:
            return CompareWideText(StoredWideText(a), StoredWideText(b), ignoreCase);
        case T::ftSmallint:
            return Order(LoadUnaligned<int16_t>(a), LoadUnaligned<int16_t>(b));
        case T::ftWord:
            return Order(LoadUnaligned<uint16_t>(a), LoadUnaligned<uint16_t>(b));
        case T::ftInteger:
        case T::ftAutoInc:
            return Order(LoadUnaligned<int32_t>(a), LoadUnaligned<int32_t>(b));
        case T::ftLargeint:
            return Order(LoadUnaligned<int64_t>(a), LoadUnaligned<int64_t>(b));
        case T::ftBoolean:
            // Any non-zero word is true, so stored values 1 and 65535 compare as equal.
            return Order(LoadUnaligned<uint16_t>(a) != 0, LoadUnaligned<uint16_t>(b) != 0);
        case T::ftFloat:
        case T::ftCurrency:
            return Order(LoadUnaligned<double>(a), LoadUnaligned<double>(b));
        case T::ftBCD:
            return Order(BcdToCurrency(LoadUnaligned<TBcd>(a)),
                         BcdToCurrency(LoadUnaligned<TBcd>(b)));
        case T::ftDate:
        case T::ftTime:
        case T::ftDateTime:
            return Order(DateTimeOf(type, a), DateTimeOf(type, b));
        default:
            return 0;
    }
}

// Text keys ignore `width` and are not cut: a six-character key for a four-character field stays
// six characters long and so does not equal a value that was shortened to fit.
std::vector<uint8_t> KeyToFieldFormat(TFieldType type, const Variant& key, int32_t width) {
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max(width, 0)), 0);
    using T = TFieldType;
    switch (type) {
        case T::ftString:
        case T::ftGuid: {
            const std::string text = key.AsAnsiString();
            bytes.assign(text.begin(), text.end());
            bytes.push_back(0);
            break;
        }
        case T::ftWideString: {
            const std::u16string text = key.AsWideString();
            // Three characters take (3 + 1) * 2 = 8 bytes, the last two being the terminator left
            // by the zero fill.
            bytes.assign((text.size() + 1) * 2, 0);
            std::memcpy(bytes.data(), text.data(), text.size() * 2);
            break;
        }
        case T::ftSmallint:
            StoreKey(bytes, static_cast<int16_t>(key.AsInteger()));
            break;
        case T::ftWord:
            StoreKey(bytes, static_cast<uint16_t>(key.AsInteger()));
            break;
        case T::ftInteger:
        case T::ftAutoInc:
            StoreKey(bytes, key.AsInteger());
            break;
        case T::ftLargeint:
            StoreKey(bytes, key.AsInt64());
            break;
        case T::ftBoolean:
            StoreKey(bytes, static_cast<uint16_t>(key.AsBoolean() ? 1 : 0));
            break;
        case T::ftFloat:
        case T::ftCurrency:
            StoreKey(bytes, key.AsDouble());
            break;
        case T::ftBCD:
            StoreKey(bytes, CurrencyToBcd(key.AsCurrency(), 32, 4));
            break;
        case T::ftDate:
            // Only the day goes into the key, so a key with a time of day finds the same date as
            // one without; ftTime below keeps only the milliseconds.
            StoreKey(bytes, static_cast<int32_t>(SplitDateTime(key.AsDateTime()).dayNumber));
            break;
        case T::ftTime:
            StoreKey(bytes, SplitDateTime(key.AsDateTime()).msecs);
            break;
        case T::ftDateTime:
            StoreKey(bytes, TimeStampFromDateTime(key.AsDateTime()));
            break;
        default:
            break;
    }
    return bytes;
}

Variant StoredValueToVariant(TFieldType type, const uint8_t* value, int32_t width) {
    using T = TFieldType;
    switch (type) {
        case T::ftString:
        case T::ftGuid:
            return Variant(std::string(
                reinterpret_cast<const char*>(value),
                strnlen(reinterpret_cast<const char*>(value), static_cast<size_t>(width))));
        case T::ftWideString:
            return Variant(StoredWideText(value));
        case T::ftSmallint:
            return Variant(static_cast<int32_t>(LoadUnaligned<int16_t>(value)));
        case T::ftWord:
            // Loading as unsigned before widening keeps 65535 from turning into -1.
            return Variant(static_cast<int32_t>(LoadUnaligned<uint16_t>(value)));
        case T::ftInteger:
        case T::ftAutoInc:
            return Variant(LoadUnaligned<int32_t>(value));
        case T::ftBoolean:
            return Variant(LoadUnaligned<uint16_t>(value) != 0);
        case T::ftFloat:
        case T::ftCurrency:
            return Variant(LoadUnaligned<double>(value));
        case T::ftBCD:
            return Variant(BcdToCurrency(LoadUnaligned<TBcd>(value)));
        case T::ftDate:
        case T::ftTime:
        case T::ftDateTime:
            return Variant(TDateTime{DateTimeOf(type, value)});
        case T::ftLargeint:
            return Variant(LoadUnaligned<int64_t>(value));
        default:
            return Variant::Null();
    }
}

}  // namespace kord
