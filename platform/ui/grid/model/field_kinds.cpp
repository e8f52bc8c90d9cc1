/*
 * Sorts fields into text, integer and numeric kinds by their declared data type, without looking
 * at any value. A null field belongs to no kind, and neither does a data type that the switches
 * leave out, so a new type must be added here before the grid treats it as text or number.
 */
#include "platform/ui/grid/model/field_kinds.h"

namespace kord {

bool IsTextField(const TField* field) {
    if (field == nullptr) return false;
    switch (field->DataType()) {
        case TFieldType::ftString:
        case TFieldType::ftWideString:
        case TFieldType::ftMemo:
        case TFieldType::ftWideMemo:
        case TFieldType::ftFmtMemo:
        case TFieldType::ftGuid:
            return true;
        default:
            return false;
    }
}

bool IsIntegerField(const TField* field) {
    if (field == nullptr) return false;
    switch (field->DataType()) {
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftWord:
        case TFieldType::ftAutoInc:
        case TFieldType::ftLargeint:
            return true;
        default:
            return false;
    }
}

bool IsNumericField(const TField* field) {
    // Integer types are listed once, in IsIntegerField. It also answers false for null, so null is
    // still tested before the switch.
    if (IsIntegerField(field)) return true;
    if (field == nullptr) return false;
    switch (field->DataType()) {
        case TFieldType::ftFloat:
        case TFieldType::ftCurrency:
        case TFieldType::ftBCD:
        case TFieldType::ftFMTBcd:
            return true;
        default:
            return false;
    }
}

}  // namespace kord
