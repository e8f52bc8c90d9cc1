// The contract between the code that walks a grid and the code that writes a file: a sheet of
// cells described through 23 operations. Every cell operation takes the column first, then the
// row, both 0-based; an operation on a cell outside the sheet's extent does nothing.
//
// The grid side calls, in this order: SetBaseStyle and AddStyle of the default style; AddStyle for
// every style it needs; SetSheetExtent; SizeColumn and SizeRow; ApplyStyleIndex for every cell;
// values, styles and merges; Finish. Style operations may come before SetSheetExtent, cell
// operations may not. A provider writes exactly one file and is held through shared pointers to
// this interface; it is destroyed with the last one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "export/core/cell_style.h"
#include "export/core/number_format.h"
#include "platform/core/value_types.h"
#include "platform/core/variant.h"

namespace kord {

// The picture of an image cell. No provider of this program holds pictures (CanHoldPictures is
// false), so none looks inside one.
class ExportPicture;

// How a sheet prints, as the grid side sets it up for the grid's users.
struct SheetPageSetup {
    bool landscape = false;
    int fitToPagesWide = 0;  // scaled to print this many pages wide, as tall as it takes; 0: not
    // The rows printed at the top of every page (0-based, inclusive); none while first < 0.
    int titleFirstRow = -1;
    int titleLastRow = -1;
    // UTF-8, in the codes both workbook formats read: &L, &C and &R begin the left, centre and
    // right parts, &A is the sheet's name, &P the page's number, &N the number of pages.
    std::string footer;
};

class IcxExportProvider {
public:
    virtual ~IcxExportProvider() = default;

    virtual void Finish() = 0;
    // The cell's current style (pool entry 0 for a cell never styled), or null outside the extent.
    virtual const CellStyle* CellStyleOf(int column, int row) = 0;
    virtual const CellStyle* StyleAt(int index) = 0;
    // Pools the style and answers its index; the computed hash is left in the caller's record.
    virtual int AddStyle(CellStyle& style) = 0;
    virtual void PutBoolean(int column, int row, bool value) = 0;
    virtual void PutCurrency(int column, int row, Currency value) = 0;
    virtual void PutFloat(int column, int row, double value) = 0;
    virtual void PutDateTime(int column, int row, TDateTime value) = 0;
    virtual void PutInteger(int column, int row, int32_t value) = 0;
    virtual void PutAnsiText(int column, int row, std::string_view text) = 0;  // Windows-1251
    virtual void PutWideText(int column, int row, std::u16string_view text) = 0;
    virtual void ApplyStyleIndex(int column, int row, int styleIndex) = 0;
    virtual void CopyCellStyle(int column, int row, int sourceColumn, int sourceRow) = 0;
    virtual void ApplyStyle(int column, int row, CellStyle& style) = 0;
    // Merges rowSpan × columnSpan cells from (column, row) and gives them all one style.
    virtual void MergeAndStyle(int column, int row, int rowSpan, int columnSpan,
                               int styleIndex) = 0;
    virtual void AddMergedRange(int column, int row, int rowSpan, int columnSpan) = 0;
    // Passes the value on to the typed operation for its kind; empty, null and arrays put nothing.
    virtual void PutVariant(int column, int row, const Variant& value) = 0;
    virtual void SizeColumn(int column, int widthPixels) = 0;
    virtual void SetBaseStyle(CellStyle& style) = 0;
    virtual void SetSheetExtent(int columnCount, int rowCount, bool showGridLines) = 0;
    virtual void SizeRow(int row, int heightPixels) = 0;
    virtual void PutPicture(int column, int row, const ExportPicture* picture) = 0;
    virtual bool CanHoldPictures() = 0;
    // How the sheet prints; without it, as the reader's defaults say. Called after the extent.
    virtual void SetPageSetup(const SheetPageSetup& setup) = 0;
};

// What every provider shares: the output file name, and PutVariant, which dispatches back through
// the provider's own operations so that an override of one typed put is reached.
class TcxCustomExportProvider : public IcxExportProvider {
public:
    explicit TcxCustomExportProvider(std::string fileName) : fileName_(std::move(fileName)) {}

    // Class-level answers of a provider class (see TcxExport); the base is no registered kind.
    static int ExportType() { return -1; }
    static std::string ExportName() { return {}; }

    const std::string& FileName() const { return fileName_; }

    void PutVariant(int column, int row, const Variant& value) override;
    // Both through the provider's own operations: the source's style pooled again for the cell,
    // and a style pooled and applied to a cell inside the extent.
    void CopyCellStyle(int column, int row, int sourceColumn, int sourceRow) override;
    void ApplyStyle(int column, int row, CellStyle& style) override;

private:
    std::string fileName_;  // as given: a path of this platform, UTF-8
};

// A date and time as a workbook's cell holds it: the day number, one less for days 1 to 60
// because the workbook's calendar counts a 29 February 1900, and the number format that shows
// it (a time of day alone, a whole day, or both).
struct WorkbookDate {
    double days;
    NumberFormat format;
};
WorkbookDate WorkbookDateOf(TDateTime value);

}  // namespace kord
