// A subject grid as a sheet: the band and column caption rows with their merges, one sheet row
// per grid row in grid order, values and styles of the cells, column widths from the screen.
#include <gmock/gmock.h>

#include <cmath>

#include "grid_export_fixture.h"
#include "platform/ui/grid/dialogs/filter_values.h"
#include "tests/platform/ui/widget_events.h"

namespace kord::testing {
namespace {

using ::testing::ElementsAre;

std::vector<ResultRow> ThreeSchools() {
    return {
        {"Ліцей №3", 5, 45, {100000, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Гімназія №1", 3, 120, {237257, 762743}},
        {"Школа №2", 1, 80, {std::nullopt, 500000}},
    };
}

// The sheet width xlrd reads for a column of this many pixels.
int WidthUnits(int pixels) {
    return static_cast<int>(std::lround(pixels * 36.6));
}

class SubjectSheet : public GridExportTest {};

TEST_F(SubjectSheet, CaptionRowsThenOneRowPerSchoolInGridOrder) {
    subject.Attach(ThreeSchools());
    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    EXPECT_EQ(sheet.One("size"), "5 13");
    // The band captions, each one merged range over its columns; "Всього" covers one column.
    EXPECT_THAT(sheet.All("merged"), ElementsAre("0 0 0 1", "0 0 3 12"));
    EXPECT_EQ(CellOf(sheet, 0, 0), "text Навчальний заклад");
    EXPECT_EQ(CellOf(sheet, 0, 2), "text Всього");
    EXPECT_EQ(CellOf(sheet, 0, 3), "text % абітурієнтів");
    EXPECT_EQ(CellOf(sheet, 1, 0), "text Назва");
    EXPECT_EQ(CellOf(sheet, 1, 1), "text Тип");
    EXPECT_EQ(CellOf(sheet, 1, 2), "text взяли участь");
    EXPECT_EQ(CellOf(sheet, 1, 12), "text від 10");
    // Sorted by name as the grid shows them; types as their names, counts and shares as numbers.
    EXPECT_EQ(CellOf(sheet, 2, 0), "text Гімназія №1");
    EXPECT_EQ(CellOf(sheet, 2, 1), "text Гімназія");
    EXPECT_EQ(CellOf(sheet, 2, 2), "number 120.0");
    EXPECT_EQ(CellOf(sheet, 2, 3), "number 23.7257");
    EXPECT_EQ(CellOf(sheet, 2, 4), "number 76.2743");
    EXPECT_EQ(CellOf(sheet, 3, 0), "text Ліцей №3");
    EXPECT_EQ(CellOf(sheet, 4, 0), "text Школа №2");
    // A null share leaves the cell empty, with its style and frame.
    EXPECT_EQ(CellOf(sheet, 4, 3), "blank ");
    EXPECT_EQ(FormatOf(sheet, 4, 3, "lines"), "1,1,1,1");
}

TEST_F(SubjectSheet, CellsCarryTheGridsColoursFontsFramesAndAlignments) {
    subject.Attach(ThreeSchools());
    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    // Captions: centred, framed in the button shadow, in the header style's font and colour.
    for (int row : {0, 1}) {
        EXPECT_EQ(FormatOf(sheet, row, 0, "font"), "MS");  // "MS Sans Serif"
        EXPECT_EQ(FormatOf(sheet, row, 0, "colour"), "0000CC");
        EXPECT_EQ(FormatOf(sheet, row, 0, "align"), "2");
        EXPECT_EQ(FormatOf(sheet, row, 0, "lines"), "1,1,1,1");
    }
    // Data: even rows (the first, third, …) and odd rows in their colours, the focused first
    // row included; framed in teal; names left, types and numbers right; the count bold.
    EXPECT_EQ(FormatOf(sheet, 2, 0, "fill"), "1:F4F8FD");
    EXPECT_EQ(FormatOf(sheet, 3, 0, "fill"), "1:F9FBFB");
    EXPECT_EQ(FormatOf(sheet, 4, 5, "fill"), "1:F4F8FD");
    EXPECT_EQ(FormatOf(sheet, 2, 0, "linecolours"), "008080,008080,008080,008080");
    EXPECT_EQ(FormatOf(sheet, 2, 0, "font"), "Tahoma");
    EXPECT_EQ(FormatOf(sheet, 2, 0, "align"), "1");
    EXPECT_EQ(FormatOf(sheet, 2, 1, "align"), "3");
    EXPECT_EQ(FormatOf(sheet, 2, 3, "align"), "3");
    EXPECT_EQ(FormatOf(sheet, 2, 2, "weight"), "700");
    EXPECT_EQ(FormatOf(sheet, 2, 3, "weight"), "400");
}

TEST_F(SubjectSheet, TheFocusedRowKeepsItsEvenOrOddColours) {
    subject.Attach(ThreeSchools());
    subject.view->SetFocusedRecordIndex(1);
    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    EXPECT_EQ(FormatOf(sheet, 3, 0, "fill"), "1:F9FBFB");
    EXPECT_EQ(FormatOf(sheet, 3, 0, "weight"), "400");
    EXPECT_EQ(FormatOf(sheet, 3, 0, "colour"), FormatOf(sheet, 2, 0, "colour"));
}

TEST_F(SubjectSheet, ColumnWidthsAreTheWidthsOnScreen) {
    subject.Attach(ThreeSchools());
    std::vector<std::string> expected;
    const TcxGridTableViewInfo& layout = subject.view->ViewInfo();
    for (size_t c = 0; c < layout.ColumnHeaders().size(); ++c)
        expected.push_back(
            std::to_string(c) + " " +
            std::to_string(WidthUnits(layout.ColumnHeaders()[c].OwnBounds().Width())));
    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    EXPECT_EQ(sheet.All("width"), expected);
    // A wider grid widens the columns that size with it, and only those.
    subject.grid.resize(1600, 500);
    subject.view->LayoutChanged();
    const WorkbookReading wide = ExportAndRead("wide.xls");
    EXPECT_NE(wide.All("width")[0], sheet.All("width")[0]);
    EXPECT_EQ(wide.All("width")[1], sheet.All("width")[1]);
}

// Each row is as tall as the lines of its texts, measured as the grid measures its cells: the
// captions that take two lines, a school's name that wraps and a short one broken by a line feed
// get their height, a row of one line keeps the workbook's default.
TEST_F(SubjectSheet, RowsAreAsTallAsTheLinesOfTheirTexts) {
    const std::string longName =
        "Загальноосвітня школа І-ІІІ ступенів №1 з поглибленим вивченням іноземних мов та "
        "інформатики імені Тараса Григоровича Шевченка міської ради";
    const std::string brokenName = "Ліцей\n№2";
    subject.Attach({{"Гімназія №1", 3, 120, {237257}},
                    {longName, 1, 80, {500000}},
                    {brokenName, 2, 90, {300000}}});
    const TcxGridTableViewInfo& layout = subject.view->ViewInfo();
    const TcxGridColumnHeaderViewInfo& name = layout.ColumnHeaders()[0];
    const auto pixelsOf = [&](int lines, const TFont& font) {
        return lines * layout.Metrics(font).height() + 2 * TcxGridTableViewInfo::kCellTextMargin +
               1;
    };
    const auto twipsOf = [](int pixels) {
        return std::to_string(static_cast<int>(std::nearbyint(pixels * 20 / 1.325)));
    };
    const auto linesIn = [&](const TFont& font, const std::string& text, const TRect& cell) {
        return layout.LineCount(font, text,
                                cell.Width() - 2 * TcxGridTableViewInfo::kCellTextMargin);
    };
    // As the cells' widths hold their texts in the fonts of the cells' styles.
    const TFont content = subject.view->ContentParams(subject.view->Records(1), name.Column).Font;
    const int nameLines = linesIn(content, Utf8ToAnsi(longName), name.OwnBounds());
    ASSERT_GE(nameLines, 2) << "the fixture's name must wrap";
    // The grid lays the line feed out as a space; the sheet starts a line there.
    ASSERT_EQ(linesIn(content, Utf8ToAnsi(brokenName), name.OwnBounds()), 1);
    int captions = 0;  // the height the tallest column caption needs
    for (const TcxGridColumnHeaderViewInfo& header : layout.ColumnHeaders()) {
        const int lines = linesIn(header.Params.Font, header.Column->Caption(), header.OwnBounds());
        if (lines > 1) captions = std::max(captions, pixelsOf(lines, header.Params.Font));
    }
    ASSERT_GT(captions, 0) << "a caption of two lines (\"взяли участь\")";

    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    EXPECT_THAT(sheet.All("height"),
                ElementsAre("1 " + twipsOf(captions), "3 " + twipsOf(pixelsOf(nameLines, content)),
                            "4 " + twipsOf(pixelsOf(2, content))));
    EXPECT_EQ(CellOf(sheet, 3, 0), "text " + longName);
}

TEST_F(SubjectSheet, TheCountryWithoutRowsGivesTheTwoCaptionRowsOnly) {
    subject.Attach({});
    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    EXPECT_EQ(sheet.One("size"), "2 13");
    EXPECT_EQ(CellOf(sheet, 1, 2), "text взяли участь");
}

TEST_F(SubjectSheet, UserSortAndUserFilterDecideTheRows) {
    subject.Attach(ThreeSchools());
    subject.view->HeaderClicked(*subject.count, false);  // ascending by count
    subject.view->DataController().Filter().Root().AddItem(
        subject.count->Index(), TcxFilterOperatorKind::foGreater, Variant(50), "50");
    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    EXPECT_EQ(sheet.One("size"), "4 13");
    EXPECT_EQ(CellOf(sheet, 2, 0), "text Школа №2");
    EXPECT_EQ(CellOf(sheet, 3, 0), "text Гімназія №1");
}

// The user filters by type, sorts by a column, then takes the filter off with the filter box's
// button: every row, those the filter had hidden too, shows in the chosen order, and the
// workbook has the rows in the order shown.
struct SortAfterFilter {
    const char* name;
    TcxGridDBBandedColumn* GridFixture::*column;
    int headerClicks;  // one ascending, two descending
    int sheetColumn;
    std::vector<std::string> shown;    // the column's texts, row by row
    std::vector<std::string> written;  // its cells as read back
};

class SortedAfterAFilter : public GridExportTest,
                           public ::testing::WithParamInterface<SortAfterFilter> {};

TEST_P(SortedAfterAFilter, TakingTheFilterOffShowsEveryRowInOrderOnScreenAndInTheFile) {
    const SortAfterFilter& c = GetParam();
    subject.Attach({{"Гімназія №2", 3, 40},
                    {"Ліцей", 5, 120},
                    {"Академія", 1, 300},
                    {"Гімназія №1", 3, 75},
                    {"Колегіум", 8, 15},
                    {"Школа №7", 10, 7}});
    const std::vector<TcxFilterListEntry> types = FilterListEntries(*subject.view, *subject.type);
    const auto gymnasiums = std::find_if(types.begin(), types.end(), [](const auto& entry) {
        return AnsiToUtf8(entry.Text) == "Гімназія";
    });
    ASSERT_NE(gymnasiums, types.end());
    ApplyFilterListEntry(*subject.view, *subject.type, *gymnasiums);
    ASSERT_EQ(subject.view->RecordCount(), 2);
    const TcxGridColumn& sorted = *(subject.*c.column);
    for (int click = 0; click < c.headerClicks; ++click)
        Click(subject.grid, CenterOf(subject.view->ViewInfo().ColumnHeaderOf(sorted)->OwnBounds()));
    Click(subject.grid, CenterOf(subject.view->ViewInfo().FilterBox().CloseButton));
    ASSERT_EQ(subject.view->RecordCount(), 6) << "the filter is off";

    std::vector<std::string> shown;
    for (int row = 0; row < 6; ++row)
        shown.push_back(AnsiToUtf8(subject.view->DisplayText(subject.view->Records(row), sorted)));
    EXPECT_EQ(shown, c.shown);
    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    std::vector<std::string> written;
    for (int row = 2; row < 8; ++row) written.push_back(CellOf(sheet, row, c.sheetColumn));
    EXPECT_EQ(written, c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SortedAfterAFilter,
    ::testing::Values(SortAfterFilter{"CountAscending",
                                      &GridFixture::count,
                                      1,
                                      2,
                                      {"7", "15", "40", "75", "120", "300"},
                                      {"number 7.0", "number 15.0", "number 40.0", "number 75.0",
                                       "number 120.0", "number 300.0"}},
                      SortAfterFilter{"CountDescending",
                                      &GridFixture::count,
                                      2,
                                      2,
                                      {"300", "120", "75", "40", "15", "7"},
                                      {"number 300.0", "number 120.0", "number 75.0", "number 40.0",
                                       "number 15.0", "number 7.0"}},
                      SortAfterFilter{
                          "Type",
                          &GridFixture::type,
                          1,
                          1,
                          {"Гімназія", "Гімназія", "Загальноосвітня школа", "Колегіум", "Ліцей",
                           "Професійний ліцей"},
                          {"text Гімназія", "text Гімназія", "text Загальноосвітня школа",
                           "text Колегіум", "text Ліцей", "text Професійний ліцей"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubjectSheet, RowsScrolledOutOfSightAreExported) {
    subject.grid.resize(1280, 120);
    subject.Attach(NumberedSchools(40));
    ASSERT_LT(subject.view->ViewInfo().Rows().size(), 40u);
    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    EXPECT_EQ(sheet.One("size"), "42 13");
}

TEST_F(SubjectSheet, HiddenHeadersWriteNoCaptionsAndKeepTheRowGeometry) {
    subject.Attach(ThreeSchools());
    subject.view->OptionsView().Header = false;
    subject.view->OptionsView().BandHeaders = false;
    subject.view->LayoutChanged();
    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    EXPECT_EQ(sheet.One("size"), "3 13");
    EXPECT_TRUE(sheet.All("merged").empty());
    EXPECT_EQ(CellOf(sheet, 0, 0), "text Гімназія №1");
    EXPECT_EQ(CellOf(sheet, 2, 2), "number 80.0");
}

TEST_F(SubjectSheet, WithoutNativeValuesNumbersAreTheirDisplayTexts) {
    subject.Attach(ThreeSchools());
    const WorkbookReading sheet = ExportAndRead("texts.xls", false);
    ASSERT_TRUE(sheet.ok) << sheet.output;
    EXPECT_EQ(CellOf(sheet, 2, 2), "text 120");
    EXPECT_EQ(CellOf(sheet, 2, 3), "text " + AnsiToUtf8(subject.view->DisplayText(
                                                 subject.view->Records(0), *subject.percents[0])));
}

TEST_F(SubjectSheet, AScrolledGridExportsAsItsUnscrolledSelf) {
    subject.grid.resize(500, 300);
    subject.view->OptionsView().ColumnAutoWidth = false;
    subject.view->LayoutChanged();
    subject.Attach(ThreeSchools());
    const WorkbookReading unscrolled = ExportAndRead("unscrolled.xls");
    ASSERT_GT(subject.view->ViewInfo().ScrollableWidth(), 300);
    subject.view->SetLeftPos(300);
    ASSERT_GT(subject.view->LeftPos(), 100);
    const WorkbookReading scrolled = ExportAndRead("scrolled.xls");
    ASSERT_TRUE(scrolled.ok) << scrolled.output;
    EXPECT_EQ(scrolled.All("width"), unscrolled.All("width"));
    EXPECT_EQ(scrolled.All("merged"), unscrolled.All("merged"));
    EXPECT_EQ(scrolled.All("cell"), unscrolled.All("cell"));
}

TEST_F(SubjectSheet, APlainTableViewExportsItsColumnsWithoutBands) {
    TcxGrid grid;
    grid.resize(600, 300);
    auto& view = grid.CreateView<TcxGridTableView>();
    grid.AddLevel().SetGridView(&view);
    for (const char* field : {"SCName", "C"}) {
        TcxGridColumn& column = view.CreateColumn();
        column.SetFieldName(field);
        column.SetCaption(field);
        column.SetWidth(150);
    }
    view.Columns(1).SetProperties<TcxSpinEditProperties>();
    subject.results.Load(ThreeSchools());
    view.DataController().SetDataSource(&subject.results.source);
    ExportGridToWorkbook(PathOf("plain.xls"), &grid, true, true, true, "xls");
    const WorkbookReading sheet = ReadWorkbook(PathOf("plain.xls"));
    ASSERT_TRUE(sheet.ok) << sheet.output;
    EXPECT_EQ(sheet.One("size"), "4 2");
    EXPECT_TRUE(sheet.All("merged").empty());
    EXPECT_EQ(CellOf(sheet, 0, 0), "text SCName");
    EXPECT_EQ(CellOf(sheet, 1, 0), "text Ліцей №3");  // the table's own order
    EXPECT_EQ(CellOf(sheet, 1, 1), "number 45.0");
    EXPECT_THAT(sheet.All("width"), ElementsAre("0 5490", "1 5490"));
}

}  // namespace
}  // namespace kord::testing
