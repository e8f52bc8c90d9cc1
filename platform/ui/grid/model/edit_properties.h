// Editor properties of grid columns: what kind of editor a column declares, how its cells align
// and which text a cell shows for a value. The views are read-only, so these editors only ever
// display; their kinds also tell the export which values it may write natively.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/variant.h"
#include "platform/db/data_source.h"
#include "platform/db/field.h"

namespace kord {

enum class TcxEditPropertiesKind : uint8_t { Text, Spin, Currency, LookupComboBox };

class TcxCustomEditProperties {
public:
    virtual ~TcxCustomEditProperties() = default;
    virtual TcxEditPropertiesKind Kind() const = 0;

    // The alignment set in the properties; none leaves it to the bound field.
    std::optional<TAlignment> AlignmentHorz() const { return alignment_; }
    void SetAlignmentHorz(TAlignment alignment) { alignment_ = alignment; }
    TAlignment ResolvedAlignment(const TField* field) const;

    // The text a cell shows for a value; empty for null.
    virtual std::string DisplayText(const Variant& value) const;
    // Whether the shown text orders otherwise than the value itself (a lookup shows the list
    // text of a key), so that sorting by display text must look at the text.
    virtual bool DisplayOrdersOwnWay() const { return false; }

private:
    std::optional<TAlignment> alignment_;
};

// A plain text editor: cells show the field's text of the value.
class TcxTextEditProperties : public TcxCustomEditProperties {
public:
    TcxEditPropertiesKind Kind() const override { return TcxEditPropertiesKind::Text; }
};

// Formatted numbers. An empty display format shows integers as they are and other numbers in the
// general form.
class TcxCustomNumberEditProperties : public TcxCustomEditProperties {
public:
    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(std::string format) { displayFormat_ = std::move(format); }
    std::string DisplayText(const Variant& value) const override;

private:
    std::string displayFormat_;
};

enum class TcxSpinEditValueType : uint8_t { vtInt, vtFloat };

class TcxSpinEditProperties : public TcxCustomNumberEditProperties {
public:
    TcxEditPropertiesKind Kind() const override { return TcxEditPropertiesKind::Spin; }
    TcxSpinEditValueType ValueType() const { return valueType_; }
    void SetValueType(TcxSpinEditValueType type) { valueType_ = type; }

private:
    TcxSpinEditValueType valueType_ = TcxSpinEditValueType::vtInt;
};

class TcxCurrencyEditProperties : public TcxCustomNumberEditProperties {
public:
    TcxCurrencyEditProperties() { SetDisplayFormat(",0.00"); }
    TcxEditPropertiesKind Kind() const override { return TcxEditPropertiesKind::Currency; }
};

// Shows, for a key value, the list field of the list source's first row with that key. The list is
// read once and kept until its data set changes.
class TcxLookupComboBoxProperties : public TcxCustomEditProperties {
public:
    TcxLookupComboBoxProperties();
    ~TcxLookupComboBoxProperties() override;

    TcxEditPropertiesKind Kind() const override { return TcxEditPropertiesKind::LookupComboBox; }
    const std::string& KeyFieldNames() const { return keyFieldNames_; }
    void SetKeyFieldNames(std::string names);
    const std::string& ListFieldNames() const { return listFieldNames_; }
    void SetListFieldNames(std::string names);
    TDataSource* ListSource() const;
    void SetListSource(TDataSource* source);

    std::string DisplayText(const Variant& value) const override;
    bool DisplayOrdersOwnWay() const override { return true; }

private:
    class ListLink;
    void ReadList() const;

    std::string keyFieldNames_;
    std::string listFieldNames_;
    std::unique_ptr<ListLink> link_;
    mutable std::map<std::string, std::string> listTexts_;  // by ValueKey of the key
    mutable bool listRead_ = false;
    mutable bool walking_ = false;
};

}  // namespace kord
