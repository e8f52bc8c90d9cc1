/*
 * Sorts the cell editors into those whose values are written as they are and those written as
 * text, and converts a value on its way to the sheet. The conversion looks first at the editor and
 * only then at the field.
 */
#include "export/grid/cell_values.h"

#include "platform/core/exceptions.h"

namespace kord {

bool IsNativeValueEditor(const TcxCustomEditProperties& properties) {
    switch (properties.Kind()) {
        case TcxEditPropertiesKind::Spin:
        case TcxEditPropertiesKind::Currency:
            return true;
        case TcxEditPropertiesKind::Text:
        case TcxEditPropertiesKind::LookupComboBox:
            return false;
    }
    return false;
}

namespace {

// A field of a fractional kind that is flagged as money.
bool IsCurrencyField(const TField* field) {
    if (const auto* floatField = dynamic_cast<const TFloatField*>(field))
        return floatField->Currency();
    if (const auto* bcdField = dynamic_cast<const TBCDField*>(field)) return bcdField->Currency();
    return false;
}

}  // namespace

Variant NativeCellValue(const Variant& value, const TcxGridColumn& column,
                        const TcxCustomEditProperties& properties) {
    try {
        if (properties.Kind() == TcxEditPropertiesKind::Currency)
            return Variant(value.AsCurrency());
        // A null field fails both casts in IsCurrencyField, so it counts as not money and its
        // currency value leaves as a double.
        if (value.Type() == VarType::Currency && !IsCurrencyField(column.Field()))
            return Variant(value.AsDouble());
    } catch (const EVariantError&) {
    }
    return value;
}

}  // namespace kord
