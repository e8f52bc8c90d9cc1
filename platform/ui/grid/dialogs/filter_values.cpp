/*
 * Supplies the values a column can be filtered by and translates between list entries, typed texts
 * and filter conditions. The list is built from the controller's records, the active entry is
 * found by matching the column's conditions against that list, and applying an entry rewrites
 * those conditions. FiltersByDisplayText decides throughout whether a value is the shown text or
 * the stored one, so entries and typed values for a column take the same form.
 */
#include "platform/ui/grid/dialogs/filter_values.h"

#include <algorithm>
#include <map>

#include "platform/core/number_text.h"
#include "platform/core/text_compare.h"
#include "platform/core/texts/grid_strings.h"
#include "platform/ui/grid/model/field_kinds.h"
#include "platform/ui/grid/model/value_text.h"
#include "platform/ui/grid/view/table_view.h"

namespace kord {

bool FiltersByDisplayText(const TcxGridColumn& column) {
    return column.Properties().DisplayOrdersOwnWay();
}

namespace {

// Two numbers compare by value, so 9 comes before 10; otherwise the sort keys of the shown texts
// decide.
bool Before(const TcxFilterListEntry& a, const TcxFilterListEntry& b, const std::string& keyA,
            const std::string& keyB) {
    if (a.Value.IsNumeric() && b.Value.IsNumeric()) return a.Value.AsDouble() < b.Value.AsDouble();
    return keyA < keyB;
}

}  // namespace

std::vector<TcxFilterListEntry> FilterListEntries(const TcxGridTableView& view,
                                                  const TcxGridColumn& column) {
    std::vector<TcxFilterListEntry> entries = {
        {TcxFilterListEntryKind::All, cxGetResourceString(scxFilterListAll), {}},
        {TcxFilterListEntryKind::Custom, cxGetResourceString(scxFilterListCustom), {}},
        {TcxFilterListEntryKind::Blanks, cxGetResourceString(scxFilterListBlanks), {}},
        {TcxFilterListEntryKind::NonBlanks, cxGetResourceString(scxFilterListNonBlanks), {}},
    };
    const TcxGridDBDataController& data = view.DataController();
    const bool byText = FiltersByDisplayText(column);
    std::map<std::string, TcxFilterListEntry> distinct;
    // Goes through all records, not just the filtered ones, so values hidden by the current filter
    // can still be chosen.
    for (int record = 0; record < data.RecordCount(); ++record) {
        const Variant& value = data.Value(record, column.Index());
        // Blank values get no entry of their own, because the fixed blanks entry stands for them.
        if (IsBlankValue(value)) continue;
        std::string text = data.DisplayText(record, column.Index());
        // The key decides what counts as the same value. By text, two ids both shown as "North"
        // make one entry, and its value is that text and not an id; otherwise stored values are
        // told apart and the first record supplies the text.
        const std::string key = byText ? "t" + text : ValueKey(value);
        if (!distinct.contains(key)) {
            distinct.emplace(key, TcxFilterListEntry{TcxFilterListEntryKind::Value, text,
                                                     byText ? Variant(text) : value});
        }
    }
    std::vector<std::pair<std::string, TcxFilterListEntry>> values;
    // std::move is only a cast here: the entry is moved when the pair is constructed, after the
    // sort key has been made from its text.
    for (auto& [key, entry] : distinct)
        values.emplace_back(AnsiSortKey(entry.Text, true), std::move(entry));
    // The map is ordered by its own keys, which is not the display order, hence this second sort.
    // Being stable, it leaves entries that compare equal in map order.
    std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
        return Before(a.second, b.second, a.first, b.first);
    });
    for (auto& [key, entry] : values) entries.push_back(std::move(entry));
    return entries;
}

size_t ActiveFilterListEntry(const TcxGridTableView& view, const TcxGridColumn& column,
                             const std::vector<TcxFilterListEntry>& entries) {
    // Returns the index of the first match, or entries.size() when there is none. A null value
    // pointer matches by kind alone.
    const auto find = [&](TcxFilterListEntryKind kind, const Variant* value) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].Kind == kind && (value == nullptr || entries[i].Value == *value))
                return i;
        }
        return entries.size();
    };
    const TcxDataFilterCriteria& filter = view.DataController().Filter();
    if (!filter.HasItemsOf(column.Index())) return find(TcxFilterListEntryKind::All, nullptr);
    // The entries make one condition at the root; anything else is the custom filter's.
    const TcxFilterCriteriaItemList& root = filter.Root();
    const TcxFilterCriteriaItem* only = nullptr;
    int conditions = 0;
    for (int i = 0; i < root.Count(); ++i) {
        // The cast gives null for nested groups, so only conditions directly under the root are
        // counted.
        const auto* item = dynamic_cast<const TcxFilterCriteriaItem*>(&root.Items(i));
        if (item != nullptr && item->ItemIndex() == column.Index()) {
            only = item;
            ++conditions;
        }
    }
    size_t found = entries.size();
    // With several conditions, or none at the root, `found` stays past the end and the custom
    // entry is the result.
    if (conditions == 1) {
        switch (only->Operator()) {
            case TcxFilterOperatorKind::foBlank:
                found = find(TcxFilterListEntryKind::Blanks, nullptr);
                break;
            case TcxFilterOperatorKind::foNonBlank:
                found = find(TcxFilterListEntryKind::NonBlanks, nullptr);
                break;
            case TcxFilterOperatorKind::foEqual:
                // The value must equal a listed one. A condition "= 5" picks the entry 5, but
                // becomes the custom entry if no record holds 5.
                found = find(TcxFilterListEntryKind::Value, &only->Value());
                break;
            default:
                break;
        }
    }
    return found < entries.size() ? found : find(TcxFilterListEntryKind::Custom, nullptr);
}

void ApplyFilterListEntry(TcxGridTableView& view, const TcxGridColumn& column,
                          const TcxFilterListEntry& entry) {
    TcxDataFilterCriteria& filter = view.DataController().Filter();
    // Removal, addition and activation form one update, so the filter is not left half-changed
    // between them.
    filter.BeginUpdate();
    filter.RemoveItemsOf(column.Index());
    switch (entry.Kind) {
        case TcxFilterListEntryKind::Blanks:
            filter.Root().AddItem(column.Index(), TcxFilterOperatorKind::foBlank, Variant::Null(),
                                  {});
            break;
        case TcxFilterListEntryKind::NonBlanks:
            filter.Root().AddItem(column.Index(), TcxFilterOperatorKind::foNonBlank,
                                  Variant::Null(), {});
            break;
        case TcxFilterListEntryKind::Value:
            filter.Root().AddItem(column.Index(), TcxFilterOperatorKind::foEqual, entry.Value,
                                  entry.Text);
            break;
        // Nothing is added, so the removal above is the whole effect. The popup does not pass the
        // custom entry here but opens the dialog.
        case TcxFilterListEntryKind::All:
        case TcxFilterListEntryKind::Custom:
            break;
    }
    // Choosing any entry switches the filter on, even if it was off, so conditions on other
    // columns take effect again too.
    filter.SetActive(true);
    filter.EndUpdate();
}

std::optional<Variant> FilterValueFromText(const TcxGridColumn& column, TcxFilterOperatorKind op,
                                           const std::string& ansiText) {
    // These operators need no operand, so the typed text is ignored, whatever it is.
    if (op == TcxFilterOperatorKind::foBlank || op == TcxFilterOperatorKind::foNonBlank)
        return Variant::Null();
    const bool like = op == TcxFilterOperatorKind::foLike || op == TcxFilterOperatorKind::foNotLike;
    const TField* field = column.Field();
    // Past this line the column is numeric, and `field` can be used without a further check.
    if (like || FiltersByDisplayText(column) || !IsNumericField(field)) return Variant(ansiText);
    std::string number = ansiText;
    // A typed "1 234,50" becomes "1234.50" before parsing.
    std::replace(number.begin(), number.end(), ',', '.');
    number.erase(std::remove(number.begin(), number.end(), ' '), number.end());
    if (IsIntegerField(field)) {
        const std::optional<double> parsed = ParseDecimalNumber(number);
        // A fraction is refused, not rounded: "12,5" parses to 12.5, which differs from its
        // truncation 12, while "12,0" passes and gives 12.
        if (!parsed || *parsed != static_cast<double>(static_cast<int64_t>(*parsed)))
            return std::nullopt;
        return Variant(static_cast<int64_t>(*parsed));
    }
    if (field->DataType() == TFieldType::ftBCD || field->DataType() == TFieldType::ftFMTBcd ||
        field->DataType() == TFieldType::ftCurrency) {
        // Parsed straight into Currency, so that decimal fractions do not pass through a binary
        // double.
        const std::optional<Currency> parsed = ParseCurrency(number);
        return parsed ? std::optional<Variant>(Variant(*parsed)) : std::nullopt;
    }
    const std::optional<double> parsed = ParseDecimalNumber(number);
    return parsed ? std::optional<Variant>(Variant(*parsed)) : std::nullopt;
}

}  // namespace kord
