// The Excel 2007+ workbook provider (export type 5), over libxlsxwriter. While the grid side
// describes the sheet it keeps every cell, style, column width, row height and merged range in
// memory; Finish writes the workbook in one go and puts it in place of the target, so a failed
// or abandoned export leaves an existing file as it was. It takes the same operations as the
// Excel 97–2003 provider and writes the same cells, merges, fonts, fills, borders, widths,
// heights and native values, on a sheet of up to 16,384 columns and 1,048,576 rows.
#pragma once

#include <map>
#include <string>

#include "export/core/sheet_export_provider.h"
#include "export/xlsx/library_workbook.h"
#include "export/xlsx/xlsx_cells.h"

namespace kord {

class TcxXLSXExportProvider : public TcxSheetExportProvider {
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

    SheetCellFacts CellFacts(int column, int row) const override;

protected:
    void AllocateCells(int columnCount, int rowCount) override;
    void StoreNumber(int column, int row, double value, NumberFormat format) override;
    void StoreBoolean(int column, int row, bool value) override;
    void StoreAnsiText(int column, int row, std::string_view text, int charset) override;
    void StoreWideText(int column, int row, std::u16string_view text) override;
    int CellStyleIndex(int column, int row) const override;
    void SetCellStyleIndex(int column, int row, int styleIndex) override;
    bool IsMerged(int column, int row) const override;
    void MergeBlock(int column, int row, int width, int height, int styleIndex) override;
    void StoreColumnWidth(int column, int widthPixels) override;
    void StoreRowHeight(int row, int heightPixels) override;
    void WriteFile() override;
    std::string WriteFailureText() const override;

private:
    // Writes the workbook into `path`, the library's scratch files in `scratchFolder`;
    // EcxExportData when the library refuses anything.
    void WriteWorkbook(const std::string& path, const std::string& scratchFolder);
    void SetUpPages(const LibraryWorkbook& workbook, lxw_worksheet* sheet,
                    const SheetPageSetup& setup) const;

    XlsxCells cells_;
    std::map<int, int> columnWidths_;  // pixels
    std::map<int, int> rowHeights_;    // pixels
};

}  // namespace kord
