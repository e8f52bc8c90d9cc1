// The grid's table views: the view settings and styles, the records it shows (data rows and group
// rows, in view order), their texts and the view parameters of every part, and the layout that
// the grid paints and the export reads. A banded view adds bands (banded_table_view.h).
//
// Views are read-only and select whole rows. Columns and bands stay where they are declared: the
// user sorts, filters, groups, sizes, hides and shows columns, but does not move them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/system_colors.h"
#include "platform/ui/common/line_count_cache.h"
#include "platform/ui/common/styles.h"
#include "platform/ui/grid/model/data_controller.h"
#include "platform/ui/grid/view/grid_column.h"

namespace kord {

class TcxGrid;
class TcxGridLevel;
class TcxGridTableViewInfo;

enum class TcxGridViewKind : uint8_t { Table, BandedTable };

enum class TcxGridLines : uint8_t { glBoth, glNone, glVertical, glHorizontal };
enum class TcxGridGroupFootersMode : uint8_t {
    gfInvisible,
    gfVisibleWhenExpanded,
    gfAlwaysVisible,
};
enum class TcxGridGroupSummaryLayout : uint8_t {
    gslStandard,
    gslAlignWithColumns,
    gslAlignWithColumnsAndDistribute,
};
enum class TcxGridFilterBoxVisible : uint8_t { fvNever, fvNonEmpty, fvAlways };

struct TcxGridTableOptionsView {
    bool Header = true;
    bool BandHeaders = true;  // banded views
    TcxGridLines GridLines = TcxGridLines::glBoth;
    TColor GridLineColor = clDefault;  // clDefault draws them in the button-shadow colour
    bool Footer = false;
    TcxGridGroupFootersMode GroupFooters = TcxGridGroupFootersMode::gfInvisible;
    bool FooterMultiSummaries = false;
    bool GroupFooterMultiSummaries = false;
    TcxGridGroupSummaryLayout GroupSummaryLayout = TcxGridGroupSummaryLayout::gslStandard;
    bool GroupByBox = true;
    // Columns scale to fill the view's width in the proportions of their widths.
    bool ColumnAutoWidth = false;
    // Cells grow with their wrapped texts, up to CellTextMaxLineCount lines (0: no limit).
    bool CellAutoHeight = false;
    int CellTextMaxLineCount = 0;
    // Column and band headers grow with their wrapped captions.
    bool HeaderAutoHeight = false;
    int FixedBandSeparatorWidth = 2;
    TcxGridFilterBoxVisible FilterBox = TcxGridFilterBoxVisible::fvNonEmpty;
};

struct TcxGridTableOptionsBehavior {
    // Typing finds the first row whose text in IncSearchItem begins with what was typed.
    bool IncSearch = false;
    TcxGridColumn* IncSearchItem = nullptr;
    // A cell whose text is cut shows it whole as a hint.
    bool CellHints = false;
};

struct TcxGridTableViewStyles {
    TcxStyle* Background = nullptr;
    TcxStyle* Content = nullptr;
    TcxStyle* ContentEven = nullptr;
    TcxStyle* ContentOdd = nullptr;
    TcxStyle* Selection = nullptr;  // the focused row while the grid has the keyboard focus
    TcxStyle* Inactive = nullptr;   // the focused row otherwise
    TcxStyle* IncSearch = nullptr;
    TcxStyle* Header = nullptr;
    TcxStyle* BandHeader = nullptr;
    TcxStyle* Footer = nullptr;
    TcxStyle* Group = nullptr;
    TcxStyle* GroupSummary = nullptr;
    TcxGridGetContentStyleEvent OnGetContentStyle;
};

// One record of the view — a row, in view order — as the view shows it.
struct TcxGridRecord {
    int Index = -1;
    TcxDataRowKind Kind = TcxDataRowKind::rkData;
    int Level = 0;
    int RecordIndex = -1;  // the data controller's record (a group row: its first record)
    int GroupIndex = -1;   // group rows
    int ParentIndex = -1;  // the group row it belongs to
    bool Expanded = false;
    bool Focused = false;
    bool Selected = false;  // rows are selected one at a time: the focused row
    bool IsData() const { return Kind == TcxDataRowKind::rkData; }
    bool IsGroup() const { return Kind == TcxDataRowKind::rkGroup; }
};

class TcxCustomGridView {
public:
    explicit TcxCustomGridView(TcxGrid& grid) : grid_(grid) {}
    virtual ~TcxCustomGridView() = default;
    TcxCustomGridView(const TcxCustomGridView&) = delete;
    TcxCustomGridView& operator=(const TcxCustomGridView&) = delete;

    virtual TcxGridViewKind Kind() const = 0;
    TcxGrid& Control() const { return grid_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    TcxGrid& grid_;
    std::string name_;
};

class TcxGridTableView : public TcxCustomGridView {
public:
    explicit TcxGridTableView(TcxGrid& grid);
    ~TcxGridTableView() override;
    TcxGridViewKind Kind() const override { return TcxGridViewKind::Table; }

    TcxGridDBDataController& DataController() { return dataController_; }
    const TcxGridDBDataController& DataController() const { return dataController_; }

    // --- columns --------------------------------------------------------------------------
    TcxGridColumn& CreateColumn();
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TcxGridColumn& Columns(int index) const { return *columns_.at(static_cast<size_t>(index)); }
    TcxGridColumn* FindColumnByName(std::string_view name) const;
    TcxGridColumn* FindColumnByFieldName(std::string_view fieldName) const;
    // Visible columns in display order.
    std::vector<TcxGridColumn*> VisibleColumns() const;
    // Told whenever a column is shown or hidden (the field chooser follows the view with it).
    std::function<void()> OnColumnVisibilityChanged;

    // --- settings -------------------------------------------------------------------------
    TcxGridTableOptionsView& OptionsView() { return optionsView_; }
    const TcxGridTableOptionsView& OptionsView() const { return optionsView_; }
    TcxGridTableOptionsBehavior& OptionsBehavior() { return optionsBehavior_; }
    const TcxGridTableOptionsBehavior& OptionsBehavior() const { return optionsBehavior_; }
    TcxGridTableViewStyles& Styles() { return styles_; }
    const TcxGridTableViewStyles& Styles() const { return styles_; }
    // Settings are plain fields: after changing them, tell the view to lay itself out again.
    void LayoutChanged();

    // --- records --------------------------------------------------------------------------
    int RecordCount() const { return dataController_.RowCount(); }
    TcxGridRecord Records(int index) const;
    TcxGridRecord FocusedRecord() const;  // Index -1 when there is none
    int SelectedRecordCount() const { return FocusedRecord().Index >= 0 ? 1 : 0; }
    void SetFocusedRecordIndex(int index);
    // Told when the focus may have moved to another record: the focused row changed, or the rows
    // changed as a whole (another data source, a new filter), which moves the focus with them.
    std::function<void()> OnFocusedRecordChanged;
    // One level, or with all levels below.
    void ExpandRecord(int index, bool recursive = false);
    void CollapseRecord(int index, bool recursive = false);
    bool IsLastRecordOfView(int index) const { return index == RecordCount() - 1; }

    // The value and the shown text of a data row's cell (with the column's display-text event).
    const Variant& Value(const TcxGridRecord& record, const TcxGridColumn& column) const;
    std::string DisplayText(const TcxGridRecord& record, const TcxGridColumn& column) const;
    // A group row: the grouping column's caption, " : " (when there is a caption) and the group
    // value's text; GroupRowText adds " " and the group's summary text when it has one. The
    // grouping column's display-text event may replace the value's text. Windows-1251.
    std::string GroupRowCaptionText(const TcxGridRecord& record) const;
    std::string GroupRowText(const TcxGridRecord& record) const;
    TcxGridColumn* GroupingColumn(const TcxGridRecord& record) const;

    // --- view parameters (what each part is painted and exported in) ----------------------
    // The grid's own defaults fill what the styles leave unset; the selection styles take part
    // only in PaintContentParams.
    TcxViewParams BackgroundParams() const;
    TcxViewParams ContentParams(const TcxGridRecord& record, const TcxGridColumn* column) const;
    TcxViewParams PaintContentParams(const TcxGridRecord& record, const TcxGridColumn* column,
                                     bool gridFocused) const;
    TcxViewParams HeaderParams(const TcxGridColumn& column) const;
    TcxViewParams GroupParams(const TcxGridRecord& record, int level) const;
    TcxViewParams GroupSummaryParams(const TcxGridRecord& record,
                                     const TcxDataSummaryItem& item) const;
    TcxViewParams FooterParams() const;
    TcxViewParams FooterCellParams(const TcxGridColumn* column) const;
    TcxViewParams IncSearchParams(const TcxViewParams& underlying) const;
    TColor EffectiveGridLineColor() const;  // GridLineColor, or the button shadow for clDefault
    // The frame of footer cells, in every look.
    TColor FooterCellBorderColor() const { return clBtnShadow; }

    // --- layout ---------------------------------------------------------------------------
    // The on-screen layout for the grid's current size; laid out again when stale.
    const TcxGridTableViewInfo& ViewInfo() const;
    // The lines of the cells' texts, measured once per font, width and text (line_count_cache.h);
    // views that show the same rows in the same fonts (a window's subject pages) may share them.
    TcxLineCountCache& LineCounts() const { return *lineCounts_; }
    void ShareLineCounts(std::shared_ptr<TcxLineCountCache> lineCounts) {
        lineCounts_ = std::move(lineCounts);
    }
    // First row on screen and the horizontal scroll position of the scrolling part.
    int TopRecordIndex() const { return topRecordIndex_; }
    void SetTopRecordIndex(int index);
    int LeftPos() const { return leftPos_; }
    void SetLeftPos(int pixels);
    void MakeRecordVisible(int index);

    // --- user commands (headers, menus, keys) ---------------------------------------------
    // A header click: sorts by the column alone, or adds it to the sort keys with `additive`;
    // sorted columns switch between ascending and descending.
    void HeaderClicked(TcxGridColumn& column, bool additive);
    void GroupByColumn(TcxGridColumn& column, int groupIndex);
    // Shows a removed column again: in front of `before` (none: where it stood before it was
    // removed). A plain table view keeps columns in their declared order and only shows it.
    virtual void RestoreColumn(TcxGridColumn& column, const TcxGridColumn* before);
    // Widens or narrows a column (none: every visible column) to its caption and the widest text
    // of its cells in the records the filter admits (best_fit.h). Columns whose width cannot
    // change keep it.
    void ApplyBestFit(TcxGridColumn* column);
    // The text typed so far, and its row; typing goes to the first row from the focused one
    // whose text in IncSearchItem begins with it.
    const std::string& IncSearchText() const { return incSearchText_; }
    bool IncSearchAppend(const std::string& ansiText);
    bool IncSearchBackspace();
    void CancelIncSearch();
    int IncSearchRecordIndex() const { return incSearchText_.empty() ? -1 : incSearchRow_; }

protected:
    virtual std::unique_ptr<TcxGridColumn> NewColumn(int index);
    virtual std::unique_ptr<TcxGridTableViewInfo> NewViewInfo() const;
    // Column display order among the visible columns.
    virtual bool ColumnBefore(const TcxGridColumn& a, const TcxGridColumn& b) const;
    void InvalidateLayout();
    // The styles in turn, then the given colours and the grid's font for what they leave unset.
    TcxViewParams Resolve(std::initializer_list<const TcxStyle*> styles, TColor color,
                          TColor textColor) const;

private:
    friend class TcxGridColumn;
    bool IncSearchFrom(int row, const std::string& text);

    TcxGridDBDataController dataController_;
    std::vector<std::unique_ptr<TcxGridColumn>> columns_;
    TcxGridTableOptionsView optionsView_;
    TcxGridTableOptionsBehavior optionsBehavior_;
    TcxGridTableViewStyles styles_;
    mutable std::unique_ptr<TcxGridTableViewInfo> viewInfo_;
    // Room for the texts of the largest grids.
    std::shared_ptr<TcxLineCountCache> lineCounts_ = std::make_shared<TcxLineCountCache>(32768);
    mutable bool layoutValid_ = false;
    mutable bool verticalBar_ = false;
    int topRecordIndex_ = 0;
    int leftPos_ = 0;
    std::string incSearchText_;
    int incSearchRow_ = -1;
};

}  // namespace kord
