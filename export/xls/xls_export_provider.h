// The Excel 97–2003 workbook provider (export type 1). While the grid side describes the sheet it
// keeps every cell, style, column width, row height and merged range in memory as ready-to-write
// records; Finish predicts the workbook stream's exact size, writes the compound document's prefix
// and streams the records after it, then puts the file in place of the target.
#pragma once

#include <string>
#include <vector>

#include "export/core/sheet_export_provider.h"
#include "export/xls/cell_formats.h"
#include "export/xls/records_list.h"
#include "export/xls/shared_string_table.h"
#include "export/xls/sheet_cells.h"
#include "export/xls/workbook_stream.h"
#include "export/xls/workbook_writer.h"

namespace kord {

class TcxXLSExportProvider : public TcxSheetExportProvider {
public:
    static constexpr int kMaxColumns = 256;
    static constexpr int kMaxRows = 65536;

    // Creates the output file's temporary twin (EFCreateError when it cannot) and takes the style
    // pool of the file name. Without Finish the target stays as it was and nothing is left behind.
    explicit TcxXLSExportProvider(const std::string& fileName);

    static int ExportType() { return 1; }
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
    void PutText(SheetCell& cell, std::u16string_view text);
    void AssignCellFormats();

    TcxXLSCellsData cells_;
    XlsCellFormats formats_;
    TcxXLSRecordsList columns_{biff::kColInfo};
    TcxXLSRecordsList rows_{biff::kRow};
    TcxXLSSharedStringTable strings_;
    TcxXLSWorkBookWriter container_;
};

}  // namespace kord
