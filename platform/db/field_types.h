// Field types and kinds of the data-set layer. The ordinals of ftString … ftDateTime (1 … 11)
// equal the memory-table stream's type codes; the other ordinals are this layer's own.
#pragma once

#include <cstdint>

namespace kord {

enum class TFieldType : uint8_t {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftWideString,
    ftLargeint,
    ftVariant,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd,
    ftWideMemo,
};

enum class TFieldKind : uint8_t { fkData, fkCalculated, fkLookup, fkInternalCalc };

// Types whose values live outside the record block, in blob storage.
constexpr bool IsBlobType(TFieldType type) {
    switch (type) {
        case TFieldType::ftBlob:
        case TFieldType::ftMemo:
        case TFieldType::ftGraphic:
        case TFieldType::ftFmtMemo:
        case TFieldType::ftParadoxOle:
        case TFieldType::ftDBaseOle:
        case TFieldType::ftTypedBinary:
        case TFieldType::ftWideMemo:
            return true;
        default:
            return false;
    }
}

// The type's name as messages and tools show it ("String", "Integer", "BCD", …).
const char* FieldTypeName(TFieldType type);

}  // namespace kord
