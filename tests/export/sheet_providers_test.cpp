// The two workbook providers share one set of rules for the provider operations: the cases where
// they once drifted apart (negative sheet sizes, merges from the last row or column, merges left
// over after a new sheet size, values neither format holds) give both the same sheet, each
// within its own format's limits. fuzz_workbook_providers compares them on random operations.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "export/core/export_exceptions.h"
#include "export/xls/xls_export_provider.h"
#include "export/xlsx/xlsx_export_provider.h"
#include "platform/core/exceptions.h"
#include "tests/export/workbook_test.h"

namespace kord::testing {
namespace {

using Kind = SheetCellFacts::Kind;

// Runs one table of cases against both workbook providers and checks that each ends up with the
// same sheet. A case is a pair of functions: the first drives a provider, the second reads back
// its extent, merged ranges and cell facts. Both get the format's own limits, so a case about the
// last row or column fits either format. Start prepares each provider with the base style as pool
// entry 0 and a bold one as entry 1, and the cases count on those two numbers. The table's checks
// read the provider's state without finishing the file; a separate test finishes and reads back
// sheets that never had an extent.
struct ProviderCase {
    const char* name;
    // Operations on a provider whose format holds `limits`; the base style is pool entry 0.
    std::function<void(TcxSheetExportProvider&, SheetLimits limits)> operations;
    // What the sheet holds afterwards, the same in both formats.
    std::function<void(const TcxSheetExportProvider&, SheetLimits limits)> expect;
};

// Both counts read -1 until an extent is accepted, which sets this state apart from a sheet of
// zero columns or rows.
void ExpectNoExtent(const TcxSheetExportProvider& sheet, SheetLimits) {
    EXPECT_EQ(sheet.ColumnCount(), -1);
    EXPECT_EQ(sheet.RowCount(), -1);
}

// The cases merge in a style other than 0, so finding the base style here shows that the refused
// or discarded merge left no style behind either.
void ExpectNoMerge(const TcxSheetExportProvider& sheet, int column, int row) {
    EXPECT_TRUE(sheet.MergedRanges().empty());
    EXPECT_FALSE(sheet.CellFacts(column, row).merged);
    EXPECT_EQ(sheet.CellFacts(column, row).style, 0);
}

// MergeAndStyle takes column, row, row span, column span and style: the position starts with the
// column, the span with the rows. The checks return void, so a failed ASSERT leaves only that
// check and the later cases still run.
const ProviderCase kCases[] = {
    {"a negative column count leaves the sheet without an extent",
     [](TcxSheetExportProvider& sheet, SheetLimits) {
         sheet.SetSheetExtent(-1, 3, false);
         // With no extent there is no cell to put into, so the call throws instead of being
         // dropped.
         EXPECT_THROW(sheet.PutFloat(0, 0, 1), EcxExportData);
     },
     ExpectNoExtent},
    {"a negative row count leaves the sheet without an extent",
     [](TcxSheetExportProvider& sheet, SheetLimits) {
         sheet.SetSheetExtent(3, -5, false);
         // Merges follow the same rule as values: without an extent they throw.
         EXPECT_THROW(sheet.MergeAndStyle(0, 0, 2, 2, 0), EcxExportData);
     },
     ExpectNoExtent},
    {"a negative count after an extent keeps the extent and its cells",
     [](TcxSheetExportProvider& sheet, SheetLimits) {
         sheet.SetSheetExtent(2, 2, false);
         sheet.PutFloat(1, 1, 7);
         // One negative count is enough to refuse the whole call, although the row count of 4 is
         // valid. The 7 put before must survive, whereas an accepted extent would have cleared it.
         sheet.SetSheetExtent(-3, 4, false);
     },
     [](const TcxSheetExportProvider& sheet, SheetLimits) {
         EXPECT_EQ(sheet.ColumnCount(), 2);
         EXPECT_EQ(sheet.CellFacts(1, 1).number, 7);
     }},
    {"a merge from the format's last column merges nothing",
     [](TcxSheetExportProvider& sheet, SheetLimits limits) {
         sheet.SetSheetExtent(limits.columns, 2, false);
         // Two rows by one column would fit the sheet, yet a merge starting in the format's last
         // column is dropped whole.
         sheet.MergeAndStyle(limits.columns - 1, 0, 2, 1, 1);
         sheet.MergeAndStyle(limits.columns - 2, 0, 1, 5, 1);  // cut to the last two columns
     },
     [](const TcxSheetExportProvider& sheet, SheetLimits limits) {
         EXPECT_FALSE(sheet.CellFacts(limits.columns - 1, 1).merged);
         // Exactly one range shows that the first merge left nothing; the assertion also guards
         // the indexing below.
         ASSERT_EQ(sheet.MergedRanges().size(), 1u);
         EXPECT_EQ(sheet.MergedRanges()[0].firstColumn, limits.columns - 2);
         EXPECT_EQ(sheet.MergedRanges()[0].lastColumn, limits.columns - 1);
         EXPECT_TRUE(sheet.CellFacts(limits.columns - 1, 0).merged);
     }},
    {"a merge from the format's last row merges nothing",
     [](TcxSheetExportProvider& sheet, SheetLimits limits) {
         sheet.SetSheetExtent(2, limits.rows, false);
         // One row by two columns, so the block lies within the sheet and only its start in the
         // last row rules it out.
         sheet.MergeAndStyle(0, limits.rows - 1, 1, 2, 1);
     },
     [](const TcxSheetExportProvider& sheet, SheetLimits limits) {
         ExpectNoMerge(sheet, 0, limits.rows - 1);
     }},
    {"a new extent is a fresh sheet: no merged range is left over",
     [](TcxSheetExportProvider& sheet, SheetLimits) {
         sheet.SetSheetExtent(4, 4, false);
         sheet.MergeAndStyle(0, 0, 2, 2, 1);
         sheet.PutFloat(0, 0, 1);
         // Both the merge and the number sit at 0,0, which the smaller sheet still has, so their
         // absence comes from the reset and not from the cut in size.
         sheet.SetSheetExtent(3, 3, false);
     },
     [](const TcxSheetExportProvider& sheet, SheetLimits) {
         ExpectNoMerge(sheet, 0, 0);
         EXPECT_EQ(sheet.CellFacts(0, 0).kind, Kind::Blank);
         EXPECT_EQ(sheet.ColumnCount(), 3);
     }},
    {"a block reaching past the extent is cut to it; a block of no cells merges nothing",
     [](TcxSheetExportProvider& sheet, SheetLimits) {
         sheet.SetSheetExtent(3, 3, false);
         // Nine by nine from 1,1 in a sheet of three by three keeps rows 1 to 2 and columns 1 to
         // 2.
         sheet.MergeAndStyle(1, 1, 9, 9, 1);
         // A row span of zero and, next, a negative column span: both are ignored without an
         // exception, and 0,0 stays unmerged.
         sheet.MergeAndStyle(0, 0, 0, 3, 1);
         sheet.MergeAndStyle(0, 0, 3, -1, 1);
     },
     [](const TcxSheetExportProvider& sheet, SheetLimits) {
         ASSERT_EQ(sheet.MergedRanges().size(), 1u);
         const SheetRange range = sheet.MergedRanges()[0];
         EXPECT_EQ(range.firstRow, 1);
         EXPECT_EQ(range.lastRow, 2);
         EXPECT_EQ(range.lastColumn, 2);
         EXPECT_FALSE(sheet.CellFacts(0, 0).merged);
         // The far corner of the cut block carries the merge's style, so the style is applied to
         // more than the first cell.
         EXPECT_EQ(sheet.CellFacts(2, 2).style, 1);
     }},
    {"a merge in a style the pool never had changes nothing",
     [](TcxSheetExportProvider& sheet, SheetLimits) {
         sheet.SetSheetExtent(3, 3, false);
         // The pool holds only entries 0 and 1. The check looks at 1,1, the far corner of the
         // block, and at the list of ranges, so the exception must come before either is touched.
         EXPECT_THROW(sheet.MergeAndStyle(0, 0, 2, 2, 99), EListError);
     },
     [](const TcxSheetExportProvider& sheet, SheetLimits) { ExpectNoMerge(sheet, 1, 1); }},
    {"a number neither format holds puts nothing",
     [](TcxSheetExportProvider& sheet, SheetLimits) {
         sheet.SetSheetExtent(3, 1, false);
         sheet.PutFloat(0, 0, std::numeric_limits<double>::quiet_NaN());
         sheet.PutFloat(1, 0, -std::numeric_limits<double>::infinity());
         // Dates are held as a double too, so an infinite one is turned away like a plain number.
         sheet.PutDateTime(2, 0, TDateTime{std::numeric_limits<double>::infinity()});
     },
     [](const TcxSheetExportProvider& sheet, SheetLimits) {
         for (int column = 0; column < 3; ++column)
             EXPECT_EQ(sheet.CellFacts(column, 0).kind, Kind::Blank) << column;
     }},
    {"texts lose their carriage returns, and one of nothing else puts nothing",
     [](TcxSheetExportProvider& sheet, SheetLimits) {
         sheet.SetSheetExtent(3, 1, false);
         sheet.PutWideText(0, 0, u"a\r\nb");
         sheet.PutAnsiText(1, 0, "\r\r");
         sheet.PutFloat(2, 0, 5);
         // Nothing is left of this text once its carriage return is gone, and it must not blank
         // the 5 already in the cell.
         sheet.PutWideText(2, 0, u"\r");
     },
     [](const TcxSheetExportProvider& sheet, SheetLimits) {
         EXPECT_EQ(sheet.CellFacts(0, 0).text, u"a\nb");
         EXPECT_EQ(sheet.CellFacts(1, 0).kind, Kind::Blank);
         EXPECT_EQ(sheet.CellFacts(2, 0).number, 5);
     }},
};

class SheetProviders : public WorkbookTest {
protected:
    // The base style has to go in first to become entry 0; the bold one then gets 1, which is
    // checked because the table's merges name that number.
    std::unique_ptr<TcxSheetExportProvider> Start(bool newer, const std::string& name) {
        std::unique_ptr<TcxSheetExportProvider> sheet;
        if (newer)
            sheet = std::make_unique<TcxXLSXExportProvider>(PathOf(name + ".xlsx"));
        else
            sheet = std::make_unique<TcxXLSExportProvider>(PathOf(name + ".xls"));
        CellStyle base = DefaultCellStyle();
        sheet->SetBaseStyle(base);
        CellStyle bold = DefaultCellStyle();
        bold.FontStyle = {TFontStyle::fsBold};
        EXPECT_EQ(sheet->AddStyle(bold), 1);
        return sheet;
    }
};

TEST_F(SheetProviders, BothFormatsKeepTheSameSheetInTheCasesThatOnceDrifted) {
    int number = 0;
    for (const ProviderCase& testCase : kCases) {
        SCOPED_TRACE(testCase.name);
        // The running number gives each case its own pair of file names.
        const std::string name = "case" + std::to_string(number++);
        auto older = Start(false, name);
        auto newer = Start(true, name);
        // The limits are passed columns first, then rows, each from the provider's own class.
        testCase.operations(*older,
                            {TcxXLSExportProvider::kMaxColumns, TcxXLSExportProvider::kMaxRows});
        testCase.operations(*newer,
                            {TcxXLSXExportProvider::kMaxColumns, TcxXLSXExportProvider::kMaxRows});
        testCase.expect(*older,
                        {TcxXLSExportProvider::kMaxColumns, TcxXLSExportProvider::kMaxRows});
        testCase.expect(*newer,
                        {TcxXLSXExportProvider::kMaxColumns, TcxXLSXExportProvider::kMaxRows});
    }
}

// A sheet whose extent was never set, as a grid with no column gives, is written without cells by
// both formats.
TEST_F(SheetProviders, ASheetWithoutAnExtentIsWrittenEmptyByBoth) {
    auto older = Start(false, "empty");
    auto newer = Start(true, "empty");
    older->Finish();
    newer->Finish();
    // The two readers count an empty sheet differently, so the expected sizes differ although
    // neither file has a cell.
    EXPECT_EQ(ReadWorkbook(PathOf("empty.xls"), {.summary = true}).One("size"), "0 0");
    const WorkbookReading reading =
        RunReader(KORD_XLSX_COMPARE_SCRIPT, "--facts '" + PathOf("empty.xlsx") + "'");
    EXPECT_TRUE(reading.ok) << reading.output;
    EXPECT_EQ(reading.One("size"), "1 1");  // how openpyxl counts a sheet without cells
}

}  // namespace
}  // namespace kord::testing
