// The Excel 2007+ provider driven through the provider operations as a grid export drives them:
// the same operations given to it and to the Excel 97–2003 provider make workbooks that readers
// written elsewhere (openpyxl and xlrd) see as equal cell by cell; it keeps rows beyond the older
// format's 65,536; and it fails as the older provider does, leaving an existing file as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "export/core/export_exceptions.h"
#include "export/core/export_registry.h"
#include "export/xlsx/xlsx_export_provider.h"
#include "platform/core/code_page.h"
#include "platform/core/resource_strings.h"
#include "platform/core/texts/export_strings.h"
#include "tests/export/workbook_test.h"

namespace kord::testing {
namespace {

// Runs the same export operations through two provider types, chosen by these numbers, and has a
// script compare the resulting files cell by cell. Start creates a provider, pools the default
// style and sets the extent; DescribeSheet then fills the sheet, using the pooled index that Start
// has just stored, and Finish writes the file. The remaining tests drive the newer format alone:
// more rows than the older one holds, column widths at the limit, and errors that leave an
// existing file untouched.
constexpr int kXls = 1;
constexpr int kXlsx = 5;

class XlsxProvider : public WorkbookTest {
protected:
    // The framework builds a fixture for each test, so this registration repeats and has to bear
    // that.
    XlsxProvider() { TcxXLSXExportProvider::Register(); }

    // A provider of `type` started as the grid side starts one.
    std::shared_ptr<IcxExportProvider> Start(int type, const std::string& name, int columns,
                                             int rows) {
        auto provider = TcxExport::NewProvider(type, PathOf(name));
        CellStyle base = DefaultCellStyle();
        provider->SetBaseStyle(base);
        // The index belongs to this provider; a second Start replaces it, so a sheet is described
        // before the next one is started.
        base_ = provider->AddStyle(base);
        provider->SetSheetExtent(columns, rows, false);
        return provider;
    }

    // A plain function pointer accepts only lambdas without captures.
    static CellStyle Style(void (*change)(CellStyle&)) {
        CellStyle style = DefaultCellStyle();
        change(style);
        return style;
    }

    // Every kind of operation, value, style and merge of a grid export, in the order the grid
    // side calls them.
    void DescribeSheet(IcxExportProvider& sheet) {
        CellStyle header = Style([](CellStyle& s) {
            s.SetFontName("Tahoma");
            s.FontSize = 10;
            s.FontStyle.Include(TFontStyle::fsBold);
            s.BrushStyle = CellBrushStyle::Solid;
            s.BrushBkColor = RGB(0xC0, 0xD0, 0xF0);
            for (CellBorder& side : s.Borders) side = {false, 2, RGB(0, 0, 0x80)};
        });
        CellStyle note = Style([](CellStyle& s) {
            s.AlignText = CellAlign::Left;
            s.FontStyle.Include(TFontStyle::fsItalic);
            s.FontStyle.Include(TFontStyle::fsUnderline);
            s.FontColor = RGB(0xFF, 0, 0);
            s.Border(CellSide::Bottom) = {false, 3, RGB(0, 0, 0)};
            s.Border(CellSide::Top).IsDefault = true;
        });
        CellStyle struck = Style([](CellStyle& s) {
            s.AlignText = CellAlign::Right;
            s.SetFontName("MS Sans Serif");
            s.FontCharset = 204;
            s.FontStyle.Include(TFontStyle::fsStrikeOut);
            s.BrushStyle = CellBrushStyle::Solid;
            s.BrushBkColor = RGB(0xFF, 0xFF, 0);
        });
        const int headerStyle = sheet.AddStyle(header);
        const int noteStyle = sheet.AddStyle(note);
        // The sizes all differ (widths 40 to 142, heights 17 to 32), so a mixed-up column or row
        // would show.
        for (int column = 0; column < 7; ++column) sheet.SizeColumn(column, 40 + 17 * column);
        for (int row = 0; row < 6; ++row) sheet.SizeRow(row, 17 + 3 * row);
        for (int column = 0; column < 7; ++column)
            for (int row = 0; row < 6; ++row) sheet.ApplyStyleIndex(column, row, base_);

        // The sizes are height, then width: one row of three columns here, two rows of column 3
        // below. That is why nothing is put into cell (3, 1).
        sheet.MergeAndStyle(0, 0, 1, 3, headerStyle);
        sheet.PutWideText(0, 0, u"Математика — 2010");
        sheet.MergeAndStyle(3, 0, 2, 1, headerStyle);
        sheet.PutAnsiText(3, 0, Utf8ToAnsi("Шк."));
        sheet.PutAnsiText(4, 0, "Name");
        sheet.ApplyStyle(5, 0, struck);
        sheet.PutAnsiText(5, 0, Utf8ToAnsi("Кількість учасників"));
        sheet.ApplyStyleIndex(6, 0, noteStyle);
        sheet.PutWideText(6, 0, u"Ωmega ✓ line\r\nbreak");

        sheet.PutInteger(0, 1, 1079);
        sheet.PutFloat(1, 1, 10.4727);
        // Currency counts ten-thousandths, so 104727 is 10.4727, the amount put as a float beside
        // it.
        sheet.PutCurrency(2, 1, Currency{104727});
        sheet.PutBoolean(4, 1, true);
        // Days since 30 December 1899: 40179 is 1 January 2010, 0.75 is 18:00 with no date,
        // 40179.5 is noon. 35 falls before March 1900, where Excel's serial dates and TDateTime
        // are a day apart.
        sheet.PutDateTime(5, 1, TDateTime{40179});
        sheet.PutDateTime(6, 1, TDateTime{0.75});
        sheet.PutDateTime(0, 2, TDateTime{40179.5});
        sheet.PutDateTime(1, 2, TDateTime{35});
        sheet.PutAnsiText(2, 2, std::string(300, 'x'));
        sheet.PutVariant(3, 2, Variant(Utf8ToAnsi("через варіант")));
        sheet.CopyCellStyle(4, 2, 6, 0);
        sheet.PutFloat(4, 2, -0.5);
        sheet.AddMergedRange(4, 4, 2, 2);
        sheet.PutAnsiText(4, 4, "block");
        sheet.PutFloat(9, 9, 1);  // outside the extent: nothing
    }

    int base_ = 0;
};

TEST_F(XlsxProvider, WritesWhatTheXlsProviderWritesCellByCell) {
    for (const auto& [type, name] :
         {std::pair{kXls, "Математика Київ.xls"}, std::pair{kXlsx, "Математика Київ.xlsx"}}) {
        auto provider = Start(type, name, 7, 6);
        DescribeSheet(*provider);
        provider->Finish();
    }
    const WorkbookReading comparison =
        RunReader(KORD_XLSX_COMPARE_SCRIPT, "'" + PathOf("Математика Київ.xls") + "' '" +
                                                PathOf("Математика Київ.xlsx") + "'");
    EXPECT_TRUE(comparison.ok) << comparison.output;
    // The whole output must match, so an extra line about a difference fails the test as surely as
    // a wrong count; 42 is 7 columns by 6 rows.
    EXPECT_EQ(comparison.output, "compared 42 cells\n");
}

TEST_F(XlsxProvider, KeepsRowsBeyondTheOlderFormatsLimit) {
    constexpr int kRows = 70000;
    auto provider = Start(kXlsx, "long.xlsx", 2, kRows);
    for (int row = 0; row < kRows; ++row) {
        provider->PutInteger(0, row, row);
        provider->PutAnsiText(1, row, "row " + std::to_string(row));
    }
    provider->Finish();
    const WorkbookReading reading =
        RunReader(KORD_XLSX_COMPARE_SCRIPT, "--size '" + PathOf("long.xlsx") + "'");
    ASSERT_TRUE(reading.ok) << reading.output;
    EXPECT_EQ(reading.One("size"), "70000 2");
    EXPECT_EQ(reading.One("last"), "69999 row 69999");
}

// The format holds a column of at most 255 characters (1,790 pixels): a wider one is that wide,
// never wrapped round to a narrow one. Widths read as characters with the padding.
TEST_F(XlsxProvider, AColumnWiderThanTheFormatHoldsIsClampedNeverWrapped) {
    // A width is pixels / 7, cut to whole 256ths of a character: 70 gives 10, 1789 gives 255.571
    // and so 255 + 146/256 = 255.5703125. 1790 gives 255 + 182/256 = 255.7109375, the largest;
    // 1791 would come to about 255.85 and is held there.
    const std::pair<int, std::string> cases[] = {
        {70, "10.0"},
        {1789, "255.5703125"},
        {1790, "255.7109375"},
        {1791, "255.7109375"},
        {2700, "255.7109375"},
        {3000, "255.7109375"},
        {100000, "255.7109375"},
    };
    auto provider = Start(kXlsx, "wide.xlsx", static_cast<int>(std::size(cases)), 1);
    for (size_t column = 0; column < std::size(cases); ++column)
        provider->SizeColumn(static_cast<int>(column), cases[column].first);
    provider->Finish();
    const WorkbookReading reading =
        RunReader(KORD_XLSX_COMPARE_SCRIPT, "--facts '" + PathOf("wide.xlsx") + "'");
    ASSERT_TRUE(reading.ok) << reading.output;
    const std::vector<std::string> widths = reading.All("width");
    ASSERT_EQ(widths.size(), std::size(cases)) << reading.output;
    for (size_t column = 0; column < std::size(cases); ++column)
        EXPECT_EQ(widths[column], std::to_string(column) + " " + cases[column].second)
            << cases[column].first << " pixels";
}

std::string FileText(const std::string& path) {
    // Binary mode keeps the bytes as they are. A file that does not open reads as empty text.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(XlsxProvider, FailsAsTheXlsProviderDoesAndLeavesAnExistingFileAsItWas) {
    EXPECT_EQ(TcxExport::FindProviderClass(kXlsx).ExportName(),
              "Export to MS Excel 2007-365 (*.xlsx)");
    const std::string path = PathOf("kept.xlsx");
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // provider is made for it.
    std::ofstream(path) << "the earlier export";
    {
        // Made without Start, so that no extent is set and the first put is refused. The same put
        // succeeds once the extent is there, yet leaving the block without Finish must not touch
        // the file.
        auto abandoned = TcxExport::NewProvider(kXlsx, path);
        EXPECT_THROW(abandoned->PutFloat(0, 0, 1), EcxExportData) << "a cell before the extent";
        abandoned->SetSheetExtent(1, 1, false);
        abandoned->PutFloat(0, 0, 1);
    }
    EXPECT_EQ(FileText(path), "the earlier export");

    auto provider = Start(kXlsx, "kept.xlsx", 1, 1);
    provider->PutFloat(0, 0, 1);
    provider->Finish();
    EXPECT_EQ(FileText(path).substr(0, 2), "PK") << "a zip container replaced the old file";
    // Finish works once for a provider; a second call is refused.
    EXPECT_THROW(provider->Finish(), EcxExportData);
    // The missing folder is reported when the provider is created, before anything is put into the
    // sheet.
    EXPECT_THROW(TcxExport::NewProvider(kXlsx, PathOf("no/such/folder/book.xlsx")), Exception);
}

}  // namespace
}  // namespace kord::testing
