// How an exported sheet prints: the page set-up records of the 97–2003 file with their bytes as
// the format lays them out (the print titles' name in the globals after EXTERNSHEET, WSBOOL,
// FOOTER and SETUP at the worksheet's start, before DIMENSIONS), the stream's stated size grown
// by them, and the same set-up in the 2007+ file as openpyxl reads it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "export/xls/biff_records.h"
#include "export/xls/xls_export_provider.h"
#include "export/xlsx/xlsx_export_provider.h"
#include "tests/export/workbook_test.h"

namespace kord::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr uint16_t kName = 0x0018;
constexpr uint16_t kWsBool = 0x0081;
constexpr uint16_t kFooter = 0x0015;
constexpr uint16_t kSetup = 0x00A1;

const SheetPageSetup kGridsSetup{true, 1, 0, 1, "&L&A&RPage &P of &N"};

// The bytes of 0.3 as a little-endian double: the header's and the footer's margin in inches.
std::vector<int> Margin() {
    return {0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0xD3, 0x3F};
}

std::vector<int> SetupBytes(int fitWide, int orientation) {
    std::vector<int> bytes = {9,           0,                  // A4
                              100,         0,                  // scale
                              1,           0,                  // first page number
                              fitWide,     0,                  // pages wide
                              0,           0,                  // pages tall: as many as it takes
                              orientation, 0,                  // 0 landscape, 2 portrait
                              0x58,        0x02, 0x58, 0x02};  // 600 by 600 dots an inch
    for (int twice = 0; twice < 2; ++twice)
        for (int byte : Margin()) bytes.push_back(byte);
    bytes.insert(bytes.end(), {1, 0});  // copies
    return bytes;
}

std::string HexOf(const std::vector<int>& bytes) {
    std::string text;
    static const char kDigits[] = "0123456789ABCDEF";
    for (const int byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

class PageSetup : public WorkbookTest {};

TEST_F(PageSetup, TheRecordsStandWhereTheFormatPutsThemWithTheirBytes) {
    auto sheet = StartSheet("printed.xls", 2, 3);
    sheet->SetPageSetup(kGridsSetup);
    const WorkbookReading reading = FinishAndRead(sheet, {.records = true});
    std::vector<std::string> ids;
    for (const std::string& line : reading.All("record")) {
        const std::string id = line.substr(0, 4);
        if (ids.empty() || ids.back() != id) ids.push_back(id);
    }
    EXPECT_THAT(ids, ElementsAre("0809", "013D", "003D", "0031", "00E0", "0092", "0293", "0085",
                                 "01AE", "0017", "0018", "000A", "0809", "0081", "0015", "00A1",
                                 "0200", "023E", "0201", "000A"));
    // Print_Titles, built in, of sheet 1: rows 1 to 2 of every column, through EXTERNSHEET 0.
    EXPECT_THAT(reading.Records(kName),
                ElementsAre(Hex({0x20, 0,    0,    1, 11, 0, 0, 0, 1, 0, 0, 0,    0, 0,
                                 0,    0x07, 0x3B, 0, 0,  0, 0, 1, 0, 0, 0, 0xFF, 0})));
    // Outline symbols, summaries below and right, fitted to pages.
    EXPECT_THAT(reading.Records(kWsBool), ElementsAre(Hex({0xC1, 0x05})));
    std::vector<int> footer = {19, 0, 1};
    for (const char c : std::string("&L&A&RPage &P of &N")) footer.insert(footer.end(), {c, 0});
    EXPECT_THAT(reading.Records(kFooter), ElementsAre(HexOf(footer)));
    EXPECT_THAT(reading.Records(kSetup), ElementsAre(HexOf(SetupBytes(1, 0))));
}

TEST_F(PageSetup, WhatIsNotAskedForIsNotWritten) {
    const struct {
        const char* name;
        SheetPageSetup setup;
        bool titles;
        std::string wsBool;
        std::string setupBytes;
    } cases[] = {
        {"portrait, not fitted, no titles or footer",
         {false, 0, -1, -1, ""},
         false,
         Hex({0xC1, 0x04}),
         HexOf(SetupBytes(0, 2))},
        {"titles beyond the sheet",
         {true, 1, 0, 7, ""},
         false,
         Hex({0xC1, 0x05}),
         HexOf(SetupBytes(1, 0))},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto sheet = StartSheet("cases.xls", 2, 3);
        sheet->SetPageSetup(testCase.setup);
        const WorkbookReading reading = FinishAndRead(sheet, {.records = true});
        EXPECT_EQ(reading.Records(kName).empty(), !testCase.titles);
        EXPECT_THAT(reading.Records(kFooter), IsEmpty());
        EXPECT_THAT(reading.Records(kWsBool), ElementsAre(testCase.wsBool));
        EXPECT_THAT(reading.Records(kSetup), ElementsAre(testCase.setupBytes));
    }
    // Without a set-up the sheet has none of these records: csv2xls's sheets, for one.
    auto plain = StartSheet("plain.xls", 2, 3);
    const WorkbookReading reading = FinishAndRead(plain, {.records = true});
    for (const uint16_t id : {kName, kWsBool, kFooter, kSetup})
        EXPECT_THAT(reading.Records(id), IsEmpty()) << id;
}

// Both formats hold footers of at most 255 characters, and no picture codes come with pictures.
TEST_F(PageSetup, AFooterIsKeptToWhatBothFormatsHold) {
    auto sheet = StartSheet("footer.xls", 1, 1);
    sheet->SetPageSetup({true, 1, -1, -1, "&G&L&A&[Picture]" + std::string(300, 'x')});
    const WorkbookReading reading = FinishAndRead(sheet, {.records = true});
    std::vector<int> footer = {0xFF, 0, 1};
    for (const char c : "&L&A" + std::string(251, 'x')) footer.insert(footer.end(), {c, 0});
    EXPECT_THAT(reading.Records(kFooter), ElementsAre(HexOf(footer)));
}

TEST_F(PageSetup, TheNewerFormatPrintsTheSame) {
    TcxXLSXExportProvider sheet(PathOf("printed.xlsx"));
    CellStyle base = DefaultCellStyle();
    sheet.SetBaseStyle(base);
    sheet.SetSheetExtent(2, 3, false);
    sheet.SetPageSetup(kGridsSetup);
    sheet.Finish();
    const WorkbookReading reading =
        RunReader(KORD_XLSX_COMPARE_SCRIPT, "--facts '" + PathOf("printed.xlsx") + "'");
    ASSERT_TRUE(reading.ok) << reading.output;
    EXPECT_EQ(reading.One("print"),
              "landscape paper 9 fit True wide 1 tall 0 titles $1:$2 footer &A|Page &P of &N");
}

}  // namespace
}  // namespace kord::testing
