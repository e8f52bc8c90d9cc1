// The viewer's own subject grids over the embedded tables, exported as the export command does:
// the styles the pages declare reach the sheet, column widths follow the window, and the grid is
// left grouped and expanded afterwards.
#include <gmock/gmock.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "export/grid/grid_export.h"
#include "tests/export/workbook_reading.h"
#include "tools/kord-export/subject_page.h"

namespace kord::testing {
namespace {

namespace fs = std::filesystem;

class SubjectPageExport : public ::testing::Test {
protected:
    SubjectPageExport()
        : path_(fs::temp_directory_path() /
                ("kord_subject_page_" + std::to_string(::getpid()) + ".xls")) {}
    ~SubjectPageExport() override { fs::remove(path_); }
    WorkbookReading Export(TSubjectPageSession& session) {
        ExportGridToWorkbook(path_.string(), &session.Grid(), true, true, true, "xls");
        return ReadWorkbook(path_.string());
    }
    fs::path path_;
};

std::string Format(const WorkbookReading& sheet, int row, int column) {
    return sheet.One("format " + std::to_string(row) + " " + std::to_string(column));
}

TEST_F(SubjectPageExport, TheDeclaredStylesReachTheSheet) {
    TSubjectPageSession session(2);  // Математика
    ASSERT_TRUE(session.FocusTerritory("0500000000"));
    session.LayOut(1280);
    ASSERT_GT(session.View().RecordCount(), 2);
    const WorkbookReading sheet = Export(session);
    ASSERT_TRUE(sheet.ok) << sheet.output;
    using ::testing::HasSubstr;
    // Band and column captions: MS Sans Serif in 0,0,204, centred, framed in the button shadow.
    for (int row : {0, 1}) {
        EXPECT_THAT(Format(sheet, row, 0), HasSubstr("font=MS Sans Serif"));
        EXPECT_THAT(Format(sheet, row, 0), HasSubstr("colour=0000CC"));
        EXPECT_THAT(Format(sheet, row, 0), HasSubstr("align=2"));
    }
    // Rows: Tahoma, framed in teal, even and odd rows in their colours, the count bold.
    EXPECT_THAT(Format(sheet, 2, 0), HasSubstr("font=Tahoma"));
    EXPECT_THAT(Format(sheet, 2, 0), HasSubstr("linecolours=008080,008080,008080,008080"));
    EXPECT_NE(Format(sheet, 2, 0).substr(Format(sheet, 2, 0).find("fill=")),
              Format(sheet, 3, 0).substr(Format(sheet, 3, 0).find("fill=")));
    EXPECT_THAT(Format(sheet, 2, 2), HasSubstr("weight=700"));
    EXPECT_THAT(Format(sheet, 2, 3), HasSubstr("weight=400"));
    EXPECT_THAT(sheet.One("cell 2 3"), HasSubstr("number "));
    // Widths: the columns as wide as on screen.
    const TcxGridTableViewInfo& layout = session.View().ViewInfo();
    const int nameWidth = layout.ColumnHeaders()[0].OwnBounds().Width();
    EXPECT_EQ(sheet.All("width")[0], "0 " + std::to_string(std::lround(nameWidth * 36.6)));
}

TEST_F(SubjectPageExport, AGroupedPageIsLeftExpandedAfterItsExport) {
    TSubjectPageSession session(1);
    ASSERT_TRUE(session.FocusTerritory("0500000000"));
    session.LayOut(1280);
    TcxGridDBBandedTableView& view = session.View();
    view.GroupByColumn(*view.FindColumnByFieldName("ScTypeID"), 0);
    view.DataController().FullCollapse();
    const int collapsed = view.RecordCount();
    const WorkbookReading sheet = Export(session);
    ASSERT_TRUE(sheet.ok) << sheet.output;
    EXPECT_GT(view.RecordCount(), collapsed);
    for (int i = 0; i < view.RecordCount(); ++i) {
        if (view.Records(i).IsGroup()) {
            EXPECT_TRUE(view.Records(i).Expanded) << i;
        }
    }
    // The caption rows, the grid's rows and the samples' note.
    EXPECT_EQ(sheet.One("size").substr(0, sheet.One("size").find(' ')),
              std::to_string(view.RecordCount() + 3));
}

// The widths of the column headers, which the sheet's column widths are made of.
std::vector<int> HeaderWidths(TSubjectPageSession& session) {
    std::vector<int> widths;
    for (const auto& header : session.View().ViewInfo().ColumnHeaders())
        widths.push_back(header.OwnBounds().Width());
    return widths;
}

TEST(SubjectPageLayout, ATerritoryIsLaidOutAsInAFreshWindowWhateverWasShownBefore) {
    // A region and its districts in the tree's order, as a user or the batch export walks them:
    // some need the vertical scroll bar, some fit only without it, and the bar of the territory
    // before must not decide the widths.
    const char* const territories[] = {
        "2600000000", "2610100000", "2610300000", "2610500000", "2610700000", "2610900000",
        "2611100000", "2620200000", "2620400000", "2620600000", "2620800000", "2621000000",
        "2621200000", "2621400000", "2621600000", "2621800000", "2622000000", "2622200000",
        "2622400000", "2622600000", "2622800000"};
    TSubjectPageSession walked(5);  // Біологія
    for (const char* id : territories) {
        ASSERT_TRUE(walked.FocusTerritory(id));
        walked.LayOut(1280);
        TSubjectPageSession fresh(5);
        ASSERT_TRUE(fresh.FocusTerritory(id));
        fresh.LayOut(1280);
        EXPECT_EQ(HeaderWidths(walked), HeaderWidths(fresh)) << id;
    }
}

}  // namespace
}  // namespace kord::testing
