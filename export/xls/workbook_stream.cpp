/*
 * Lays out a one-sheet workbook as a fixed sequence of BIFF8 records and works out its length
 * beforehand from the same body lengths. GlobalsSize and WorksheetSize mirror WriteWorkbookStream
 * record for record, so a record added, dropped or resized on one side needs the same change on
 * the other. GlobalsSize also serves as the worksheet's position in the sheet entry, where a wrong
 * sum would point readers to the wrong place. The parts are only read here; they have to be
 * complete before the prediction and unchanged until the stream is written.
 */
#include "export/xls/workbook_stream.h"

#include <algorithm>

#include "export/xls/biff_records.h"
#include "export/xls/byte_buffer.h"

namespace kord {
namespace {

constexpr uint16_t kBofLength = 16;
constexpr uint16_t kTabIdLength = 2;
constexpr uint16_t kWindow1Length = 18;
constexpr uint16_t kFixedFontLength = 26;
constexpr uint16_t kXfLength = 20;
// A 16-bit colour count, then four bytes per slot; WritePalette fills exactly this only if the
// palette hands out kSlotCount colours.
constexpr uint16_t kPaletteLength = 2 + 4 * XlsPalette::kSlotCount;
constexpr uint16_t kStyleLength = 4;
constexpr int kStyleCount = 6;
constexpr uint16_t kBoundSheetFixedLength = 8;
constexpr uint16_t kSupBookLength = 4;
constexpr uint16_t kExternSheetLength = 8;
constexpr uint16_t kDimensionsLength = 14;
constexpr uint16_t kWindow2Length = 18;
// A full record has a body of 2 + 1024 × 8 = 8194 bytes, which stays below the 8224 that BIFF8
// allows in one record.
constexpr int kRangesPerMergedCells = 1024;
constexpr int kMergedRangeLength = 8;

constexpr uint16_t kWorkbookGlobals = 0x0005;
constexpr uint16_t kWorksheet = 0x0010;

constexpr int64_t RecordSize(int64_t bodyLength) {
    return biff::kRecordHeaderSize + bodyLength;
}

// Lists and parts that report their own size are added as they are, so their totals must already
// include the record headers; bare body lengths go through RecordSize. The sheet name counts two
// bytes per code unit because WriteBoundSheet stores it as UTF-16 even when it is plain ASCII. The
// closing RecordSize(0) is the end-of-substream record.
int64_t GlobalsSize(const WorkbookParts& parts) {
    return RecordSize(kBofLength) + RecordSize(kTabIdLength) + RecordSize(kWindow1Length) +
           biff::kFixedFontCount * RecordSize(kFixedFontLength) +
           parts.formats.Fonts().TotalSize() + biff::kFixedXfCount * RecordSize(kXfLength) +
           parts.formats.Formats().TotalSize() + RecordSize(kPaletteLength) +
           kStyleCount * RecordSize(kStyleLength) +
           RecordSize(kBoundSheetFixedLength + 2 * static_cast<int64_t>(parts.sheetName.size())) +
           parts.strings.PredictedSize() + RecordSize(kSupBookLength) +
           RecordSize(kExternSheetLength) + parts.pageSetup.GlobalsSize() + RecordSize(0);
}

// Rounds the record count up: 2500 ranges need (2500 + 1023) / 1024 = 3 records, so 20000 bytes of
// ranges plus 3 × 6 bytes of headers and counts, 20018 in all. No ranges give 0, matching
// WriteMergedCells, which then writes no record.
int64_t MergedCellsSize(size_t rangeCount) {
    const auto ranges = static_cast<int64_t>(rangeCount);
    const int64_t records = (ranges + kRangesPerMergedCells - 1) / kRangesPerMergedCells;
    return kMergedRangeLength * ranges + records * RecordSize(2);
}

int64_t WorksheetSize(const WorkbookParts& parts) {
    return RecordSize(kBofLength) + parts.pageSetup.WorksheetSize() +
           RecordSize(kDimensionsLength) + RecordSize(kWindow2Length) + parts.columns.TotalSize() +
           parts.rows.TotalSize() + parts.cells.TotalSize() +
           MergedCellsSize(parts.mergedRanges.size()) + RecordSize(0);
}

void WriteBof(BiffStreamWriter& writer, uint16_t substream) {
    ByteBuffer body(kBofLength);
    body.U16(0x0600);  // BIFF8
    body.U16(substream);
    body.U16(0x0DBB);  // build
    body.U16(0x07CC);  // year
    body.U32(0);       // file history
    body.U32(6);       // lowest version that can read the file
    writer.Record(biff::kBof, body.View());
}

void WriteWindow1(BiffStreamWriter& writer) {
    ByteBuffer body(kWindow1Length);
    // Nine 16-bit fields make up the 18 bytes of kWindow1Length.
    for (const uint16_t field : {480, 105, 17100, 9855, 0x0038, 0, 0, 1, 600}) body.U16(field);
    writer.Record(biff::kWindow1, body.View());
}

void WriteFixedFonts(BiffStreamWriter& writer) {
    ByteBuffer body(kFixedFontLength);
    body.U16(200);  // 10 points
    body.U16(0);
    body.U16(XlsPalette::kAutomaticFont);
    body.U16(400);
    body.U16(0);
    body.Zeros(4);  // underline, family, character set, reserved
    // The name's length in characters, then the flag for two-byte characters. Together with the
    // ten bytes of the name they complete the 26 of kFixedFontLength, so another name changes both
    // this count and that constant.
    body.U8(5);
    body.U8(1);
    body.Utf16(u"Arial");
    for (int i = 0; i < biff::kFixedFontCount; ++i) writer.Record(biff::kFont, body.View());
}

void WriteFixedXfs(BiffStreamWriter& writer) {
    struct FixedXf {
        uint16_t font;
        uint16_t format;
        uint16_t typeAndProtection;
        uint8_t usedAttributes;
    };
    constexpr uint16_t kStyleXf = 0xFFF5;  // a style XF, locked, no parent
    constexpr FixedXf kNormal{0, 0, kStyleXf, 0xF4};
    // A row's position is its cell format index, and WriteStyles refers to these formats by index,
    // so rows must not be reordered. The formats collected during the export are written after
    // them and are numbered from kFixedXfCount.
    constexpr FixedXf kFixedXfs[biff::kFixedXfCount] = {
        {0, 0, kStyleXf, 0x00},
        {1, 0, kStyleXf, 0xF4},
        {1, 0, kStyleXf, 0xF4},
        {2, 0, kStyleXf, 0xF4},
        {2, 0, kStyleXf, 0xF4},
        kNormal,
        kNormal,
        kNormal,
        kNormal,
        kNormal,
        kNormal,
        kNormal,
        kNormal,
        kNormal,
        kNormal,
        {0, 0, 0x0001, 0x00},
        {1, 43, kStyleXf, 0xF8},
    };
    for (const FixedXf& xf : kFixedXfs) {
        ByteBuffer body(kXfLength);
        body.U16(xf.font);
        body.U16(xf.format);
        body.U16(xf.typeAndProtection);
        body.U8(0x20);  // aligned to the bottom
        body.U8(0);
        body.U8(0);
        body.U8(xf.usedAttributes);
        body.Zeros(8);  // no borders, no fill
        // Two 7-bit colour slots share the field: the first in bits 0 to 6, the second in bits 7
        // to 13.
        body.U16(XlsPalette::kAutomaticLine | XlsPalette::kAutomaticBackground << 7);
        writer.Record(biff::kXf, body.View());
    }
}

void WritePalette(BiffStreamWriter& writer, const XlsPalette& palette) {
    ByteBuffer body(kPaletteLength);
    body.U16(XlsPalette::kSlotCount);
    for (const TColor color : palette.Colors()) {
        // The lowest byte goes first: 0x00C08040 is written as 40 80 C0 00.
        body.U8(static_cast<uint8_t>(color));
        body.U8(static_cast<uint8_t>(color >> 8));
        body.U8(static_cast<uint8_t>(color >> 16));
        body.U8(0);
    }
    writer.Record(biff::kPalette, body.View());
}

void WriteStyles(BiffStreamWriter& writer) {
    struct BuiltInStyle {
        uint16_t xf;
        uint8_t id;
    };
    constexpr BuiltInStyle kStyles[kStyleCount] = {{0x8010, 3}, {0x8011, 6}, {0x8010, 4},
                                                   {0x8010, 7}, {0x8000, 0}, {0x8010, 5}};
    for (const BuiltInStyle& style : kStyles) {
        const uint8_t body[kStyleLength] = {static_cast<uint8_t>(style.xf),
                                            static_cast<uint8_t>(style.xf >> 8), style.id, 0xFF};
        writer.Record(biff::kStyle, body);
    }
}

void WriteBoundSheet(BiffStreamWriter& writer, std::u16string_view name, int64_t worksheetOffset) {
    ByteBuffer body(kBoundSheetFixedLength + 2 * name.size());
    // Counted from the start of the workbook stream, not of the file. It fits 32 bits because
    // TcxXLSWorkBookWriter refuses a stream above kMaxStreamSize before anything of it is written.
    body.U32(static_cast<uint32_t>(worksheetOffset));
    body.U16(0);  // a visible worksheet
    // The length field is a single byte, hence the limit of 255 code units on the sheet name.
    body.U8(static_cast<uint8_t>(name.size()));
    body.U8(1);
    body.Utf16(name);
    writer.Record(biff::kBoundSheet, body.View());
}

void WriteSelfReference(BiffStreamWriter& writer) {
    const uint8_t supBook[kSupBookLength] = {1, 0, 0x01, 0x04};  // one sheet, this workbook
    writer.Record(biff::kSupBook, supBook);
    // One entry: link 0, first sheet 0, last sheet 0.
    const uint8_t externSheet[kExternSheetLength] = {1, 0, 0, 0, 0, 0, 0, 0};
    writer.Record(biff::kExternSheet, externSheet);
}

void WriteDimensions(BiffStreamWriter& writer, int columnCount, int rowCount) {
    ByteBuffer body(kDimensionsLength);
    body.U32(0);
    // The upper bounds are one past the last row and column, so 5 columns by 10 rows give 0, 10,
    // 0, 5. A negative count is written as an empty extent instead of wrapping to a huge one.
    body.U32(static_cast<uint32_t>(std::max(rowCount, 0)));
    body.U16(0);
    body.U16(static_cast<uint16_t>(std::max(columnCount, 0)));
    body.U16(0);
    writer.Record(biff::kDimensions, body.View());
}

void WriteWindow2(BiffStreamWriter& writer, bool showGridLines) {
    ByteBuffer body(kWindow2Length);
    // The two values differ only in bit 0x0002, which shows the grid lines.
    body.U16(showGridLines ? 0x06B6 : 0x06B4);
    body.U16(0);   // top row
    body.U16(0);   // left column
    body.U16(64);  // grid line colour
    body.Zeros(10);
    writer.Record(biff::kWindow2, body.View());
}

void WriteMergedCells(BiffStreamWriter& writer, std::span<const MergedRange> ranges) {
    while (!ranges.empty()) {
        // Takes at most 1024 ranges a turn, so 2500 go out as 1024, 1024 and 452. This split must
        // stay the one that MergedCellsSize counts.
        const auto chunk = ranges.first(std::min<size_t>(ranges.size(), kRangesPerMergedCells));
        ByteBuffer body(2 + kMergedRangeLength * chunk.size());
        body.U16(static_cast<uint16_t>(chunk.size()));
        for (const MergedRange& range : chunk) {
            body.U16(range.firstRow);
            body.U16(range.lastRow);
            body.U16(range.firstColumn);
            body.U16(range.lastColumn);
        }
        writer.Record(biff::kMergedCells, body.View());
        ranges = ranges.subspan(chunk.size());
    }
}

}  // namespace

int64_t PredictWorkbookStreamSize(const WorkbookParts& parts) {
    return GlobalsSize(parts) + WorksheetSize(parts);
}

void WriteWorkbookStream(const WorkbookParts& parts, BiffStreamWriter& writer) {
    WriteBof(writer, kWorkbookGlobals);
    const uint8_t tabId[kTabIdLength] = {0, 0};
    writer.Record(biff::kTabId, tabId);
    WriteWindow1(writer);
    WriteFixedFonts(writer);
    // These fonts come after the fixed ones, and fonts are referred to by their place in this
    // order, so the two writes cannot be swapped.
    parts.formats.Fonts().WriteAll(writer);
    WriteFixedXfs(writer);
    parts.formats.Formats().WriteAll(writer);
    WritePalette(writer, parts.formats.Palette());
    WriteStyles(writer);
    // The worksheet follows the globals, whose size is known, so its position is written at once.
    WriteBoundSheet(writer, parts.sheetName, GlobalsSize(parts));
    parts.strings.WriteTable(writer);
    WriteSelfReference(writer);
    parts.pageSetup.WriteGlobals(writer);
    writer.Record(biff::kEof, {});

    WriteBof(writer, kWorksheet);
    parts.pageSetup.WriteWorksheet(writer);
    WriteDimensions(writer, parts.columnCount, parts.rowCount);
    WriteWindow2(writer, parts.showGridLines);
    parts.columns.WriteAll(writer);
    parts.rows.WriteAll(writer);
    parts.cells.WriteAll(writer);
    WriteMergedCells(writer, parts.mergedRanges);
    writer.Record(biff::kEof, {});
}

}  // namespace kord
