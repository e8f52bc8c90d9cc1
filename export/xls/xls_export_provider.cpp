/*
 * Collects a sheet's values, styles and sizes as ready-made records in memory and writes the file
 * only in WriteFile. Values go into cells_, longer texts into strings_, column and row sizes into
 * their own lists; CellFacts reads a stored cell back. AllocateCells has to run before any call
 * that addresses a cell. Cells of a merged block get their cell format in MergeBlock, the others
 * at the start of WriteFile, since the stream's size can be predicted only once every format
 * exists.
 */
#include "export/xls/xls_export_provider.h"

#include <algorithm>

#include "export/core/export_exceptions.h"
#include "export/core/export_registry.h"
#include "export/core/export_text.h"
#include "export/core/sheet_units.h"
#include "export/xls/byte_buffer.h"
#include "platform/core/code_page.h"
#include "platform/core/texts/export_strings.h"

namespace kord {
namespace {

constexpr size_t kMaxAnsiLabel = 255;
// Counted in code units: 127 of them take 254 bytes, so either kind of label keeps its characters
// within 255 bytes.
constexpr size_t kMaxWideLabel = 127;
constexpr uint16_t kColumnRecordXf = biff::kDefaultCellXf;
constexpr uint16_t kRowOptions = 0x01C0;  // custom height, explicit format, the always-set bit

}  // namespace

TcxXLSExportProvider::TcxXLSExportProvider(const std::string& fileName)
    : TcxSheetExportProvider(fileName, {kMaxColumns, kMaxRows}), formats_(DefaultWindowColor()) {}

std::string TcxXLSExportProvider::ExportName() {
    return ResourceText(scxExportToExcel);
}

void TcxXLSExportProvider::Register() {
    TcxExport::AddProviderClass(ProviderClassOf<TcxXLSExportProvider>());
}

std::string TcxXLSExportProvider::WriteFailureText() const {
    return ResourceText(scxWorkbookWrite);
}

void TcxXLSExportProvider::AllocateCells(int columnCount, int rowCount) {
    cells_.Allocate(columnCount, rowCount);
}

void TcxXLSExportProvider::StoreNumber(int column, int row, double value, NumberFormat format) {
    // The number format is not stored separately: it lives in the cell's kind, from which
    // SheetCell::Format recovers it when the cell format is built.
    cells_.PutNumber(cells_.At(column, row), NumberCellKindOf(format), value);
}

void TcxXLSExportProvider::StoreBoolean(int column, int row, bool value) {
    cells_.PutBoolean(cells_.At(column, row), value);
}

void TcxXLSExportProvider::PutText(SheetCell& cell, std::u16string_view text) {
    // 127 code units still go into the cell itself, 128 go to the shared table, where AddString
    // cuts what exceeds its own limit. An empty text becomes a label of no characters, not a blank
    // cell.
    if (text.size() > kMaxWideLabel) {
        cells_.PutSharedString(cell, strings_.AddString(text));
    } else {
        cells_.PutWideLabel(cell, text);
    }
}

void TcxXLSExportProvider::StoreAnsiText(int column, int row, std::string_view text, int charset) {
    SheetCell& cell = cells_.At(column, row);
    // Tested before the length, because the limit for such a text applies to the converted code
    // units and not to the bytes. In a single-byte character set, 200 bytes with an accented
    // letter become 200 units and go to the shared table, while 200 plain ASCII bytes remain an
    // 8-bit label.
    if (HasNonAscii(text)) {
        PutText(cell, AnsiToWideWithCharset(text, charset));
    } else if (text.size() > kMaxAnsiLabel) {
        cells_.PutSharedString(cell, strings_.AddString(AnsiToWide(text)));
    } else {
        cells_.PutAnsiLabel(cell, text);
    }
}

// The UTF-16 text is kept as it is, so every character survives, also those that no 8-bit code
// page holds.
void TcxXLSExportProvider::StoreWideText(int column, int row, std::u16string_view text) {
    PutText(cells_.At(column, row), text);
}

int TcxXLSExportProvider::CellStyleIndex(int column, int row) const {
    return cells_.At(column, row).style;
}

void TcxXLSExportProvider::SetCellStyleIndex(int column, int row, int styleIndex) {
    cells_.At(column, row).style = styleIndex;
}

bool TcxXLSExportProvider::IsMerged(int column, int row) const {
    return cells_.At(column, row).Merged();
}

// The block's cell format is built now, from the origin's number format at this moment: a value
// put into the block later keeps it.
void TcxXLSExportProvider::MergeBlock(int column, int row, int width, int height, int styleIndex) {
    const uint16_t xf =
        formats_.CellFormat(Pool().StyleAt(styleIndex), cells_.At(column, row).Format(), true);
    for (int c = column; c < column + width; ++c) {
        for (int r = row; r < row + height; ++r) {
            SheetCell& cell = cells_.At(c, r);
            // The mark makes AssignCellFormats pass the cell over, so the xf set here is the one
            // written. A style index set on the cell afterwards changes what CellFacts reports,
            // but not that format.
            cell.kind |= biff::kMergedMark;
            cell.style = styleIndex;
            cell.xf = xf;
        }
    }
}

// Widths are in 1/256 of a character: 36.6 units a pixel at 96 dots per inch.
void TcxXLSExportProvider::StoreColumnWidth(int column, int widthPixels) {
    ByteBuffer body(12);
    // First and last column of the range are the same, so each call adds a record for one column.
    body.U16(static_cast<uint16_t>(column));
    body.U16(static_cast<uint16_t>(column));
    // At a scale factor of 1, 100 pixels give 3660 units; at 1.25, 125 pixels give the same, so
    // the width does not depend on the screen's resolution.
    body.U16(static_cast<uint16_t>(RoundToField(widthPixels * 36.6 / ScreenScaleFactor(), 0xFFFF)));
    body.U16(kColumnRecordXf);
    body.U16(0);  // options
    body.U16(0);  // reserved
    columns_.Append(body.View());
}

// Heights are in twips.
void TcxXLSExportProvider::StoreRowHeight(int row, int heightPixels) {
    ByteBuffer body(16);
    body.U16(static_cast<uint16_t>(row));
    // First column and end column: the row is declared across the full width of the format,
    // however few columns the sheet uses.
    body.U16(0);
    body.U16(kMaxColumns);
    body.U16(RowHeightTwips(heightPixels, ScreenScaleFactor()));
    body.U16(0);
    body.U16(0);
    body.U16(kRowOptions);
    body.U16(biff::kDefaultCellXf);
    rows_.Append(body.View());
}

SheetCellFacts TcxXLSExportProvider::CellFacts(int column, int row) const {
    const SheetCell& cell = cells_.At(column, row);
    SheetCellFacts facts;
    facts.style = cell.style;
    facts.merged = cell.Merged();
    // Dates, times and currency amounts arrive here as kNumber too, because RecordId folds the
    // internal kinds together; only the format tells them apart. A blank cell matches no case and
    // keeps the default kind.
    switch (cell.RecordId()) {
        case biff::kNumber:
            facts.kind = SheetCellFacts::Kind::Number;
            facts.number = LoadUnaligned<double>(cell.value);
            facts.format = cell.Format();
            break;
        case biff::kBoolErr:
            facts.kind = SheetCellFacts::Kind::Boolean;
            facts.number = cell.value[0];
            break;
        case biff::kLabel:
            facts.kind = SheetCellFacts::Kind::Text;
            facts.text = cells_.LabelText(cell);
            break;
        case biff::kLabelSst:
            facts.kind = SheetCellFacts::Kind::Text;
            facts.text = strings_.StringAt(LoadUnaligned<uint32_t>(cell.value));
            break;
        default:
            break;
    }
    return facts;
}

// Building a cell format from the same pooled style and number format gives the same record each
// time, and its colours keep their palette slots once handed out, so one build per pair is enough.
void TcxXLSExportProvider::AssignCellFormats() {
    // Has to list every format that SheetCell::Format can answer. For a missing one the search
    // below would end at position 5, which is the first slot of the next style.
    constexpr NumberFormat kFormats[] = {NumberFormat::General, NumberFormat::Date,
                                         NumberFormat::Time, NumberFormat::DateTime,
                                         NumberFormat::Currency};
    constexpr size_t kFormatCount = std::size(kFormats);
    // One slot per pair of style and format, -1 while not yet built. The entries are wider than
    // the 16-bit index so that -1 cannot be mistaken for one.
    std::vector<int32_t> built(static_cast<size_t>(Pool().StyleCount()) * kFormatCount, -1);
    for (SheetCell& cell : cells_.Cells()) {
        if (cell.Merged()) continue;
        const CellStyle& style = Pool().StyleAt(cell.style);
        const NumberFormat format = cell.Format();
        // Style 3 with Time, at position 2 of the list, uses slot 3 × 5 + 2 = 17.
        const size_t slot =
            static_cast<size_t>(cell.style) * kFormatCount +
            static_cast<size_t>(std::find(std::begin(kFormats), std::end(kFormats), format) -
                                std::begin(kFormats));
        if (built[slot] < 0) built[slot] = formats_.CellFormat(style, format, false);
        cell.xf = static_cast<uint16_t>(built[slot]);
    }
}

void TcxXLSExportProvider::WriteFile() {
    // Must precede the size prediction: building formats can still add fonts, number formats and
    // cell formats, each of which is a record in the stream.
    AssignCellFormats();
    std::vector<MergedRange> ranges;
    ranges.reserve(MergedRanges().size());
    for (const SheetRange& range : MergedRanges()) {
        ranges.push_back(
            {static_cast<uint16_t>(range.firstRow), static_cast<uint16_t>(range.lastRow),
             static_cast<uint16_t>(range.firstColumn), static_cast<uint16_t>(range.lastColumn)});
    }
    const XlsPageSetupRecords pageSetup(PageSetup());
    // Holds references and a span, not copies, so ranges and pageSetup have to live, and ranges
    // must not grow, until the stream is written.
    const WorkbookParts parts{SheetName(), formats_,        strings_, columns_,
                              rows_,       cells_,          ranges,   ColumnCount(),
                              RowCount(),  ShowGridLines(), pageSetup};
    const int64_t streamSize = PredictWorkbookStreamSize(parts);
    // The header and allocation tables depend on the size, so they go first; a size the container
    // cannot hold throws here, before any byte of the stream is written.
    container_.WriteHeader(streamSize, &File());
    BiffStreamWriter writer(File());
    WriteWorkbookStream(parts, writer);
    // The padding goes directly to the file, so anything the writer still holds has to be written
    // out before it.
    writer.Flush();
    // A stream of another size than announced would be a damaged file: it is never put in
    // place of the target.
    if (writer.Offset() != streamSize) throw EcxExportData(ResourceText(scxWorkbookWrite));
    container_.WritePadding(streamSize, File());
}

}  // namespace kord
