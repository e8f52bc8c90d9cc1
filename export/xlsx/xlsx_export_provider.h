// The Excel 2007+ workbook provider (export type 5), over libxlsxwriter. While the grid side
// describes the sheet it keeps every cell, style, column width, row height and merged range in
// memory; Finish writes the workbook in one go and puts it in place of the target, so a failed
// or abandoned export leaves an existing file as it was. It takes the same operations as the
// Excel 97–2003 provider and writes the same cells, merges, fonts, fills, borders, widths,
// heights and native values, on a sheet of up to 16,384 columns and 1,048,576 rows.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "export/core/export_provider.h"
#include "export/core/output_file.h"
#include "export/core/style_manager.h"
#include "export/xlsx/xlsx_cells.h"

namespace kord {

class TcxXLSXExportProvider : public TcxCustomExportProvider {
public:
    static constexpr int kMaxColumns = 16384;
    static constexpr int kMaxRows = 1048576;

    // Creates the output file's temporary twin (EFCreateError when it cannot) and takes the style
    // pool of the file name.
    explicit TcxXLSXExportProvider(const std::string& fileName);

    static int ExportType() { return 5; }
    static std::string ExportName();
    // Adds this class to the provider registry (once; later calls change nothing).
    static void Register();

    void Finish() override;
    const CellStyle* CellStyleOf(int column, int row) override;
    const CellStyle* StyleAt(int index) override { return &Pool().StyleAt(index); }
    int AddStyle(CellStyle& style) override { return Pool().AddStyle(style); }
    void PutBoolean(int column, int row, bool value) override;
    void PutCurrency(int column, int row, Currency value) override;
    void PutFloat(int column, int row, double value) override;
    void PutDateTime(int column, int row, TDateTime value) override;
    void PutInteger(int column, int row, int32_t value) override;
    void PutAnsiText(int column, int row, std::string_view text) override;
    void PutWideText(int column, int row, std::u16string_view text) override;
    void ApplyStyleIndex(int column, int row, int styleIndex) override;
    void MergeAndStyle(int column, int row, int rowSpan, int columnSpan, int styleIndex) override;
    void AddMergedRange(int column, int row, int rowSpan, int columnSpan) override;
    void SizeColumn(int column, int widthPixels) override;
    void SetBaseStyle(CellStyle& style) override { Pool().AddStyle(style); }
    void SetSheetExtent(int columnCount, int rowCount, bool showGridLines) override;
    void SizeRow(int row, int heightPixels) override;
    void PutPicture(int, int, const ExportPicture*) override {}
    bool CanHoldPictures() override { return false; }

private:
    struct Range {
        int firstRow, firstColumn, lastRow, lastColumn;
    };

    TcxExportStyleManager& Pool() const { return poolLease_.Pool(); }
    // The cell at a position inside the extent, or null; EcxExportData "Invalid cell dimension"
    // before the extent is set.
    XlsxCell* CellAt(int column, int row);
    void RequireExtent() const;
    void PutText(int column, int row, std::u16string_view text);
    // Writes the workbook into `path`; EcxExportData when the library fails.
    void WriteWorkbook(const std::string& path);

    ReplacingFileStream file_;
    StylePoolLease poolLease_;
    std::string sheetName_;  // UTF-8
    double screenScale_;
    int columnCount_ = -1;
    int rowCount_ = -1;
    bool showGridLines_ = false;
    bool finished_ = false;
    XlsxCells cells_;
    std::map<int, int> columnWidths_;  // pixels
    std::map<int, int> rowHeights_;    // pixels
    std::vector<Range> mergedRanges_;
};

}  // namespace kord
