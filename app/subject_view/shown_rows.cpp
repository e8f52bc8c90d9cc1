/*
 * Reads a result row back out of a grid view and, the other way round, focuses the row of a given
 * school. Both look columns up by field name, so they depend on the fields a view binds and not on
 * column order. Reading gives no row when a needed column is absent, while null values become
 * empty text or zero. Focusing searches the controller's records first, then changes the filter
 * and the groups until that record has a row that can take the focus.
 */
#include "app/subject_view/shown_rows.h"

#include <string>

namespace kord {

std::optional<TShownResultRow> ShownResultRow(const TcxGridTableView& view,
                                              const TcxGridRecord& record) {
    // FocusedResultRow passes its record on unchecked, so a negative index or a group row is
    // turned away here, before any value is read.
    if (record.Index < 0 || !record.IsData() || view.DataController().DataSource() == nullptr)
        return std::nullopt;
    const auto column = [&view](const char* field) { return view.FindColumnByFieldName(field); };
    const TcxGridColumn* id = column("ID");
    const TcxGridColumn* parent = column("ParentID");
    const TcxGridColumn* name = column("SCName");
    const TcxGridColumn* type = column("ScTypeID");
    const TcxGridColumn* candidates = column("C");
    if (id == nullptr || parent == nullptr || name == nullptr || type == nullptr ||
        candidates == nullptr)
        return std::nullopt;
    TShownResultRow row;
    const auto text = [&](const TcxGridColumn* c) {
        const Variant& value = view.Value(record, *c);
        return value.IsNull() ? std::string() : value.AsAnsiString();
    };
    const auto number = [&](const TcxGridColumn* c) {
        const Variant& value = view.Value(record, *c);
        return value.IsNull() ? 0 : value.AsInteger();
    };
    row.id = text(id);
    row.parentId = text(parent);
    row.name = text(name);
    row.type = number(type);
    row.candidates = number(candidates);
    // Bands count from 0 but their fields from 1: band 0 reads C1Per. The share is kept as the
    // currency's scaled integer, which avoids floating-point rounding.
    for (int band = 0; band < kBandCount; ++band) {
        const TcxGridColumn* share = column(("C" + std::to_string(band + 1) + "Per").c_str());
        if (share == nullptr) return std::nullopt;
        const Variant& value = view.Value(record, *share);
        row.shares[static_cast<size_t>(band)] = value.IsNull() ? 0 : value.AsCurrency().scaled;
    }
    return row;
}

std::optional<TShownResultRow> FocusedResultRow(const TcxGridTableView& view) {
    return ShownResultRow(view, view.FocusedRecord());
}

bool FocusSchoolRow(TcxGridTableView& view, std::string_view name, int32_t type) {
    const TcxGridColumn* nameColumn = view.FindColumnByFieldName("SCName");
    const TcxGridColumn* typeColumn = view.FindColumnByFieldName("ScTypeID");
    TcxGridDBDataController& data = view.DataController();
    if (nameColumn == nullptr || typeColumn == nullptr || data.DataSource() == nullptr)
        return false;
    // The first match wins; a null name or type never matches and is not converted.
    int record = 0;
    for (; record < data.RecordCount(); ++record) {
        const Variant& shownName = data.Value(record, nameColumn->Index());
        const Variant& shownType = data.Value(record, typeColumn->Index());
        if (!shownName.IsNull() && !shownType.IsNull() && shownName.AsAnsiString() == name &&
            shownType.AsInteger() == type)
            break;
    }
    if (record == data.RecordCount()) return false;
    if (data.RowIndexOfRecord(record) < 0) data.Filter().SetActive(false);
    // A collapsed group row stands for the record until every group above it is open.
    for (size_t level = 0; level <= data.GroupedItems().size(); ++level) {
        // The row is looked up again on each pass because opening a group shifts the rows. With
        // two grouping levels, two passes open groups and the third meets the data row and stops.
        const int row = data.RowIndexOfRecord(record);
        if (row < 0 || data.Rows(row).Kind != TcxDataRowKind::rkGroup) break;
        data.ChangeRowExpanding(row, true, false);
    }
    const int row = data.RowIndexOfRecord(record);
    if (row < 0 || data.Rows(row).Kind != TcxDataRowKind::rkData) return false;
    view.SetFocusedRecordIndex(row);
    return true;
}

}  // namespace kord
