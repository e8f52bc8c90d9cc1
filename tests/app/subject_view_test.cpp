/*
 * Checks the grid view that CreateSubjectView builds for a subject page: component names derived
 * from the subject code, bands, columns and widths, and what page 0 does differently. The view
 * tests each construct a SubjectPage for one page index and then look columns up by field name.
 * Most expectations read the bare layout; the last test loads rows and attaches them as the data
 * source, so sorting, type names and number formats can be read as displayed text.
 */
#include "app/subject_view/subject_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/subject_view/subject_pages.h"
#include "platform/core/code_page.h"
#include "tests/platform/ui/grid_test_tables.h"

namespace kord {
namespace {

using testing::ResultTable;
using testing::SchoolTypeTable;

// Members are built in declaration order, and the view's initializer uses the grid, the styles and
// the type table, so it has to stay after them. The view is reached through a plain pointer that
// this struct does not free.
struct SubjectPage {
    SchoolTypeTable types;
    ResultTable results;
    TcxStyleRepository repository;
    TGridStyles styles = CreateGridStyles(repository);
    TcxGrid grid;
    TcxGridDBBandedTableView* view;

    explicit SubjectPage(int pageIndex)
        : view(&CreateSubjectView(grid, pageIndex, styles, types.source)) {
        grid.resize(1200, 500);
    }
    // The field must belong to one of the view's columns, because the result of the lookup is
    // dereferenced directly.
    const TcxGridColumn& Column(const char* field) const {
        return *view->FindColumnByFieldName(field);
    }
};

TEST(SubjectPages, NameTheirGridComponentsByTheSubjectCode) {
    const TSubject& english = kSubjects[7];
    EXPECT_EQ(GridName(english), "gENG");
    EXPECT_EQ(ViewName(english), "gENGT");
    EXPECT_EQ(LevelName(english), "gENGL");
    EXPECT_EQ(PopupMenuName(english), "gpmENG");
}

TEST(SubjectView, ThreeBandsAndThirteenVisibleColumnsWithTheirCaptionsAndWidths) {
    SubjectPage page(3);
    TcxGridDBBandedTableView& view = *page.view;
    ASSERT_EQ(view.BandCount(), 3);
    // Captions are held in the ANSI code page, so they are converted before being compared with
    // the UTF-8 literals.
    EXPECT_EQ(AnsiToUtf8(view.Bands(0).Caption()), "Навчальний заклад");
    EXPECT_EQ(view.Bands(0).Width(), 367);
    EXPECT_EQ(AnsiToUtf8(view.Bands(1).Caption()), "Всього");
    EXPECT_FALSE(view.Bands(1).Options().Sizing);
    EXPECT_FALSE(view.Bands(2).Options().Sizing);

    // Sixteen is the three hidden key columns plus thirteen visible ones: name, type, the
    // candidate count and ten score bands.
    ASSERT_EQ(view.ColumnCount(), 16);
    for (const char* hidden : {"RecId", "ID", "ParentID"}) {
        EXPECT_FALSE(page.Column(hidden).Visible()) << hidden;
        EXPECT_FALSE(page.Column(hidden).VisibleForCustomization()) << hidden;
    }
    struct Expected {
        const char* field;
        const char* caption;
        int width;
    };
    const std::vector<Expected> expected = {
        {"SCName", "Назва", 245},
        {"ScTypeID", "Тип", 200},
        {"C", "взяли участь", 60},
        {"C1Per", "від 100 до 123.5", 60},
        {"C5Per", "від 162 до 172.5", 60},
        {"C9Per", "від 195.5 до 199.5", 60},
        {"C10Per", "200", 40},
    };
    for (const Expected& column : expected) {
        const TcxGridColumn& actual = page.Column(column.field);
        EXPECT_EQ(AnsiToUtf8(actual.Caption()), column.caption) << column.field;
        EXPECT_EQ(actual.Width(), column.width) << column.field;
    }
    EXPECT_EQ(view.VisibleColumns().size(), 13u);
    EXPECT_EQ(page.Column("SCName").MinWidth(), 240);
    // The name column may be resized, down to its minimum of 240, while the band column checked
    // here keeps its width.
    EXPECT_TRUE(page.Column("SCName").Options().HorzSizing);
    EXPECT_FALSE(page.Column("C10Per").Options().HorzSizing);
    EXPECT_EQ(page.Column("C").Styles().Content, page.styles.sTextBold);
    EXPECT_EQ(view.Styles().Header, page.styles.sHeaderGrid);
    EXPECT_EQ(view.OptionsView().GridLineColor, RGB(0, 128, 128));
}

TEST(SubjectView, TheFirstPageDiffersInLookGroupingAndColumnNames) {
    SubjectPage first(0), second(1), last(10);
    EXPECT_EQ(first.view->Name(), "gUKRT");
    EXPECT_EQ(first.grid.Levels(0).Name(), "gUKRL");
    EXPECT_EQ(first.grid.LookAndFeel().Kind, TcxLookAndFeelKind::lfOffice11);
    EXPECT_FALSE(first.Column("SCName").Options().Grouping);
    EXPECT_EQ(first.Column("SCName").Name(), "gUKRTSCName");
    EXPECT_EQ(first.Column("RecId").Name(), "gUKRTRecId");

    EXPECT_EQ(second.view->Name(), "gUHTT");
    EXPECT_EQ(second.grid.LookAndFeel().Kind, TcxLookAndFeelKind::lfUltraFlat);
    EXPECT_TRUE(second.Column("SCName").Options().Grouping);
    // After the first page the column names are numbered on from page to page, sixteen to each:
    // page 10 starts at (10 - 1) * 16 + 1 = 145 and ends at 160.
    EXPECT_EQ(second.Column("RecId").Name(), "cxGridDBBandedColumn1");
    EXPECT_EQ(second.Column("C10Per").Name(), "cxGridDBBandedColumn16");
    EXPECT_EQ(last.Column("RecId").Name(), "cxGridDBBandedColumn145");
    EXPECT_EQ(last.Column("C10Per").Name(), "cxGridDBBandedColumn160");
}

TEST(SubjectView, RowsSortByNameWithTypeNamesAndTwoDecimalPercentages) {
    SubjectPage page(0);
    // Each row gives name, type, candidates and percentages in ten-thousandths. The type numbers
    // belong to the test's own type table; in the embedded one 3 and 5 mean other types.
    page.results.Load({
        {"Ліцей № 2", 5, 31, {1000000}},
        {"гімназія № 7", 3, 12, {237257, 0}},
        {"Школа № 1", 1, 40, {0}},
    });
    page.view->DataController().SetDataSource(&page.results.source);
    ASSERT_EQ(page.view->RecordCount(), 3);
    const auto text = [&](int row, const char* field) {
        return AnsiToUtf8(page.view->DisplayText(page.view->Records(row), page.Column(field)));
    };
    // A small letter sorts ahead of capitals here, so the order is alphabetical. Comparing code
    // page bytes would put this row last.
    EXPECT_EQ(text(0, "SCName"), "гімназія № 7");
    EXPECT_EQ(text(1, "SCName"), "Ліцей № 2");
    EXPECT_EQ(text(2, "SCName"), "Школа № 1");
    EXPECT_EQ(text(0, "ScTypeID"), "Гімназія");
    EXPECT_EQ(text(1, "ScTypeID"), "Ліцей");
    EXPECT_EQ(text(0, "C"), "12");
    // 237257 stands for 23.7257 percent, which is shown rounded to two decimals.
    EXPECT_EQ(text(0, "C1Per"), "23.73");
    EXPECT_EQ(text(0, "C2Per"), "0.00");
    EXPECT_EQ(text(1, "C1Per"), "100.00");
}

}  // namespace
}  // namespace kord
