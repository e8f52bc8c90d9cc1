/*
 * Runs an export as a fixed sequence whose steps derived exporters override. Records are collected
 * first, the layout then feeds rectangle edges into XScale and YScale, and arranging the scales
 * turns those edges into sheet columns and rows. Writing comes after that, because cell positions
 * are looked up in the arranged scales. The provider in Target receives styles, sizes and cells
 * along the way and writes the file in Finish.
 */
#include "export/grid/custom_export.h"

#include "export/core/export_registry.h"
#include "export/grid/cell_style_rule.h"
#include "export/grid/cell_values.h"
#include "export/grid/grid_export_error.h"
#include "export/grid/grid_update_lock.h"
#include "platform/core/code_page.h"
#include "platform/core/texts/export_strings.h"

namespace kord {

namespace {

// Stream errors become the exporter's own error with the original nested inside; other exceptions
// pass through unchanged.
std::shared_ptr<IcxExportProvider> NewTarget(int formatCode, const std::string& fileName) {
    try {
        return TcxExport::NewProvider(formatCode, fileName);
    } catch (const EStreamError&) {
        // The cause (which folder is missing or closed) goes along for those who can name it.
        std::throw_with_nested(EcxGridExport(ResourceText(scxCantCreateExportOutputFile)));
    }
}

}  // namespace

TcxGridCustomExport::TcxGridCustomExport(const std::string& fileName, int formatCode,
                                         TcxGridTableView& view, TcxGrid& grid,
                                         const TcxGridTableViewInfo* layoutInfo)
    : SourceView(view),
      OwnerGrid(grid),
      Target(NewTarget(formatCode, fileName)),
      layoutInfo_(layoutInfo) {}

TcxGridCustomExport::~TcxGridCustomExport() = default;

void TcxGridCustomExport::DoExport() {
    // An exception from Export or AfterExport skips Finish. EndExport has already run when
    // AfterExport is called, so whatever it releases is gone by then.
    Export();
    AfterExport();
    Target->Finish();
}

void TcxGridCustomExport::Export() {
    BeginExport();
    // The guard calls EndExport on an exception as well as on a normal return. It is set up after
    // BeginExport, so a failure in there does not trigger it.
    struct EndGuard {
        TcxGridCustomExport& exporter;
        ~EndGuard() { exporter.EndExport(); }
    } endGuard{*this};
    CollectRecords();
    RegisterDefaultStyle();
    BuildLayout();
    XScale.Arrange();
    YScale.Arrange();
    // With no interval in one direction there is no cell to write, yet DoExport still finishes the
    // file.
    if (XScale.IntervalCount() > 0 && YScale.IntervalCount() > 0) {
        Target->SetSheetExtent(XScale.IntervalCount(), YScale.IntervalCount(), false);
        WriteCells();
    }
}

void TcxGridCustomExport::BeginExport() {
    // The boundary at 0 keeps the sheet's origin at the layout's origin, even when the first
    // rectangle starts further right or lower.
    XScale.AddBoundary(0);
    YScale.AddBoundary(0);
}

void TcxGridCustomExport::CollectRecords() {
    // An empty selection means the whole view. Otherwise the rows of an expanded group are
    // exported only if they are selected themselves.
    AllRecords = AllRecords || SourceView.SelectedRecordCount() == 0;
    std::vector<int> chosen;
    {
        GridUpdateLock lock(OwnerGrid);
        // The count is read on every pass: the rows that expanding a group inserts after it
        // are walked in turn, so every group on every level ends up expanded.
        for (int i = 0; i < SourceView.RecordCount(); ++i) {
            const TcxGridRecord record = SourceView.Records(i);
            if (!AllRecords && !record.Selected) continue;
            // Expanding inserts rows after i, so indexes already chosen stay right. With groups at
            // 0 and 1, expanding the first one with two rows moves the second to 3, where the loop
            // still reaches it.
            if (ExpandGroups && record.IsGroup() && !record.Expanded) SourceView.ExpandRecord(i);
            chosen.push_back(i);
        }
    }
    ChosenRecords.reserve(chosen.size());
    // Records are read again by index, because the copies taken in the loop date from before their
    // groups were expanded.
    for (int index : chosen) ChosenRecords.push_back(SourceView.Records(index));
}

void TcxGridCustomExport::RegisterDefaultStyle() {
    BaseStyle =
        BuildCellStyle(SourceView.BackgroundParams(), clDefault, {}, TAlignment::taLeftJustify);
    Target->SetBaseStyle(BaseStyle);
    BaseStyleIndex = Target->AddStyle(BaseStyle);
}

std::vector<int> TcxGridCustomExport::RowHeights() const {
    std::vector<int> heights(static_cast<size_t>(YScale.IntervalCount()));
    for (int row = 0; row < YScale.IntervalCount(); ++row) {
        const int height = YScale.IntervalSize(row);
        // Rows of the usual height keep the initial 0: with LineHeight 19, heights of 19, 38 and
        // 19 become 0, 38 and 0.
        if (height != LineHeight) heights[static_cast<size_t>(row)] = height;
    }
    return heights;
}

SheetPageSetup TcxGridCustomExport::PageSetup() const {
    SheetPageSetup setup;
    setup.landscape = true;
    setup.fitToPagesWide = 1;
    // The rows that end at the captions' bottom or above it.
    int lastTitleRow = -1;
    // Items(row + 1) is the bottom edge of the row. With edges 0, 20, 40, 60 and CaptionBottom 40,
    // rows 0 and 1 become titles; with CaptionBottom 0 none does.
    for (int row = 0; row < YScale.IntervalCount(); ++row)
        if (YScale.Items(row + 1) <= CaptionBottom) lastTitleRow = row;
    if (lastTitleRow >= 0) {
        setup.titleFirstRow = 0;
        setup.titleLastRow = lastTitleRow;
    }
    setup.footer = "&L&A&R" + AnsiToUtf8(cxGetResourceString(scxPrintedPageOf));
    return setup;
}

void TcxGridCustomExport::WriteCells() {
    for (int column = 0; column < XScale.IntervalCount(); ++column)
        Target->SizeColumn(column, XScale.IntervalSize(column));
    const std::vector<int> heights = RowHeights();
    for (size_t row = 0; row < heights.size(); ++row)
        if (heights[row] > 0) Target->SizeRow(static_cast<int>(row), heights[row]);
    Target->SetPageSetup(PageSetup());
    // Every cell gets the base style first, so gaps between items look like the view's background.
    // Overrides must call this before writing their items, or it would replace their styles.
    for (int row = 0; row < YScale.IntervalCount(); ++row)
        for (int column = 0; column < XScale.IntervalCount(); ++column)
            Target->ApplyStyleIndex(column, row, BaseStyleIndex);
}

void TcxGridCustomExport::GetCellValue(const TcxGridRecord& record, const TcxGridColumn& column,
                                       Variant& value,
                                       const TcxCustomEditProperties*& properties) const {
    // The caller receives a pointer to the column's own properties and must not free it.
    properties = &column.Properties();
    if (IsNativeFormatEditor(*properties, column)) {
        value = NativeCellValue(SourceView.Value(record, column), column, *properties);
        return;
    }
    // Every editor of the grid shows the text the view gives a cell: the field's text, the
    // list text of a lookup key or the formatted number, then the column's display-text event.
    value = Variant(SourceView.DisplayText(record, column));
}

bool TcxGridCustomExport::IsNativeFormatEditor(const TcxCustomEditProperties& properties,
                                               const TcxGridColumn&) const {
    return RawValues && IsNativeValueEditor(properties);
}

const TcxGridTableViewInfo& TcxGridCustomExport::LayoutInfo() const {
    return layoutInfo_ != nullptr ? *layoutInfo_ : SourceView.ViewInfo();
}

}  // namespace kord
