// The Excel 97–2003 workbook provider (export type 1). While the grid side describes the sheet it
// keeps every cell, style, column width, row height and merged range in memory as ready-to-write
// records; Finish predicts the workbook stream's exact size, writes the compound document's prefix
// and streams the records after it, then puts the file in place of the target.
#pragma once

#include <string>
#include <vector>

#include "export/core/export_provider.h"
#include "export/core/output_file.h"
#include "export/core/style_manager.h"
#include "export/xls/cell_formats.h"
#include "export/xls/records_list.h"
#include "export/xls/shared_string_table.h"
#include "export/xls/sheet_cells.h"
#include "export/xls/workbook_stream.h"
#include "export/xls/workbook_writer.h"

namespace kord {

class TcxXLSExportProvider : public TcxCustomExportProvider {
public:
    static constexpr int kMaxColumns = 256;
    static constexpr int kMaxRows = 65536;

    // Creates the output file's temporary twin (EFCreateError when it cannot) and takes the style
    // pool of the file name.
    explicit TcxXLSExportProvider(const std::string& fileName);
    // Without Finish the target stays as it was and nothing is left behind.
    ~TcxXLSExportProvider() override = default;

    static int ExportType() { return 1; }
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
    TcxExportStyleManager& Pool() const { return poolLease_.Pool(); }
    // The cell at a position inside the extent, or null; EcxExportData "Invalid cell dimension"
    // before the extent is set.
    SheetCell* CellAt(int column, int row);
    void RequireExtent() const;
    void PutText(SheetCell& cell, std::u16string_view text, bool shared);
    void AssignCellFormats();
    WorkbookParts Parts() const;

    ReplacingFileStream file_;
    StylePoolLease poolLease_;
    std::u16string sheetName_;
    double screenScale_;
    int columnCount_ = -1;
    int rowCount_ = -1;
    bool showGridLines_ = false;
    bool finished_ = false;
    TcxXLSCellsData cells_;
    XlsCellFormats formats_;
    TcxXLSRecordsList columns_{biff::kColInfo};
    TcxXLSRecordsList rows_{biff::kRow};
    std::vector<MergedRange> mergedRanges_;
    TcxXLSSharedStringTable strings_;
    TcxXLSWorkBookWriter container_;
};

}  // namespace kord
