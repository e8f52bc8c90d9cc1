#include "export/xls/page_setup_records.h"

#include "export/xls/biff_records.h"
#include "export/xls/byte_buffer.h"
#include "platform/core/code_page.h"

namespace kord {
namespace {

constexpr uint16_t kName = 0x0018;
constexpr uint16_t kWsBool = 0x0081;
constexpr uint16_t kFooter = 0x0015;
constexpr uint16_t kSetup = 0x00A1;

constexpr uint16_t kBuiltInName = 0x0020;
constexpr uint8_t kPrintTitles = 0x07;
constexpr uint8_t kArea3d = 0x3B;
constexpr uint16_t kLastColumn = 0x00FF;
// Outline symbols shown, summary rows below and columns right of their details, and the sheet
// fitted to pages when asked.
constexpr uint16_t kWsBoolUsual = 0x04C1;
constexpr uint16_t kFitToPage = 0x0100;
constexpr uint16_t kPaperA4 = 9;
constexpr uint16_t kPortrait = 0x0002;
constexpr uint16_t kPrintResolution = 600;
constexpr double kHeaderFooterMarginInches = 0.3;

// Print_Titles of the one sheet: the rows, across every column, through EXTERNSHEET entry 0.
std::vector<uint8_t> PrintTitlesName(int firstRow, int lastRow) {
    ByteBuffer formula(11);
    formula.U8(kArea3d);
    formula.U16(0);  // the EXTERNSHEET entry of the sheet
    formula.U16(static_cast<uint16_t>(firstRow));
    formula.U16(static_cast<uint16_t>(lastRow));
    formula.U16(0);  // first column, absolute
    formula.U16(kLastColumn);
    ByteBuffer body(27);
    body.U16(kBuiltInName);
    body.U8(0);  // no keyboard shortcut
    body.U8(1);  // the name: one character, the built-in name's code
    body.U16(static_cast<uint16_t>(formula.View().size()));
    body.U16(0);
    body.U16(1);    // the name belongs to sheet 1
    body.Zeros(4);  // no menu, description, help or status texts
    body.U8(0);     // 8-bit characters
    body.U8(kPrintTitles);
    body.Bytes(formula.View());
    return {body.View().begin(), body.View().end()};
}

std::vector<uint8_t> FooterText(const std::string& utf8) {
    const std::u16string text = Utf8ToWide(utf8);
    ByteBuffer body(3 + 2 * text.size());
    body.U16(static_cast<uint16_t>(text.size()));
    body.U8(1);  // UTF-16 characters
    body.Utf16(text);
    return {body.View().begin(), body.View().end()};
}

std::vector<uint8_t> Setup(const SheetPageSetup& setup) {
    ByteBuffer body(34);
    body.U16(kPaperA4);
    body.U16(100);  // scale, in per cent, when not fitted
    body.U16(1);    // first page number
    body.U16(static_cast<uint16_t>(setup.fitToPagesWide));
    body.U16(0);  // as many pages tall as it takes
    body.U16(setup.landscape ? 0 : kPortrait);
    body.U16(kPrintResolution);
    body.U16(kPrintResolution);
    body.F64(kHeaderFooterMarginInches);
    body.F64(kHeaderFooterMarginInches);
    body.U16(1);  // copies
    return {body.View().begin(), body.View().end()};
}

std::vector<uint8_t> U16Body(uint16_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
}

}  // namespace

XlsPageSetupRecords::XlsPageSetupRecords(const std::optional<SheetPageSetup>& setup) {
    if (!setup) return;
    if (setup->titleFirstRow >= 0)
        globals_.push_back({kName, PrintTitlesName(setup->titleFirstRow, setup->titleLastRow)});
    worksheet_.push_back(
        {kWsBool, U16Body(setup->fitToPagesWide > 0 ? kWsBoolUsual | kFitToPage : kWsBoolUsual)});
    if (!setup->footer.empty()) worksheet_.push_back({kFooter, FooterText(setup->footer)});
    worksheet_.push_back({kSetup, Setup(*setup)});
}

int64_t XlsPageSetupRecords::SizeOf(const std::vector<Record>& records) {
    int64_t size = 0;
    for (const Record& record : records)
        size += biff::kRecordHeaderSize + static_cast<int64_t>(record.body.size());
    return size;
}

void XlsPageSetupRecords::Write(const std::vector<Record>& records, BiffStreamWriter& writer) {
    for (const Record& record : records) writer.Record(record.id, record.body);
}

int64_t XlsPageSetupRecords::GlobalsSize() const {
    return SizeOf(globals_);
}

int64_t XlsPageSetupRecords::WorksheetSize() const {
    return SizeOf(worksheet_);
}

void XlsPageSetupRecords::WriteGlobals(BiffStreamWriter& writer) const {
    Write(globals_, writer);
}

void XlsPageSetupRecords::WriteWorksheet(BiffStreamWriter& writer) const {
    Write(worksheet_, writer);
}

}  // namespace kord
