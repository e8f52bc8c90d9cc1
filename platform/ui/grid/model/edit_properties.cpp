/*
 * Turns cell values into the text a column shows: plain text, a formatted number or a list text
 * looked up by key. The lookup keeps a map from key text to list text. Its setters and data link
 * mark that map stale through listRead_, and the next DisplayText call with a value rebuilds it
 * through ReadList.
 */
#include "platform/ui/grid/model/edit_properties.h"

#include "platform/ui/grid/model/display_format.h"
#include "platform/ui/grid/model/record_walk.h"
#include "platform/ui/grid/model/value_text.h"

namespace kord {

TAlignment TcxCustomEditProperties::ResolvedAlignment(const TField* field) const {
    if (alignment_) return *alignment_;
    return field != nullptr ? field->Alignment() : TAlignment::taLeftJustify;
}

std::string TcxCustomEditProperties::DisplayText(const Variant& value) const {
    return ValueText(value);
}

std::string TcxCustomNumberEditProperties::DisplayText(const Variant& value) const {
    if (value.IsNull() || value.IsEmpty()) return {};
    if (!value.IsNumeric()) return ValueText(value);
    // Currency is caught before the double path below, so its four decimal places reach the
    // formatter exactly.
    if (value.Type() == VarType::Currency)
        return FormatCurrency(displayFormat_, value.Get<Currency>());
    // With an empty format FormatFloat keeps at most 15 significant digits, too few for
    // 1234567890123456, so integers are written directly.
    if (value.IsInteger() && displayFormat_.empty()) return std::to_string(value.AsInt64());
    return FormatFloat(displayFormat_, value.AsDouble());
}

// Forgets the list whenever its data set opens, closes or changes its records.
class TcxLookupComboBoxProperties::ListLink : public TDataLink {
public:
    explicit ListLink(const TcxLookupComboBoxProperties& owner) : owner_(owner) {}

protected:
    void ActiveChanged() override { owner_.listRead_ = false; }
    void DataSetChanged() override {
        // A change notice that arrives during ReadList's own walk is ignored, or the list being
        // built would be marked stale at once.
        if (!owner_.walking_) owner_.listRead_ = false;
    }

private:
    const TcxLookupComboBoxProperties& owner_;
};

TcxLookupComboBoxProperties::TcxLookupComboBoxProperties()
    : link_(std::make_unique<ListLink>(*this)) {}

TcxLookupComboBoxProperties::~TcxLookupComboBoxProperties() = default;

void TcxLookupComboBoxProperties::SetKeyFieldNames(std::string names) {
    keyFieldNames_ = std::move(names);
    listRead_ = false;
}

void TcxLookupComboBoxProperties::SetListFieldNames(std::string names) {
    listFieldNames_ = std::move(names);
    listRead_ = false;
}

TDataSource* TcxLookupComboBoxProperties::ListSource() const {
    return link_->DataSource();
}

void TcxLookupComboBoxProperties::SetListSource(TDataSource* source) {
    link_->SetDataSource(source);
    listRead_ = false;
}

void TcxLookupComboBoxProperties::ReadList() const {
    listTexts_.clear();
    // Set before the early returns, so a closed data set or an unknown field name leaves an empty
    // map instead of a new attempt for every cell.
    listRead_ = true;
    TDataSet* dataSet = link_->DataSet();
    if (dataSet == nullptr || !dataSet->Active()) return;
    TField* keyField = dataSet->FindField(keyFieldNames_);
    TField* listField = dataSet->FindField(listFieldNames_);
    if (keyField == nullptr || listField == nullptr) return;
    WalkRecords(*dataSet, walking_, [&] {
        // An entry already there is kept: rows (5, "A") and (5, "B") make key 5 show "A".
        listTexts_.try_emplace(ValueKey(keyField->Value()), listField->DisplayText());
    });
}

std::string TcxLookupComboBoxProperties::DisplayText(const Variant& value) const {
    if (value.IsNull() || value.IsEmpty()) return {};
    if (!listRead_) ReadList();
    const auto found = listTexts_.find(ValueKey(value));
    return found != listTexts_.end() ? found->second : std::string();
}

}  // namespace kord
