/*
 * Collects the values, styles, sizes and merges of one sheet and turns them into a workbook file
 * in a single closing step. SetSheetExtent must come first, because the cell calls go through
 * CellAt, which throws until the extent is known and then quietly ignores positions outside it.
 * Values land in cells_, long texts in strings_, and column and row sizes become finished record
 * bodies at once. Finish gives the unmerged cells their formats, predicts the stream size, then
 * writes prefix, stream and padding in that order before it commits the file.
 */
#include "export/xls/xls_export_provider.h"

#include <algorithm>

#include "export/core/export_exceptions.h"
#include "export/core/export_registry.h"
#include "export/core/export_text.h"
#include "export/core/sheet_name.h"
#include "export/core/sheet_units.h"
#include "export/xls/byte_buffer.h"
#include "platform/core/code_page.h"
#include "platform/core/texts/export_strings.h"

namespace kord {
namespace {

// Limits for text kept in the cell's own record, measured on the text as passed in, carriage
// returns included; longer text goes to the shared string table.
constexpr size_t kMaxAnsiLabel = 255;
constexpr size_t kMaxWideLabel = 127;
constexpr uint16_t kColumnRecordXf = biff::kDefaultCellXf;
constexpr uint16_t kRowOptions = 0x01C0;  // custom height, explicit format, the always-set bit

}  // namespace

TcxXLSExportProvider::TcxXLSExportProvider(const std::string& fileName)
    : TcxCustomExportProvider(fileName),
      file_(fileName),
      poolLease_(fileName),
      sheetName_(SheetNameFromFileName(fileName)),
      screenScale_(ScreenScale()),
      formats_(DefaultWindowColor()) {}

std::string TcxXLSExportProvider::ExportName() {
    return ResourceText(scxExportToExcel);
}

void TcxXLSExportProvider::Register() {
    TcxExport::AddProviderClass(ProviderClassOf<TcxXLSExportProvider>());
}

void TcxXLSExportProvider::RequireExtent() const {
    if (columnCount_ < 0 || rowCount_ < 0) {
        throw EcxExportData(ResourceText(scxInvalidCellDimension));
    }
}

SheetCell* TcxXLSExportProvider::CellAt(int column, int row) {
    RequireExtent();
    if (column < 0 || column >= columnCount_ || row < 0 || row >= rowCount_) return nullptr;
    return &cells_.At(column, row);
}

void TcxXLSExportProvider::SetSheetExtent(int columnCount, int rowCount, bool showGridLines) {
    // Only the upper limit is applied to the stored counts, so a negative count stays negative and
    // RequireExtent keeps throwing, while the matrix gets zero instead. If 300 columns are asked
    // for, 256 are kept and CellAt ignores columns 256 to 299.
    columnCount_ = std::min(columnCount, kMaxColumns);
    rowCount_ = std::min(rowCount, kMaxRows);
    showGridLines_ = showGridLines;
    cells_.Allocate(std::max(columnCount_, 0), std::max(rowCount_, 0));
}

const CellStyle* TcxXLSExportProvider::CellStyleOf(int column, int row) {
    const SheetCell* cell = CellAt(column, row);
    return cell ? &Pool().StyleAt(cell->style) : nullptr;
}

void TcxXLSExportProvider::PutBoolean(int column, int row, bool value) {
    if (SheetCell* cell = CellAt(column, row)) cells_.PutBoolean(*cell, value);
}

void TcxXLSExportProvider::PutCurrency(int column, int row, Currency value) {
    if (SheetCell* cell = CellAt(column, row)) {
        cells_.PutNumber(*cell, biff::kCurrencyCell, value.ToDouble());
    }
}

void TcxXLSExportProvider::PutFloat(int column, int row, double value) {
    if (SheetCell* cell = CellAt(column, row)) cells_.PutNumber(*cell, biff::kNumber, value);
}

void TcxXLSExportProvider::PutInteger(int column, int row, int32_t value) {
    PutFloat(column, row, value);
}

void TcxXLSExportProvider::PutDateTime(int column, int row, TDateTime value) {
    SheetCell* cell = CellAt(column, row);
    if (cell == nullptr) return;
    const WorkbookDate date = WorkbookDateOf(value);
    // The stored number is a count of days, so the kind is what tells a time, a date and a date
    // with time apart.
    const uint16_t kind = date.format == NumberFormat::Time   ? biff::kTimeCell
                          : date.format == NumberFormat::Date ? biff::kDateCell
                                                              : biff::kDateTimeCell;
    cells_.PutNumber(*cell, kind, date.days);
}

void TcxXLSExportProvider::PutText(SheetCell& cell, std::u16string_view text, bool shared) {
    if (shared) {
        cells_.PutSharedString(cell, strings_.AddString(text));
    } else {
        cells_.PutWideLabel(cell, text);
    }
}

// 200 plain ASCII characters stay in an 8-bit label, 300 of them are widened and shared, and 200
// bytes with an accented letter among them are decoded and shared, because the wide limit is 127.
// Empty text leaves the cell's earlier value alone.
void TcxXLSExportProvider::PutAnsiText(int column, int row, std::string_view text) {
    SheetCell* cell = CellAt(column, row);
    if (cell == nullptr || text.empty()) return;
    std::string scratch;
    const std::string_view clean = RemoveCarriageReturns(text, scratch);
    if (HasNonAscii(text)) {
        // Decoding uses the font charset of the style the cell has now, so the style has to be
        // applied before the text; a later style does not decode it again.
        const int charset = Pool().StyleAt(cell->style).FontCharset;
        PutText(*cell, AnsiToWideWithCharset(clean, charset), text.size() > kMaxWideLabel);
    } else if (text.size() > kMaxAnsiLabel) {
        PutText(*cell, AnsiToWide(clean), true);
    } else {
        cells_.PutAnsiLabel(*cell, clean);
    }
}

// Carriage returns are taken out of the UTF-16 text itself, so every character survives, also
// those that no 8-bit code page holds.
void TcxXLSExportProvider::PutWideText(int column, int row, std::u16string_view text) {
    SheetCell* cell = CellAt(column, row);
    if (cell == nullptr || text.empty()) return;
    std::u16string scratch;
    PutText(*cell, RemoveCarriageReturns(text, scratch), text.size() > kMaxWideLabel);
}

void TcxXLSExportProvider::ApplyStyleIndex(int column, int row, int styleIndex) {
    SheetCell* cell = CellAt(column, row);
    if (cell != nullptr && !cell->Merged()) cell->style = styleIndex;
}

// A block reaching beyond the extent is cut to it; a block with no cells does nothing.
void TcxXLSExportProvider::MergeAndStyle(int column, int row, int rowSpan, int columnSpan,
                                         int styleIndex) {
    SheetCell* origin = CellAt(column, row);
    if (origin == nullptr || column >= kMaxColumns - 1 || row >= kMaxRows - 1) return;
    if (rowSpan < 1 || columnSpan < 1) return;
    const int width = std::min(columnSpan, columnCount_ - column);
    const int height = std::min(rowSpan, rowCount_ - row);
    // With 10 columns, a block of 3 starting at column 9 has width min(3, 10 - 9) = 1; if it is
    // also one row high, it is styled like a single cell and no range is recorded.
    if (width == 1 && height == 1) {
        ApplyStyleIndex(column, row, styleIndex);
        return;
    }
    // One format, built from the origin's number format at this moment, serves the whole block.
    // AssignCellFormats skips merged cells, so the origin's value has to be put before the merge
    // for its date or currency format to count.
    const uint16_t xf = formats_.CellFormat(Pool().StyleAt(styleIndex), origin->Format(), true);
    AddMergedRange(column, row, height, width);
    for (int c = column; c < column + width; ++c) {
        for (int r = row; r < row + height; ++r) {
            SheetCell& cell = cells_.At(c, r);
            cell.kind |= biff::kMergedMark;
            cell.style = styleIndex;
            cell.xf = xf;
        }
    }
}

void TcxXLSExportProvider::AddMergedRange(int column, int row, int rowSpan, int columnSpan) {
    RequireExtent();
    if (column < 0 || column >= kMaxColumns || row < 0 || row >= kMaxRows) return;
    if (rowSpan < 1 || columnSpan < 1) return;
    // The span is cut before it is added, which keeps the sum from overflowing and the result
    // within 16 bits: row 65530 with a span of 10 gives 65530 + min(10, 6) - 1 = 65535.
    const int lastRow = row + std::min(rowSpan, kMaxRows - row) - 1;
    const int lastColumn = column + std::min(columnSpan, kMaxColumns - column) - 1;
    mergedRanges_.push_back({static_cast<uint16_t>(row), static_cast<uint16_t>(lastRow),
                             static_cast<uint16_t>(column), static_cast<uint16_t>(lastColumn)});
}

// Widths are in 1/256 of a character: 36.6 units a pixel at 96 dots per inch.
void TcxXLSExportProvider::SizeColumn(int column, int widthPixels) {
    if (column < 0 || column >= kMaxColumns) return;
    ByteBuffer body(12);
    body.U16(static_cast<uint16_t>(column));
    body.U16(static_cast<uint16_t>(column));
    // At scale 1 a width of 100 pixels gives 3660 units; at scale 1.25 it gives 2928.
    body.U16(static_cast<uint16_t>(RoundToField(widthPixels * 36.6 / screenScale_, 0xFFFF)));
    body.U16(kColumnRecordXf);
    body.U16(0);  // options
    body.U16(0);  // reserved
    columns_.Append(body.View());
}

// Heights are in twips.
void TcxXLSExportProvider::SizeRow(int row, int heightPixels) {
    if (row < 0 || row >= kMaxRows - 1) return;
    ByteBuffer body(16);
    body.U16(static_cast<uint16_t>(row));
    body.U16(0);
    body.U16(kMaxColumns);
    body.U16(RowHeightTwips(heightPixels, screenScale_));
    body.U16(0);
    body.U16(0);
    body.U16(kRowOptions);
    body.U16(biff::kDefaultCellXf);
    rows_.Append(body.View());
}

// Building a cell format from the same pooled style and number format gives the same record each
// time, and its colours keep their palette slots once handed out, so one build per pair is enough.
void TcxXLSExportProvider::AssignCellFormats() {
    constexpr NumberFormat kFormats[] = {NumberFormat::General, NumberFormat::Date,
                                         NumberFormat::Time, NumberFormat::DateTime,
                                         NumberFormat::Currency};
    constexpr size_t kFormatCount = std::size(kFormats);
    // One slot for each pair of style and number format, with -1 for a pair not built yet. Style 2
    // with Time, at index 2 in kFormats, gets slot 2 × 5 + 2 = 12.
    std::vector<int32_t> built(static_cast<size_t>(Pool().StyleCount()) * kFormatCount, -1);
    for (SheetCell& cell : cells_.Cells()) {
        if (cell.Merged()) continue;
        const CellStyle& style = Pool().StyleAt(cell.style);
        const NumberFormat format = cell.Format();
        // kFormats must list every format a cell can report: for a missing one the search returns
        // the end, and the offset 5 would land in the next style's first slot.
        const size_t slot =
            static_cast<size_t>(cell.style) * kFormatCount +
            static_cast<size_t>(std::find(std::begin(kFormats), std::end(kFormats), format) -
                                std::begin(kFormats));
        if (built[slot] < 0) built[slot] = formats_.CellFormat(style, format, false);
        cell.xf = static_cast<uint16_t>(built[slot]);
    }
}

WorkbookParts TcxXLSExportProvider::Parts() const {
    return {sheetName_, formats_,      strings_,     columns_,  rows_,
            cells_,     mergedRanges_, columnCount_, rowCount_, showGridLines_};
}

void TcxXLSExportProvider::Finish() {
    if (finished_) throw EcxExportData(ResourceText(scxWorkbookWrite));
    // Set before the work starts, so a failed export cannot be finished again either. The check
    // above stands outside the try block, so a second call does not discard a file already
    // committed.
    finished_ = true;
    try {
        AssignCellFormats();
        const WorkbookParts parts = Parts();
        const int64_t streamSize = PredictWorkbookStreamSize(parts);
        container_.WriteHeader(streamSize, &file_);
        BiffStreamWriter writer(file_);
        WriteWorkbookStream(parts, writer);
        writer.Flush();
        // A stream of another size than announced would be a damaged file: it is never put in
        // place of the target.
        if (writer.Offset() != streamSize) throw EcxExportData(ResourceText(scxWorkbookWrite));
        // The padding goes straight to file_, so the writer has to be flushed by now. A stream of
        // 5000 bytes leaves 392 in its last sector of 512 and gets 120 bytes of padding.
        container_.WritePadding(streamSize, file_);
        file_.Commit();
    } catch (...) {
        file_.Discard();
        throw;
    }
}

}  // namespace kord
