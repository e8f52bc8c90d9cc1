// The exporter of table views: the header block becomes the record pattern, every chosen record
// is stamped from it (group rows, indent strips and group footers between them), the footer
// follows, and the items are written cell by cell in the order they were laid out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/grid/cell_style_rule.h"
#include "export/grid/custom_export.h"
#include "export/grid/export_items.h"

namespace kord {

class TcxGridTableViewExport : public TcxGridCustomExport {
public:
    using TcxGridCustomExport::TcxGridCustomExport;

    static std::unique_ptr<TcxGridCustomExport> New(const std::string& fileName, int formatCode,
                                                    TcxCustomGridView& view, TcxGrid& grid,
                                                    const TcxGridTableViewInfo* layoutInfo);

protected:
    void BeginExport() override;
    void EndExport() override;
    void BuildLayout() override;
    void WriteCells() override;
    // Rows as tall as the lines of their texts (table_view_export_rows.cpp).
    std::vector<int> RowHeights() const override;

    // Header rows and the record pattern; y grows by what they take.
    virtual void ExportHeader(int& y, int& x);
    // How far a column header moves from its place on screen.
    virtual int ColumnShift(const TcxGridColumn& column) const;
    virtual bool GroupSummariesAligned() const;
    // The look of a pattern that is not a column (a band's fill under its columns).
    virtual TcxViewParams PatternParams(const TcxGridRecord& record,
                                        const TcxExportPattern& pattern) const;

    void ExportColumnHeaders(int& y);
    void ExportRecords(int& y, int& x);
    void ExportDataRow(int& y, int& x, const TcxGridRecord& record);
    void StampRecord(int y, int x, const TcxGridRecord& record);

    // Group rows, indents, footers and merging (table_view_export_groups.cpp).
    int ExportIndent(int y, int height, const TcxGridRecord& record, bool withButton, int level);
    void ExportGroupRow(int& y, int& x, const TcxGridRecord& groupRow);
    void ExportAlignedGroupSummaries(const TcxGridRecord& groupRow, TRect rowBounds,
                                     const TcxViewParams& rowParams);
    void ExportFooter(int& y, int& x);
    // The grid's export note, if any, in a row below everything else.
    void ExportNote(int& y);
    void ExportGroupFooters(int& y, int& x, const TcxGridRecord& record);
    void ExportGroupFooter(int& y, int& x, const TcxGridRecord& record, int indentLevels,
                           int level);
    void ExportSummaryRow(int& y, int& x, bool isFooter, const TcxGridRecord* groupRow,
                          const TcxDataSummaryItems& items, int indentLevels);
    bool HasGroupFooter(const TcxGridRecord& record, int& level) const;
    void MergeEqualCells();

    // A new item over `rect` whose edges become boundaries of the scales.
    TcxExportVisualItem& AddItem(TRect rect);
    // An item with a style built from a look and pooled, as every laid-out cell is.
    TcxExportVisualItem& AddStyledItem(TRect rect, const TcxViewParams& params, TColor borderColor,
                                       TcxCellSides sides, TAlignment alignment, std::string text,
                                       bool isFill);
    int AddStyle(CellStyle style) { return Target->AddStyle(style); }

    TColor GridLineColor() const { return SourceView.EffectiveGridLineColor(); }
    TcxCellSides GridSides() const { return GridLineSides(SourceView.OptionsView().GridLines); }
    // The row of the view above a record (its group row), or the record at the top.
    TcxGridRecord ParentOf(const TcxGridRecord& record) const;
    const TcxExportPattern* PatternOf(const TcxGridColumn& column) const;

    std::vector<TcxExportPattern> PatternList;
    int BlockHeight = 0;
    int BlockLines = 1;
    int RowWidth = 0;

private:
    void WriteFill(const TcxExportVisualItem& item);
    void WriteValueCell(const TcxExportVisualItem& item, const Variant* value);
    // The text an item shows in the sheet, for measuring its lines.
    std::string ShownText(const TcxExportVisualItem& item) const;

    std::vector<TcxExportVisualItem> itemList_;
};

}  // namespace kord
