#include "memtable/compare_values.h"

#include <cstring>
#include <string_view>

#include "platform/core/bcd.h"
#include "platform/core/date_time.h"
#include "platform/core/text_compare.h"

namespace kord {
namespace {

template <typename T>
T Load(const uint8_t* data) {
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

template <typename T>
void Store(std::vector<uint8_t>& bytes, T value) {
    if (bytes.size() < sizeof value) bytes.resize(sizeof value, 0);
    std::memcpy(bytes.data(), &value, sizeof value);
}

template <typename T>
int Order(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

double DateTimeOf(TFieldType type, const uint8_t* value) {
    switch (type) {
        case TFieldType::ftDate:
            return DateTimeFromDayNumber(Load<int32_t>(value)).value;
        case TFieldType::ftTime:
            return DateTimeFromMilliseconds(Load<int32_t>(value)).value;
        default:
            return DateTimeFromTimeStamp(Load<double>(value)).value;
    }
}

std::string_view AnsiText(const uint8_t* text) {
    return std::string_view(reinterpret_cast<const char*>(text));
}

// Stored UTF-16 values are not necessarily aligned for char16_t; they are read through a copy.
std::u16string WideText(const uint8_t* text) {
    std::u16string out;
    for (const uint8_t* p = text;; p += 2) {
        const auto c = Load<char16_t>(p);
        if (c == u'\0') break;
        out += c;
    }
    return out;
}

}  // namespace

int64_t StoredTextLength(const uint8_t* text, int characterSize) {
    if (characterSize == 1)
        return static_cast<int64_t>(std::strlen(reinterpret_cast<const char*>(text)));
    int64_t n = 0;
    while (Load<char16_t>(text + 2 * n) != u'\0') ++n;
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
            return CompareWideText(WideText(a), WideText(b), ignoreCase);
        case T::ftSmallint:
            return Order(Load<int16_t>(a), Load<int16_t>(b));
        case T::ftWord:
            return Order(Load<uint16_t>(a), Load<uint16_t>(b));
        case T::ftInteger:
        case T::ftAutoInc:
            return Order(Load<int32_t>(a), Load<int32_t>(b));
        case T::ftLargeint:
            return Order(Load<int64_t>(a), Load<int64_t>(b));
        case T::ftBoolean:
            return Order(Load<uint16_t>(a) != 0, Load<uint16_t>(b) != 0);
        case T::ftFloat:
        case T::ftCurrency:
            return Order(Load<double>(a), Load<double>(b));
        case T::ftBCD:
            return Order(BcdToCurrency(Load<TBcd>(a)), BcdToCurrency(Load<TBcd>(b)));
        case T::ftDate:
        case T::ftTime:
        case T::ftDateTime:
            return Order(DateTimeOf(type, a), DateTimeOf(type, b));
        default:
            return 0;
    }
}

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
            bytes.assign((text.size() + 1) * 2, 0);
            std::memcpy(bytes.data(), text.data(), text.size() * 2);
            break;
        }
        case T::ftSmallint:
            Store(bytes, static_cast<int16_t>(key.AsInteger()));
            break;
        case T::ftWord:
            Store(bytes, static_cast<uint16_t>(key.AsInteger()));
            break;
        case T::ftInteger:
        case T::ftAutoInc:
            Store(bytes, key.AsInteger());
            break;
        case T::ftLargeint:
            Store(bytes, key.AsInt64());
            break;
        case T::ftBoolean:
            Store(bytes, static_cast<uint16_t>(key.AsBoolean() ? 1 : 0));
            break;
        case T::ftFloat:
        case T::ftCurrency:
            Store(bytes, key.AsDouble());
            break;
        case T::ftBCD:
            Store(bytes, CurrencyToBcd(key.AsCurrency(), 32, 4));
            break;
        case T::ftDate:
            Store(bytes, static_cast<int32_t>(SplitDateTime(key.AsDateTime()).dayNumber));
            break;
        case T::ftTime:
            Store(bytes, SplitDateTime(key.AsDateTime()).msecs);
            break;
        case T::ftDateTime:
            Store(bytes, TimeStampFromDateTime(key.AsDateTime()));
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
            return Variant(WideText(value));
        case T::ftSmallint:
            return Variant(static_cast<int32_t>(Load<int16_t>(value)));
        case T::ftWord:
            return Variant(static_cast<int32_t>(Load<uint16_t>(value)));
        case T::ftInteger:
        case T::ftAutoInc:
            return Variant(Load<int32_t>(value));
        case T::ftBoolean:
            return Variant(Load<uint16_t>(value) != 0);
        case T::ftFloat:
        case T::ftCurrency:
            return Variant(Load<double>(value));
        case T::ftBCD:
            return Variant(BcdToCurrency(Load<TBcd>(value)));
        case T::ftDate:
        case T::ftTime:
        case T::ftDateTime:
            return Variant(TDateTime{DateTimeOf(type, value)});
        case T::ftLargeint:
            return Variant(Load<int64_t>(value));
        default:
            return Variant::Null();
    }
}

}  // namespace kord
