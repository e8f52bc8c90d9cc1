// The header menu as a user drives it: a right click on a column header, the item chosen, and
// the view that follows: best fit widths, header alignment, sorting cleared, group footers.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/view/best_fit.h"
#include "platform/ui/grid/view/view_info.h"
#include "tests/platform/ui/grid_fixture.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

using testing::CenterOf;
using testing::GridFixture;
using Strings = std::vector<std::string>;

// Tests pick items through Choose and then read the outcome from the view or from its laid-out
// view info, so they cover the path from click to layout. No headers, widths or rows are cached
// between steps, because a choice can change the layout.
class HeaderMenu : public ::testing::Test {
protected:
    HeaderMenu() {
        // Automatic width shares the grid's width among the columns, which would blur the exact
        // widths compared below; the one test about it switches it back on.
        subject_.view->OptionsView().ColumnAutoWidth = false;
        subject_.view->LayoutChanged();
    }

    const TcxGridTableViewInfo& Info() const { return subject_.view->ViewInfo(); }
    // Works from the header's place in the current layout, so the column must be showing a header.
    // An empty item opens the menu without choosing anything, which is how the tests read its
    // check marks and enabled states.
    testing::ShownMenu Choose(const TcxGridColumn& column, const char* item) {
        const QPoint at = CenterOf(Info().ColumnHeaderOf(column)->OwnBounds()) - QPoint(8, 0);
        return testing::RightClick(subject_.grid, at, QString::fromLatin1(item));
    }
    // Read from the laid-out header, so it includes whatever the layout did to the column's width.
    int ShownWidth(const TcxGridColumn& column) const {
        return Info().ColumnHeaderOf(column)->OwnBounds().Width();
    }
    // What a text takes in the content font, with the cell's margins.
    int CellWidthOf(const std::string& utf8) const {
        // The font is that of the name column, so the result is an expected width for that column
        // only.
        const TFont font = subject_.view->ContentParams(TcxGridRecord{}, subject_.name).Font;
        return Info().Metrics(font).horizontalAdvance(QString::fromUtf8(utf8.c_str())) +
               2 * TcxGridTableViewInfo::kCellTextMargin + 1;
    }

    GridFixture subject_;
};

TEST_F(HeaderMenu, BestFitShowsTheWidestTextAndLeavesFixedColumnsAlone) {
    // Placed in the middle row below, so that measuring just the first or last row would not find
    // it.
    const std::string longest =
        "Навчально-виховний комплекс «Загальноосвітня школа І-ІІІ ступенів»";
    subject_.Attach({{"Ліцей", 5, 120}, {longest, 1, 30}, {"Гімназія", 3, 40}});
    Choose(*subject_.name, "Best Fit");
    EXPECT_EQ(ShownWidth(*subject_.name), CellWidthOf(longest));
    // A bound that does not depend on CellWidthOf: the equality above would also hold if both
    // sides measured too little.
    EXPECT_GT(ShownWidth(*subject_.name), 245);
    // A fixed column offers no best fit, and a best fit of all columns leaves it as it is.
    const testing::ShownMenu menu = Choose(*subject_.type, "Best Fit (all columns)");
    // at() throws for an item missing from the menu, so this also requires the item to be there,
    // disabled.
    EXPECT_FALSE(menu.enabled.at("Best Fit"));
    EXPECT_TRUE(menu.enabled.at("Best Fit (all columns)"));
    EXPECT_EQ(ShownWidth(*subject_.type), 200);
    EXPECT_EQ(ShownWidth(*subject_.count), 60);
    // A short column narrows to its header, down to its least width.
    subject_.Attach({{"Ліцей", 5, 120}});
    Choose(*subject_.name, "Best Fit");
    // 240 lies below the 245 exceeded above: a fit can narrow the column as well as widen it.
    EXPECT_EQ(ShownWidth(*subject_.name), 240);
}

TEST_F(HeaderMenu, BestFitOfALargeViewFindsItsLongestTextInTheSample) {
    // The row count follows the constant, but index 4321 below must exist: 3 * 1441 = 4323 rows
    // are enough, 3 * 1440 = 4320 are not.
    std::vector<testing::ResultRow> rows = testing::NumberedSchools(3 * kBestFitMeasureAll);
    const std::string longest =
        "Спеціалізована загальноосвітня школа-інтернат з поглибленим вивченням";
    rows[4321].name = longest;
    subject_.Attach(rows);
    Choose(*subject_.name, "Best Fit");
    EXPECT_EQ(ShownWidth(*subject_.name), CellWidthOf(longest));
}

TEST_F(HeaderMenu, UnderAutomaticWidthTheOtherColumnsGiveWhatTheFittedOneNeeds) {
    subject_.view->OptionsView().ColumnAutoWidth = true;
    // Both the band and its columns are made sizable, so that they can give up width to the fitted
    // column.
    subject_.view->Bands(2).Options().Sizing = true;
    for (TcxGridColumn* percent : subject_.percents) percent->Options().HorzSizing = true;
    subject_.view->LayoutChanged();
    const std::string longest =
        "Навчально-виховний комплекс «Загальноосвітня школа І-ІІІ ступенів з поглибленим "
        "вивченням іноземних мов» м.Житомира";
    subject_.Attach({{longest, 1, 30}});
    // The total and the percent width must be taken after the rows are attached and before the
    // fit, as the baseline for the comparisons.
    const int total = Info().DataWidth();
    const int percentBefore = ShownWidth(*subject_.percents[0]);
    Choose(*subject_.name, "Best Fit");
    // Near rather than equal, since here the width is shared out among the columns.
    EXPECT_NEAR(ShownWidth(*subject_.name), CellWidthOf(longest), 12);
    EXPECT_EQ(Info().DataWidth(), total);
    EXPECT_LT(ShownWidth(*subject_.percents[0]), percentBefore);
    EXPECT_EQ(ShownWidth(*subject_.count), 60);  // fixed: not re-scaled
}

TEST_F(HeaderMenu, AlignmentSortingAndGroupFooters) {
    subject_.Attach({{"Гімназія", 3, 40}, {"Ліцей", 5, 120}, {"Академія", 1, 300}});
    Choose(*subject_.count, "Align Right");
    EXPECT_EQ(subject_.count->HeaderAlignmentHorz(), TAlignment::taRightJustify);
    // The column's property and the laid-out header are checked separately, as the second shows
    // that the choice reached the layout.
    EXPECT_EQ(Info().ColumnHeaderOf(*subject_.count)->AlignmentHorz, TAlignment::taRightJustify);
    EXPECT_TRUE(Choose(*subject_.count, "").checked.at("Align Right"));
    Choose(*subject_.count, "Align Left");
    EXPECT_EQ(Info().ColumnHeaderOf(*subject_.count)->AlignmentHorz, TAlignment::taLeftJustify);

    Choose(*subject_.count, "Sort Descending");
    EXPECT_EQ(subject_.count->SortOrder(), TcxDataSortOrder::soDescending);
    EXPECT_EQ(subject_.name->SortOrder(), TcxDataSortOrder::soNone);
    EXPECT_TRUE(Choose(*subject_.count, "").checked.at("Sort Descending"));
    Choose(*subject_.count, "Clear Sorting");
    EXPECT_EQ(subject_.count->SortOrder(), TcxDataSortOrder::soNone);
    EXPECT_FALSE(Choose(*subject_.count, "").enabled.at("Clear Sorting"));
    // No sort key is left: the rows come in the table's own order.
    std::vector<std::string> names;
    for (int i = 0; i < subject_.view->RecordCount(); ++i)
        names.push_back(
            AnsiToUtf8(subject_.view->DisplayText(subject_.view->Records(i), *subject_.name)));
    // Still sorted descending by count (300, 120, 40), the names would come in exactly the reverse
    // order.
    EXPECT_EQ(names, (Strings{"Гімназія", "Ліцей", "Академія"}));

    Choose(*subject_.type, "Group By This Field");
    // Groups start collapsed, and the footers counted below need them expanded.
    subject_.view->DataController().FullExpand();
    Choose(*subject_.type, "Group Footers");
    size_t footers = 0;
    for (const TcxGridRowViewInfo& row : Info().Rows()) footers += row.GroupFooters.size();
    // The types 3, 5 and 1 are all different: three groups of one row, with one footer each.
    EXPECT_EQ(footers, 3u);
    // The returned menu holds the state from before the click, so the item is still checked there,
    // while the same click switches the footers off and the next count is 0.
    EXPECT_TRUE(Choose(*subject_.type, "Group Footers").checked.at("Group Footers"));
    footers = 0;
    for (const TcxGridRowViewInfo& row : Info().Rows()) footers += row.GroupFooters.size();
    EXPECT_EQ(footers, 0u);
    Choose(*subject_.type, "Remove from grouping");
    EXPECT_EQ(subject_.type->GroupIndex(), -1);
}

}  // namespace
}  // namespace kord
