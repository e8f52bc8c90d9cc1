/*
 * Turns the data controller's rows and the column settings into what the grid shows: a layout,
 * texts, view parameters and responses to commands. Changes do not lay anything out at once; they
 * mark the layout stale through InvalidateLayout and notify the grid, and the next ViewInfo call
 * does the work. Scrolling, best fit and MakeRecordVisible therefore go through ViewInfo before
 * they read sizes. Sorting, grouping, expanding and focus go to the data controller, whose two
 * callbacks, set in the constructor, bring the result back to the view. Incremental search keeps
 * its typed text and its row as a pair that is cleared together.
 */
#include "platform/ui/grid/view/table_view.h"

#include <algorithm>

#include "platform/core/code_page.h"
#include "platform/core/text_compare.h"
#include "platform/ui/accessible/accessible_factory.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/view/best_fit.h"
#include "platform/ui/grid/view/view_info.h"
#include "platform/ui/grid/widget/grid.h"

namespace kord {

// Both callbacks capture this, which holds because the controller is a member and views cannot be
// copied or moved.
TcxGridTableView::TcxGridTableView(TcxGrid& grid) : TcxCustomGridView(grid) {
    dataController_.OnDataChanged = [this] {
        // No layout object exists until ViewInfo is first called, and data may change before that.
        if (viewInfo_) viewInfo_->ForgetRowHeights();
        // Row indexes may mean other records after a change of data, so a search tied to an old
        // row index is dropped.
        incSearchText_.clear();
        incSearchRow_ = -1;
        InvalidateLayout();
        if (OnFocusedRecordChanged) OnFocusedRecordChanged();
    };
    dataController_.OnFocusedRowChanged = [this] {
        const int focused = dataController_.FocusedRowIndex();
        // A negative index means no row has the focus, so there is nothing to scroll to.
        if (focused >= 0) MakeRecordVisible(focused);
        InvalidateLayout();
        if (OnFocusedRecordChanged) OnFocusedRecordChanged();
    };
}

// Defined here, where view_info.h is included: the header only forward-declares
// TcxGridTableViewInfo, and the unique_ptr needs the complete type to delete it.
TcxGridTableView::~TcxGridTableView() = default;

// --- columns ----------------------------------------------------------------------------------

std::unique_ptr<TcxGridColumn> TcxGridTableView::NewColumn(int index) {
    return std::make_unique<TcxGridColumn>(*this, index);
}

// NewColumn is virtual, so a derived view decides the class of the column. The controller item
// starts with an empty field name and receives a pointer to the column's current editor
// properties.
TcxGridColumn& TcxGridTableView::CreateColumn() {
    const int index = static_cast<int>(columns_.size());
    columns_.push_back(NewColumn(index));
    TcxGridColumn& column = *columns_.back();
    // Columns and items are created together and never removed, so a column's index is its item.
    dataController_.AddItem({}, &column.Properties());
    InvalidateLayout();
    return column;
}

TcxGridColumn* TcxGridTableView::FindColumnByName(std::string_view name) const {
    for (const auto& column : columns_) {
        if (column->Name() == name) return column.get();
    }
    return nullptr;
}

// When several columns are bound to the same field, the one declared first is returned.
TcxGridColumn* TcxGridTableView::FindColumnByFieldName(std::string_view fieldName) const {
    for (const auto& column : columns_) {
        if (SameAnsiText(column->FieldName(), fieldName)) return column.get();
    }
    return nullptr;
}

// The sort in VisibleColumns uses this as its comparison, so an override must be a strict weak
// ordering: a column may not come before itself.
bool TcxGridTableView::ColumnBefore(const TcxGridColumn& a, const TcxGridColumn& b) const {
    return a.Index() < b.Index();
}

std::vector<TcxGridColumn*> TcxGridTableView::VisibleColumns() const {
    std::vector<TcxGridColumn*> visible;
    for (const auto& column : columns_) {
        if (column->Visible()) visible.push_back(column.get());
    }
    // Being stable, the sort leaves columns that ColumnBefore does not tell apart in their
    // declared order.
    std::stable_sort(
        visible.begin(), visible.end(),
        [this](const TcxGridColumn* a, const TcxGridColumn* b) { return ColumnBefore(*a, *b); });
    return visible;
}

// --- layout -----------------------------------------------------------------------------------

std::unique_ptr<TcxGridTableViewInfo> TcxGridTableView::NewViewInfo() const {
    return std::make_unique<TcxGridTableViewInfo>(*this);
}

// Cheap enough to call several times in a row, since it computes no layout itself; one later
// ViewInfo call covers them all.
void TcxGridTableView::InvalidateLayout() {
    layoutValid_ = false;
    Control().ViewChanged(*this);
}

void TcxGridTableView::LayoutChanged() {
    InvalidateLayout();
}

// Const for its callers, yet it refreshes the mutable layout members. The returned object is
// reused by later layouts, so sizes read from a held reference change once the view is laid out
// again.
const TcxGridTableViewInfo& TcxGridTableView::ViewInfo() const {
    // Created on first use and not in the constructor, where a virtual call would not reach a
    // derived view's NewViewInfo.
    if (!viewInfo_) viewInfo_ = NewViewInfo();
    if (layoutValid_) return *viewInfo_;
    // Scroll bars take room only when the rows or the bands do not fit. The vertical bar is there
    // exactly when the rows do not fit without it, whatever the last layout needed, so the same
    // rows in the same window always get the same column widths (an export takes them). Columns
    // narrowed by the bar never make a row shorter, so rows that do not fit without the bar do
    // not fit with it either. The last layout's bar is the first guess: a view whose rows could
    // not fit even at their lowest height is then laid out once.
    const TcxGrid& grid = Control();
    const int extent = grid.ScrollBarExtent();
    int height = grid.height();
    // Captures height by reference, so the pass made after the horizontal bar's extent is
    // subtracted sees the smaller height.
    const auto layOut = [&](bool verticalBar) {
        verticalBar_ = verticalBar;
        viewInfo_->Calculate(grid.width() - (verticalBar ? extent : 0), height, topRecordIndex_,
                             leftPos_);
    };
    // Compares the least height the rows could need with the whole grid height, headers included,
    // so a true result is certain while a false one proves nothing. With a lowest row of 20 and a
    // height of 400, 21 records need at least 420 and cannot fit; 20 records need 400 and leave
    // the question open. The 64-bit product keeps large record counts from overflowing.
    const auto rowsCannotFit = [&] {
        const int lowestRow =
            std::min(viewInfo_->DefaultDataRowHeight(), viewInfo_->GroupRowHeight());
        return static_cast<int64_t>(RecordCount()) * lowestRow > height;
    };
    bool settled = false;
    // The layout with the bar has to run first, because rowsCannotFit reads row heights from the
    // view info. If it does not confirm the bar, the passes below decide afresh.
    if (verticalBar_) {
        layOut(true);
        settled = rowsCannotFit();
    }
    if (!settled) {
        layOut(false);
        if (!viewInfo_->AllRowsVisible()) layOut(true);
    }
    // Checked last because the vertical bar narrows the room for columns and can itself make them
    // overflow.
    if (viewInfo_->ScrollableWidth() > viewInfo_->VisibleScrollWidth()) {
        height -= extent;
        layOut(verticalBar_);
    }
    layoutValid_ = true;
    return *viewInfo_;
}

// The index is clamped to the last useful top row, and to 0 when there are no rows. An unchanged
// position returns early, so repeated scrolling at either end does not invalidate the layout.
void TcxGridTableView::SetTopRecordIndex(int index) {
    const int last = ViewInfo().LastTopRecordIndex();
    index = std::clamp(index, 0, std::max(0, last));
    if (index == topRecordIndex_) return;
    topRecordIndex_ = index;
    InvalidateLayout();
}

// When the scrolling part fits, the upper limit becomes 0 and the view goes back to the left edge.
void TcxGridTableView::SetLeftPos(int pixels) {
    const TcxGridTableViewInfo& info = ViewInfo();
    pixels = std::clamp(pixels, 0, std::max(0, info.ScrollableWidth() - info.VisibleScrollWidth()));
    if (pixels == leftPos_) return;
    leftPos_ = pixels;
    InvalidateLayout();
}

// Scrolls as little as needed: a row above the window becomes the top row, a row below becomes the
// last one, and a fully visible row moves nothing.
void TcxGridTableView::MakeRecordVisible(int index) {
    if (index < 0 || index >= RecordCount()) return;
    const TcxGridTableViewInfo& info = ViewInfo();
    if (index >= topRecordIndex_ && index < topRecordIndex_ + info.FullyVisibleRowCount()) return;
    if (index < topRecordIndex_) {
        SetTopRecordIndex(index);
        return;
    }
    // The row goes to the bottom of the data area.
    const int room = info.DataBounds().Height();
    // Walks up from the row while whole blocks still fit. With room 100, blocks of 30 and index
    // 10, used grows 30, 60, 90 and stops before 120, so top is 8. A block taller than the room
    // becomes the top row itself.
    int top = index;
    int used = info.BlockHeight(index);
    while (top > 0 && used + info.BlockHeight(top - 1) <= room) {
        --top;
        used += info.BlockHeight(top);
    }
    SetTopRecordIndex(top);
}

// --- records ----------------------------------------------------------------------------------

TcxGridRecord TcxGridTableView::Records(int index) const {
    const TcxDataRowInfo& row = dataController_.Rows(index);
    TcxGridRecord record;
    record.Index = index;
    record.Kind = row.Kind;
    record.Level = row.Level;
    record.RecordIndex = row.RecordIndex;
    record.GroupIndex = row.GroupIndex;
    record.ParentIndex = row.ParentRowIndex;
    record.Expanded = dataController_.IsRowExpanded(index);
    record.Focused = index == dataController_.FocusedRowIndex();
    record.Selected = record.Focused;
    return record;
}

TcxGridRecord TcxGridTableView::FocusedRecord() const {
    const int focused = dataController_.FocusedRowIndex();
    return focused >= 0 ? Records(focused) : TcxGridRecord{};
}

// Moving the focus this way ends an incremental search. The search itself sets the focus on the
// controller directly, which keeps its typed text.
void TcxGridTableView::SetFocusedRecordIndex(int index) {
    CancelIncSearch();
    dataController_.SetFocusedRowIndex(index);
    NotifyAccessibleFocus(Control());
}

void TcxGridTableView::ExpandRecord(int index, bool recursive) {
    dataController_.ChangeRowExpanding(index, true, recursive);
}

void TcxGridTableView::CollapseRecord(int index, bool recursive) {
    dataController_.ChangeRowExpanding(index, false, recursive);
}

// Looks up by RecordIndex, the controller's record, not by Index, the row's place in the view; the
// two differ once rows are sorted, filtered or grouped.
const Variant& TcxGridTableView::Value(const TcxGridRecord& record,
                                       const TcxGridColumn& column) const {
    return dataController_.Value(record.RecordIndex, column.Index());
}

std::string TcxGridTableView::DisplayText(const TcxGridRecord& record,
                                          const TcxGridColumn& column) const {
    // The event receives the formatted text and may edit it in place. Group captions and
    // incremental search use this method too, so they see the replaced text.
    std::string text = dataController_.DisplayText(record.RecordIndex, column.Index());
    if (column.OnGetDisplayText) column.OnGetDisplayText(column, record, text);
    return text;
}

TcxGridColumn* TcxGridTableView::GroupingColumn(const TcxGridRecord& record) const {
    if (!record.IsGroup()) return nullptr;
    // The group's item index serves directly as a column index, which relies on CreateColumn
    // keeping both in step.
    return &Columns(dataController_.Groups(record.GroupIndex).ItemIndex);
}

// A column captioned "City" with the value text "Oslo" gives "City : Oslo"; without a caption the
// result is just "Oslo". A data row gives an empty text.
std::string TcxGridTableView::GroupRowCaptionText(const TcxGridRecord& record) const {
    const TcxGridColumn* column = GroupingColumn(record);
    if (column == nullptr) return {};
    const std::string& caption = column->Caption();
    return (caption.empty() ? std::string() : caption + " : ") + DisplayText(record, *column);
}

std::string TcxGridTableView::GroupRowText(const TcxGridRecord& record) const {
    std::string text = GroupRowCaptionText(record);
    const std::string summary = dataController_.GroupSummaryText(record.GroupIndex);
    return summary.empty() ? text : text + " " + summary;
}

// --- view parameters --------------------------------------------------------------------------

TcxViewParams TcxGridTableView::Resolve(std::initializer_list<const TcxStyle*> styles, TColor color,
                                        TColor textColor) const {
    TcxViewParams params;
    TcxStyleValues missing = kAllStyleValues;
    for (const TcxStyle* style : styles) TcxStyle::Merge(style, params, missing);
    if (missing.Contains(TcxStyleValue::svColor)) params.Color = color;
    if (missing.Contains(TcxStyleValue::svTextColor)) params.TextColor = textColor;
    if (missing.Contains(TcxStyleValue::svFont)) params.Font = Control().GridFont();
    return params;
}

TcxViewParams TcxGridTableView::BackgroundParams() const {
    return Resolve({styles_.Background}, clWindow, clGrayText);
}

TcxViewParams TcxGridTableView::ContentParams(const TcxGridRecord& record,
                                              const TcxGridColumn* column) const {
    TcxStyle* own = nullptr;
    if (column != nullptr) {
        own = column->Styles().Content;
        // The event gets the style pointer by reference, preset to the column's own style, so it
        // may keep, replace or clear it.
        if (column->Styles().OnGetContentStyle)
            column->Styles().OnGetContentStyle(column, record, own);
    }
    // Parity follows the row's place in the view, group rows counted, and the first row (index 0)
    // is even.
    const bool odd = record.Index >= 0 && record.Index % 2 == 1;
    TcxStyle* rows = odd ? styles_.ContentOdd : styles_.ContentEven;
    // The fallback is for the whole style: once ContentOdd or ContentEven is set, Content is not
    // consulted for attributes they leave unset, and those take the grid's defaults.
    if (rows == nullptr) rows = styles_.Content;
    if (styles_.OnGetContentStyle) styles_.OnGetContentStyle(column, record, rows);
    // The column's style comes first and so wins over the row style.
    return Resolve({own, rows}, clWindow, clWindowText);
}

// Lays the selection over the normal content parameters. Colours are replaced even when the
// selection style leaves them unset, by system colours that depend on keyboard focus, while the
// font stays the cell's own unless the style sets one.
TcxViewParams TcxGridTableView::PaintContentParams(const TcxGridRecord& record,
                                                   const TcxGridColumn* column,
                                                   bool gridFocused) const {
    if (!record.Focused) return ContentParams(record, column);
    const TcxStyle* selection = gridFocused ? styles_.Selection : styles_.Inactive;
    TcxViewParams params = ContentParams(record, column);
    TcxStyleValues missing = kAllStyleValues;
    TcxViewParams selected;
    TcxStyle::Merge(selection, selected, missing);
    params.Color = !missing.Contains(TcxStyleValue::svColor) ? selected.Color
                   : gridFocused                             ? clHighlight
                                                             : clBtnFace;
    params.TextColor = !missing.Contains(TcxStyleValue::svTextColor) ? selected.TextColor
                       : gridFocused                                 ? clHighlightText
                                                                     : clBtnText;
    if (!missing.Contains(TcxStyleValue::svFont)) params.Font = selected.Font;
    return params;
}

TcxViewParams TcxGridTableView::HeaderParams(const TcxGridColumn& column) const {
    return Resolve({column.Styles().Header, styles_.Header}, clBtnFace, clBtnText);
}

TcxViewParams TcxGridTableView::GroupParams(const TcxGridRecord&, int) const {
    return Resolve({styles_.Group}, clBtnFace, clBtnText);
}

TcxViewParams TcxGridTableView::GroupSummaryParams(const TcxGridRecord&,
                                                   const TcxDataSummaryItem&) const {
    return Resolve({styles_.GroupSummary, styles_.Group}, clBtnFace, clBtnText);
}

TcxViewParams TcxGridTableView::FooterParams() const {
    return Resolve({styles_.Footer}, clBtnFace, clBtnText);
}

TcxViewParams TcxGridTableView::FooterCellParams(const TcxGridColumn* column) const {
    return Resolve({column != nullptr ? column->Styles().Footer : nullptr, styles_.Footer},
                   clBtnFace, clBtnText);
}

// Attributes the style leaves unset come from the cell beneath, not from the grid's defaults as in
// Resolve, so the marked text blends with its row.
TcxViewParams TcxGridTableView::IncSearchParams(const TcxViewParams& underlying) const {
    if (styles_.IncSearch == nullptr) return {clHighlight, clHighlightText, underlying.Font};
    TcxViewParams params;
    TcxStyleValues missing = kAllStyleValues;
    TcxStyle::Merge(styles_.IncSearch, params, missing);
    if (missing.Contains(TcxStyleValue::svColor)) params.Color = underlying.Color;
    if (missing.Contains(TcxStyleValue::svTextColor)) params.TextColor = underlying.TextColor;
    if (missing.Contains(TcxStyleValue::svFont)) params.Font = underlying.Font;
    return params;
}

TColor TcxGridTableView::EffectiveGridLineColor() const {
    return optionsView_.GridLineColor == clDefault ? clBtnShadow : optionsView_.GridLineColor;
}

// --- commands ---------------------------------------------------------------------------------

void TcxGridTableView::HeaderClicked(TcxGridColumn& column, bool additive) {
    if (!column.Options().Sorting) return;
    // Worked out before ClearSorting, because it depends on the column's present order. An
    // unsorted or descending column becomes ascending, an ascending one descending.
    const TcxDataSortOrder order = column.SortOrder() == TcxDataSortOrder::soAscending
                                       ? TcxDataSortOrder::soDescending
                                       : TcxDataSortOrder::soAscending;
    dataController_.BeginUpdate();
    // Clicking a grouped column only flips its order; the other sort keys are left alone.
    if (!additive && column.GroupIndex() < 0) dataController_.ClearSorting(true);
    dataController_.ChangeSorting(column.Index(), order);
    dataController_.EndUpdate();
}

void TcxGridTableView::GroupByColumn(TcxGridColumn& column, int groupIndex) {
    // A negative index takes the column out of the grouping, and that stays possible when the
    // Grouping option is off.
    if (groupIndex >= 0 && !column.Options().Grouping) return;
    dataController_.ChangeGroupIndex(column.Index(), groupIndex);
}

void TcxGridTableView::RestoreColumn(TcxGridColumn& column, const TcxGridColumn*) {
    column.SetVisible(true);
}

void TcxGridTableView::ApplyBestFit(TcxGridColumn* column) {
    std::vector<TcxGridColumn*> fitted;
    for (TcxGridColumn* candidate :
         column != nullptr ? std::vector<TcxGridColumn*>{column} : VisibleColumns()) {
        if (candidate->Options().HorzSizing && candidate->Visible()) fitted.push_back(candidate);
    }
    if (fitted.empty()) return;
    // Automatic width keeps the view's width: for one column the others that may change give or
    // take what it needs, in their proportions, so that it shows at its best width.
    if (optionsView_.ColumnAutoWidth && column != nullptr) {
        // CurrentWidth is only as fresh as the last layout, so a stale layout is brought up to
        // date before the widths are added up.
        ViewInfo();  // the current widths
        const int width = BestFitWidth(*this, *column);
        int room = 0;
        std::vector<TcxGridColumn*> others;
        for (TcxGridColumn* other : VisibleColumns()) {
            if (!other->Options().HorzSizing) continue;
            room += other->CurrentWidth();
            if (other != column) others.push_back(other);
        }
        const int othersNow = room - column->CurrentWidth();
        // With current widths 100, 200 and 100 and a best width of 160 for the first, room is 400
        // and othersNow 300. The others share 240 and become 160 and 80, so the total stays 400.
        // The checks avoid a division by zero and shares of nothing; MinWidth is the floor for
        // each share.
        if (!others.empty() && othersNow > 0 && room > width) {
            for (TcxGridColumn* other : others)
                other->SetWidth(std::max(other->MinWidth(),
                                         other->CurrentWidth() * (room - width) / othersNow));
        }
        column->SetWidth(width);
        return;
    }
    // Measuring finishes before the first width is set, so no measurement runs against a partly
    // resized view.
    std::vector<int> widths;
    for (TcxGridColumn* one : fitted) widths.push_back(BestFitWidth(*this, *one));
    for (size_t i = 0; i < fitted.size(); ++i) fitted[i]->SetWidth(widths[i]);
}

bool TcxGridTableView::IncSearchFrom(int row, const std::string& text) {
    const TcxGridColumn* column = optionsBehavior_.IncSearchItem;
    const int count = RecordCount();
    if (column == nullptr || count == 0) return false;
    for (int step = 0; step < count; ++step) {
        // Wraps round the end and tries every row once, starting with the given one: with 5 rows
        // and row 3 the order is 3, 4, 0, 1, 2. The starting row must not be negative.
        const int index = (row + step) % count;
        const TcxGridRecord record = Records(index);
        if (!record.IsData()) continue;
        const std::string shown = DisplayText(record, *column);
        // The length test comes first, so a shorter text can never match; sizes count bytes, which
        // are characters in a single-byte code page.
        if (shown.size() >= text.size() &&
            CompareAnsiText(shown.substr(0, text.size()), text, true) == 0) {
            incSearchRow_ = index;
            dataController_.SetFocusedRowIndex(index);
            MakeRecordVisible(index);
            InvalidateLayout();
            return true;
        }
    }
    return false;
}

bool TcxGridTableView::IncSearchAppend(const std::string& ansiText) {
    if (!optionsBehavior_.IncSearch || ansiText.empty()) return false;
    const std::string wanted = incSearchText_ + ansiText;
    // Continues from the row already found, so a longer text stays there as long as it still
    // matches. A new search starts at the focused row, or at row 0 when there is none.
    const int from =
        incSearchRow_ >= 0 ? incSearchRow_ : std::max(0, dataController_.FocusedRowIndex());
    // The new text is kept only after a match. If "ab" is found and "x" is typed with no row for
    // "abx", the search stays at "ab" on its row.
    if (!IncSearchFrom(from, wanted)) return false;
    incSearchText_ = wanted;
    InvalidateLayout();
    return true;
}

bool TcxGridTableView::IncSearchBackspace() {
    if (incSearchText_.empty()) return false;
    // Removes one byte, which is one character in the ANSI text.
    incSearchText_.pop_back();
    if (incSearchText_.empty())
        CancelIncSearch();
    else
        IncSearchFrom(incSearchRow_, incSearchText_);
    InvalidateLayout();
    return true;
}

void TcxGridTableView::CancelIncSearch() {
    // SetFocusedRecordIndex calls this on each focus move, so the early return spares a needless
    // layout when no search is active.
    if (incSearchText_.empty() && incSearchRow_ < 0) return;
    incSearchText_.clear();
    incSearchRow_ = -1;
    InvalidateLayout();
}

}  // namespace kord
