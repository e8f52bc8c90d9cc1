// The tagged value that moves between fields, key searches, lookups and the export: empty, null,
// booleans, signed and unsigned integers of 8 to 64 bits, floats, currency, date-time, decimals,
// SQL time stamps, 8-bit (Windows-1251) and UTF-16 texts, and arrays of such values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/value_types.h"

namespace kord {

enum class VarType : uint8_t {
    Empty,
    Null,
    Boolean,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Single,
    Double,
    Currency,
    Date,
    Bcd,
    SQLTimeStamp,
    AnsiString,
    WideString,
    Array,
};

class Variant {
public:
    struct NullTag {
        friend bool operator==(NullTag, NullTag) = default;
    };

    Variant() = default;  // Empty
    Variant(NullTag) : value_(NullTag{}) {}
    Variant(bool value) : value_(value) {}
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
        Variant(T value)
        : value_(Exact(value)) {}
    Variant(float value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(Currency value) : value_(value) {}
    Variant(TDateTime value) : value_(value) {}
    Variant(const TBcd& value) : value_(value) {}
    Variant(const TSQLTimeStamp& value) : value_(value) {}
    Variant(std::string value) : value_(std::move(value)) {}  // 8-bit text
    Variant(const char* value) : value_(std::string(value)) {}
    Variant(std::u16string value) : value_(std::move(value)) {}
    Variant(const char16_t* value) : value_(std::u16string(value)) {}
    Variant(std::vector<Variant> elements) : value_(std::move(elements)) {}

    static Variant Null() { return Variant(NullTag{}); }

    VarType Type() const { return static_cast<VarType>(value_.index()); }
    bool IsNull() const { return Type() == VarType::Null; }
    bool IsEmpty() const { return Type() == VarType::Empty; }
    bool IsArray() const { return Type() == VarType::Array; }
    bool IsText() const { return Type() == VarType::AnsiString || Type() == VarType::WideString; }
    bool IsInteger() const;  // any integer kind
    bool IsNumeric() const;  // integers, floats, currency, decimals

    // Conversions; a value that cannot be converted raises EVariantError.
    bool AsBoolean() const;
    int32_t AsInteger() const;
    int64_t AsInt64() const;
    double AsDouble() const;
    Currency AsCurrency() const;
    TDateTime AsDateTime() const;
    std::string AsAnsiString() const;
    std::u16string AsWideString() const;

    // The stored value of the exact kind; the caller has checked Type().
    template <typename T>
    const T& Get() const {
        return std::get<T>(value_);
    }

    const std::vector<Variant>& Elements() const;  // EVariantError unless an array
    size_t ElementCount() const { return IsArray() ? Elements().size() : 0; }

    // Null equals only null and empty only empty; numbers compare by value, texts by their
    // characters (8-bit texts as Windows-1251), arrays element by element.
    friend bool operator==(const Variant& a, const Variant& b);

    // The kind's name, as error messages give it ("Null", "Integer", "String", …).
    static std::string_view TypeName(VarType type);

private:
    template <typename T>
    static auto Exact(T value) {
        if constexpr (std::is_signed_v<T>) {
            if constexpr (sizeof(T) == 1)
                return static_cast<int8_t>(value);
            else if constexpr (sizeof(T) == 2)
                return static_cast<int16_t>(value);
            else if constexpr (sizeof(T) == 4)
                return static_cast<int32_t>(value);
            else
                return static_cast<int64_t>(value);
        } else {
            if constexpr (sizeof(T) == 1)
                return static_cast<uint8_t>(value);
            else if constexpr (sizeof(T) == 2)
                return static_cast<uint16_t>(value);
            else if constexpr (sizeof(T) == 4)
                return static_cast<uint32_t>(value);
            else
                return static_cast<uint64_t>(value);
        }
    }

    // Alternatives in the order of VarType.
    std::variant<std::monostate, NullTag, bool, int8_t, uint8_t, int16_t, uint16_t, int32_t,
                 uint32_t, int64_t, uint64_t, float, double, Currency, TDateTime, TBcd,
                 TSQLTimeStamp, std::string, std::u16string, std::vector<Variant>>
        value_;
};

}  // namespace kord
