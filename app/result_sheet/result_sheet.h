// A grid of result rows that a window fills itself — the comparison's pinned rows, a ranking's
// schools — over a memory table of its own, banded and styled as the subject grids are (the
// row's name and place, the candidates, the ten band percentages, then the measures), with the
// same header and footer menus, sorting, filtering and export.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/subject_view/grid_styles.h"
#include "memtable/mem_data.h"
#include "platform/core/resource_strings.h"
#include "platform/db/data_source.h"
#include "platform/ui/grid/view/banded_table_view.h"
#include "platform/ui/grid/widget/grid.h"
#include "platform/ui/grid/widget/grid_popup_menu.h"

namespace kord {

enum class TSheetColumnKind : uint8_t {
    Text,     // a name or a caption
    Number,   // a whole number (candidates, a place)
    Percent,  // a share, ",0.00"
    Score,    // a mean score, ",0.00"
    Key,      // a hidden whole number the window keeps per row
};

// The sheet's bands: the row's name and place, the candidates, the percentages, the measures.
enum class TSheetBand : uint8_t { Row, Total, Bands, Measures };

struct TSheetColumn {
    std::string field;
    const TcxResourceString* caption = nullptr;  // none: the caption text below
    TSheetColumnKind kind = TSheetColumnKind::Text;
    TSheetBand band = TSheetBand::Row;
    int width = 60;
    const TcxResourceString* hint = nullptr;
    std::string captionText = {};  // Windows-1251, for columns without a key
};

// The candidates column and the ten band columns, as the subject grids caption them.
std::vector<TSheetColumn> CandidateAndBandColumns();

class TResultSheet {
public:
    // `rowBandCaption` (Windows-1251) heads the band of the rows' names.
    TResultSheet(QWidget* parent, const std::string& name, const std::string& rowBandCaption,
                 std::vector<TSheetColumn> columns, const TGridStyles& styles);
    ~TResultSheet();
    TResultSheet(const TResultSheet&) = delete;
    TResultSheet& operator=(const TResultSheet&) = delete;

    TcxGrid& Grid() const { return *grid_; }
    TcxGridDBBandedTableView& View() const { return *view_; }
    TdxMemData& Table() { return table_; }
    TcxGridPopupMenu& PopupMenu() { return popupMenu_; }

    // Replaces the rows: one value per column, in the columns' order.
    void SetRows(const std::vector<std::vector<Variant>>& rows);
    // The value of a column in the focused row; none without one.
    Variant FocusedValue(const std::string& field) const;

private:
    TdxMemData table_;
    TDataSource source_;
    std::vector<TSheetColumn> columns_;
    TcxGrid* grid_;  // a child of the parent
    TcxGridDBBandedTableView* view_ = nullptr;
    TcxGridPopupMenu popupMenu_;
};

}  // namespace kord
