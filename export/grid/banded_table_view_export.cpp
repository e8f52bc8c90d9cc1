/*
 * Adds bands to the table layout by placing band fills and headers, then leaving column headers
 * and record stamping to the base class. PatternList links the steps: root bands enter it first,
 * child bands look up their root's shift there, and ColumnShift reads the same entries when the
 * column headers are placed. The order of the steps in ExportHeader is therefore fixed.
 */
#include "export/grid/banded_table_view_export.h"

#include <algorithm>

#include "export/grid/grid_export_error.h"
#include "platform/core/texts/export_strings.h"

namespace kord {

std::unique_ptr<TcxGridCustomExport> TcxGridBandedTableViewExport::New(
    const std::string& fileName, int formatCode, TcxCustomGridView& view, TcxGrid& grid,
    const TcxGridTableViewInfo* layoutInfo) {
    auto* bandedView = dynamic_cast<TcxGridBandedTableView*>(&view);
    if (bandedView == nullptr) throw EcxGridExport(ResourceText(scxNotExistGridView));
    return std::make_unique<TcxGridBandedTableViewExport>(fileName, formatCode, *bandedView, grid,
                                                          layoutInfo);
}

void TcxGridBandedTableViewExport::ExportHeader(int& y, int&) {
    const int y0 = y;
    int b = 0;
    // ExportBands takes b as the top of the header area and returns the bottom of the bands in it,
    // so b is set again before the second pass.
    ExportBands(b, true);
    y = std::max(y, b);
    b = y0;
    ExportBands(b, false);
    y = std::max(y, b);
    const TcxGridTableViewInfo& layout = LayoutInfo();
    RowWidth = layout.DataWidth() - layout.ScrollFixSeparatorWidth();
    // Columns start from y0 too, since band and column rectangles are both measured from
    // HeaderAreaTop. Taking the maximum afterwards keeps the bands' height when
    // ExportColumnHeaders returns 0 for switched-off headers.
    int columnsY = y0;
    ExportColumnHeaders(columnsY);
    y = std::max(y, columnsY);
    BlockLines = 0;
    for (const TcxGridBandViewInfo& band : layout.Bands())
        BlockLines = std::max(BlockLines, band.RowCount);
    // A block 38 pixels high with two lines gives a LineHeight of 19. Without bands BlockLines
    // stays 0 and must not become a divisor.
    LineHeight = BlockLines == 0 ? BlockHeight : BlockHeight / BlockLines;
}

void TcxGridBandedTableViewExport::ExportBands(int& b, bool rootBands) {
    const TcxGridTableViewInfo& layout = LayoutInfo();
    const bool bandHeaders = SourceView.OptionsView().BandHeaders;
    const int dy = b - layout.HeaderAreaTop();
    int bottom = 0;
    int left = 0;
    bool firstRightFixed = true;
    for (const TcxGridBandViewInfo& band : layout.Bands()) {
        if ((band.ParentBand == nullptr) != rootBands) continue;
        if (!rootBands) {
            const TcxGridBand* root = band.Band;
            while (root->ParentBandIndex() >= 0)
                root = &BandedView().Bands(root->ParentBandIndex());
            const TcxExportPattern* rootPattern = BandPatternOf(root);
            left = (rootPattern != nullptr ? rootPattern->Shift : 0) + band.Bounds.Left;
        }
        const TRect area{left, band.Bounds.Top + dy, left + band.Bounds.Width(),
                         band.Bounds.Bottom + dy};
        if (!area.IsEmpty())
            AddStyledItem(area, band.Params, clDefault, {}, TAlignment::taLeftJustify, {}, true);
        // If the first root band is scrolled to Bounds.Left -50, it is exported at 0 with Shift
        // 50, and its child at -30 lands at 20. The pattern is stored even for an empty area,
        // because children and columns still need its shift.
        PatternList.push_back({area, band.Band, nullptr, left - band.Bounds.Left});

        TRect header = band.Header.Bounds.Moved(left - band.Header.Bounds.Left, dy);
        // Just the header of the first right-fixed band in a pass moves past the separator; its
        // fill and its shift stay where they were.
        if (band.FixedKind == TcxGridBandFixedKind::fkRight && firstRightFixed) {
            header = header.Moved(SourceView.OptionsView().FixedBandSeparatorWidth, 0);
            firstRightFixed = false;
        }
        TcxExportVisualItem& item =
            AddStyledItem(header, band.Header.Params, clBtnShadow, kAllCellSides,
                          band.Header.AlignmentHorz, band.Header.Text, false);
        item.SourceBand = band.Band;
        item.Invisible = !bandHeaders;
        // Hidden band headers leave the bottom at 0, so they reserve no height above the records.
        if (bandHeaders) bottom = std::max(bottom, header.Bottom);
        if (rootBands) left += band.Bounds.Width();
    }
    b = bottom;
}

const TcxExportPattern* TcxGridBandedTableViewExport::BandPatternOf(const TcxGridBand* band) const {
    for (const TcxExportPattern& pattern : PatternList)
        if (pattern.Band == band) return &pattern;
    return nullptr;
}

int TcxGridBandedTableViewExport::ColumnShift(const TcxGridColumn& column) const {
    const TcxExportPattern* pattern = BandPatternOf(BandedView().BandOf(column));
    return pattern != nullptr ? pattern->Shift : 0;
}

bool TcxGridBandedTableViewExport::GroupSummariesAligned() const {
    if (!TcxGridTableViewExport::GroupSummariesAligned()) return false;
    for (const TcxGridBandViewInfo& band : LayoutInfo().Bands())
        if (band.RowCount > 1) return false;
    return true;
}

TcxViewParams TcxGridBandedTableViewExport::PatternParams(const TcxGridRecord&,
                                                          const TcxExportPattern& pattern) const {
    // Needs a pattern with a band. StampRecord asks for these parameters only when the pattern has
    // no column.
    return BandedView().BandContentParams(*pattern.Band);
}

}  // namespace kord
