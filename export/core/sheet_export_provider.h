// What the two workbook providers share: one sheet kept in memory while the grid side describes it
// and written as a whole file at Finish. The rules of the provider operations live here once: the
// extent and the position check, the style pool of the file name, which values a cell takes
// (a date with its number format, a text without carriage returns, a 8-bit text in the code page
// of the cell's font), merging, the widths and heights kept, and a Finish that runs once and
// either puts a whole file in place of the target or leaves the target as it was. A format adds
// how it keeps a cell and how it writes the file, within its own limits of columns and rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "export/core/export_provider.h"
#include "export/core/output_file.h"
#include "export/core/style_manager.h"

namespace kord {

// The most columns and rows a format's sheet holds.
struct SheetLimits {
    int columns;
    int rows;
};

// A merged block, rows and columns 0-based and inclusive.
struct SheetRange {
    int firstRow;
    int lastRow;
    int firstColumn;
    int lastColumn;
};

// A cell as a format keeps it, for comparing the two formats' sheets of the same operations.
struct SheetCellFacts {
    enum class Kind { Blank, Number, Boolean, Text };
    Kind kind = Kind::Blank;
    double number = 0;  // the number, or the boolean as 0 or 1
    NumberFormat format = NumberFormat::General;
    std::u16string text;
    int style = 0;  // pool index
    bool merged = false;
};

class TcxSheetExportProvider : public TcxCustomExportProvider {
public:
    // Creates the output file's temporary twin (EFCreateError when it cannot) and takes the style
    // pool of the file name.
    TcxSheetExportProvider(const std::string& fileName, SheetLimits limits);

    // Writes the file and puts it in place of the target, once (a second Finish raises
    // EcxExportData); a sheet whose extent was never set is written without cells. When writing
    // fails the target stays as it was and the error goes on.
    void Finish() final;
    const CellStyle* CellStyleOf(int column, int row) final;
    const CellStyle* StyleAt(int index) final { return &Pool().StyleAt(index); }
    int AddStyle(CellStyle& style) final { return Pool().AddStyle(style); }
    void SetBaseStyle(CellStyle& style) final { Pool().AddStyle(style); }
    void PutBoolean(int column, int row, bool value) final;
    void PutCurrency(int column, int row, Currency value) final;
    // A number that is not finite puts nothing: neither format holds one as a number.
    void PutFloat(int column, int row, double value) final;
    void PutDateTime(int column, int row, TDateTime value) final;
    void PutInteger(int column, int row, int32_t value) final { PutFloat(column, row, value); }
    // An empty text puts nothing; carriage returns are taken out.
    void PutAnsiText(int column, int row, std::string_view text) final;
    void PutWideText(int column, int row, std::u16string_view text) final;
    // Ignored for a cell of a merged block.
    void ApplyStyleIndex(int column, int row, int styleIndex) final;
    // The block is cut to the extent; nothing happens for a block with no cells, or one whose
    // origin is in the format's last column or row.
    void MergeAndStyle(int column, int row, int rowSpan, int columnSpan, int styleIndex) final;
    // Records the range only, cut to the extent like a merged block: the sheet has no cells
    // beyond it for the range to cover.
    void AddMergedRange(int column, int row, int rowSpan, int columnSpan) final;
    // A column or row beyond the format's limits is ignored, and so is the format's last row.
    void SizeColumn(int column, int widthPixels) final;
    void SizeRow(int row, int heightPixels) final;
    // A new extent is a fresh sheet of blank cells: merged ranges recorded before go with the
    // cells they merged. Counts are cut to the format's limits; a negative count leaves the
    // sheet without an extent, as before the call.
    void SetSheetExtent(int columnCount, int rowCount, bool showGridLines) final;
    void PutPicture(int, int, const ExportPicture*) final {}
    bool CanHoldPictures() final { return false; }
    // Title rows outside the extent print none; a footer keeps 255 characters and no picture
    // codes (&G), the sheet fits on at most 32767 pages wide.
    void SetPageSetup(const SheetPageSetup& setup) final;
    static constexpr size_t kMaxFooterCharacters = 255;
    static constexpr int kMaxFitPages = 32767;

    // The cell as the format keeps it; the position must lie inside the extent.
    virtual SheetCellFacts CellFacts(int column, int row) const = 0;
    const std::vector<SheetRange>& MergedRanges() const { return mergedRanges_; }
    int ColumnCount() const { return columnCount_; }
    int RowCount() const { return rowCount_; }

protected:
    TcxExportStyleManager& Pool() const { return poolLease_.Pool(); }
    ReplacingFileStream& File() { return file_; }
    const std::u16string& SheetName() const { return sheetName_; }
    double ScreenScaleFactor() const { return screenScale_; }
    bool ShowGridLines() const { return showGridLines_; }
    // None until SetPageSetup.
    const std::optional<SheetPageSetup>& PageSetup() const { return pageSetup_; }
    const SheetLimits& Limits() const { return limits_; }

    // A fresh matrix of blank cells in pool style 0.
    virtual void AllocateCells(int columnCount, int rowCount) = 0;
    // The operations on a cell inside the extent, after the shared rules.
    virtual void StoreNumber(int column, int row, double value, NumberFormat format) = 0;
    virtual void StoreBoolean(int column, int row, bool value) = 0;
    // A text without carriage returns, not empty, in the code page of `charset`.
    virtual void StoreAnsiText(int column, int row, std::string_view text, int charset) = 0;
    virtual void StoreWideText(int column, int row, std::u16string_view text) = 0;
    virtual int CellStyleIndex(int column, int row) const = 0;
    virtual void SetCellStyleIndex(int column, int row, int styleIndex) = 0;
    virtual bool IsMerged(int column, int row) const = 0;
    // Marks the block (inside the extent, at least two cells) merged in one style.
    virtual void MergeBlock(int column, int row, int width, int height, int styleIndex) = 0;
    // A width or height in pixels for a column or row inside the format's limits.
    virtual void StoreColumnWidth(int column, int widthPixels) = 0;
    virtual void StoreRowHeight(int row, int heightPixels) = 0;
    // Writes the whole file through File(); Finish puts it in place when this returns.
    virtual void WriteFile() = 0;
    // "Error write XLS file" or the like: the format's text for a file it cannot write.
    virtual std::string WriteFailureText() const = 0;

private:
    // Whether the position lies inside the extent; EcxExportData "Invalid cell dimension" before
    // the extent is set.
    bool Inside(int column, int row) const;
    void RequireExtent() const;

    ReplacingFileStream file_;
    StylePoolLease poolLease_;
    std::u16string sheetName_;
    double screenScale_;
    SheetLimits limits_;
    int columnCount_ = -1;
    int rowCount_ = -1;
    bool showGridLines_ = false;
    bool finished_ = false;
    std::vector<SheetRange> mergedRanges_;
    std::optional<SheetPageSetup> pageSetup_;
};

}  // namespace kord
