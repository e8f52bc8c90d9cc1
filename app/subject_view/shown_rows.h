// The result row behind a record of a subject grid: its codes, name, type, candidates and band
// shares, read from the view as it shows them; and a school's row focused wherever the user's
// grouping or filter has put it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/stored_records.h"
#include "platform/ui/grid/view/table_view.h"

namespace kord {

struct TShownResultRow {
    std::string id;        // the district or city
    std::string parentId;  // its region
    std::string name;      // Windows-1251
    int32_t type = 0;
    int64_t candidates = 0;
    TBandShares shares{};
};

// The row of a data record of a subject view; none for a group row or a view without its fields.
std::optional<TShownResultRow> ShownResultRow(const TcxGridTableView& view,
                                              const TcxGridRecord& record);
// The focused record's, if it is a data row.
std::optional<TShownResultRow> FocusedResultRow(const TcxGridTableView& view);

// Focuses the row of the school of that name (Windows-1251) and type among the view's records:
// the groups that hold it are opened, and a filter that hides it is switched off (its conditions
// stay, to be switched on again from the filter box). False when the view has no such school.
bool FocusSchoolRow(TcxGridTableView& view, std::string_view name, int32_t type);

}  // namespace kord
