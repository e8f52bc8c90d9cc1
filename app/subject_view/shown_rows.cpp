#include "app/subject_view/shown_rows.h"

#include <string>

namespace kord {

std::optional<TShownResultRow> ShownResultRow(const TcxGridTableView& view,
                                              const TcxGridRecord& record) {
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

}  // namespace kord
