// The footer menus as a user drives them: a right click on a footer cell of the view or of a
// group, a kind chosen, and the summaries the footers then show.
#include <gtest/gtest.h>

#include "platform/ui/grid/view/view_info.h"
#include "tests/platform/ui/grid_fixture.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

using testing::GridFixture;
using Strings = std::vector<std::string>;

// The counts add up to 467 and average 116.75. Type 3 occurs twice, so grouping by type gives
// three groups, one of them with two rows.
std::vector<testing::ResultRow> Schools() {
    return {{"Гімназія", 3, 40}, {"Ліцей", 5, 120}, {"Академія", 1, 300}, {"Гімназія №2", 3, 7}};
}

// The column must be visible, since a hidden one has no header to measure.
int HeaderCenterX(const GridFixture& subject, const TcxGridColumn& column) {
    return testing::CenterOf(subject.view->ViewInfo().ColumnHeaderOf(column)->OwnBounds()).x();
}

// Where a user right-clicks the view's footer under a column.
QPoint FooterPoint(const GridFixture& subject, const TcxGridColumn& column) {
    const TRect footer = subject.view->ViewInfo().Footer().Bounds;
    // Four pixels below the top edge falls on the first line, however many summary lines are
    // stacked.
    return {HeaderCenterX(subject, column), footer.Top + 4};
}

// The footer's texts under a column, top to bottom.
Strings CellTexts(const TcxGridFooterViewInfo& footer, const TcxGridColumn& column) {
    // A footer holds the cells of all its columns in one list, so they are picked by the column's
    // address. The texts are converted because the expectations are written in UTF-8.
    Strings texts;
    for (const TcxGridSummaryCellViewInfo& cell : footer.Cells) {
        if (cell.Column == &column) texts.push_back(AnsiToUtf8(cell.Text));
    }
    return texts;
}

class FooterMenu : public ::testing::Test {
protected:
    FooterMenu() {
        subject_.Attach(Schools());
        subject_.view->OptionsView().Footer = true;
        // Lays the footer out at once, because FooterPoint reads its bounds before the first
        // click.
        subject_.view->LayoutChanged();
    }

    // Returns the menu as it looked before the choice took effect, so its check marks show the
    // earlier state. An empty text opens the menu and chooses nothing.
    testing::ShownMenu Choose(const TcxGridColumn& column, const char* text) {
        return testing::RightClick(subject_.grid, FooterPoint(subject_, column),
                                   QString::fromLatin1(text));
    }
    Strings Footer(const TcxGridColumn& column) const {
        return CellTexts(subject_.view->ViewInfo().Footer(), column);
    }

    GridFixture subject_;
};

// The kinds run one after another on the same column, so each pass also shows that the previous
// summary is gone. None comes last and leaves the footer empty for this column.
TEST_F(FooterMenu, EachKindReplacesTheColumnsSummaryAndShowsItsValue) {
    const struct {
        const char* item;
        const char* shown;
    } kinds[] = {{"Sum", "467"}, {"Min", "7"},          {"Max", "300"},
                 {"Count", "4"}, {"Average", "116.75"}, {"None", nullptr}};
    for (const auto& [item, shown] : kinds) {
        Choose(*subject_.count, item);
        EXPECT_EQ(Footer(*subject_.count), shown ? Strings{shown} : Strings{}) << item;
        // Opened a second time just to read the check marks, since the menu of the choice itself
        // predates the change.
        const testing::ShownMenu menu = Choose(*subject_.count, "");
        EXPECT_TRUE(menu.checked.at(item)) << item;
    }
    // A text column offers no sum or average; its least and greatest follow the locale.
    const testing::ShownMenu names = Choose(*subject_.name, "Min");
    EXPECT_FALSE(names.enabled.at("Sum"));
    EXPECT_FALSE(names.enabled.at("Average"));
    EXPECT_TRUE(names.enabled.at("Count"));
    EXPECT_EQ(Footer(*subject_.name), Strings{"Академія"});
    Choose(*subject_.name, "Max");
    EXPECT_EQ(Footer(*subject_.name), Strings{"Ліцей"});
    // Percentages sum in their own format.
    Choose(*subject_.percents[0], "Sum");
    // Schools() gives no percentages, so the sum is zero and the check is about the two decimals.
    EXPECT_EQ(Footer(*subject_.percents[0]), Strings{"0.00"});
}

// A view that shows no data set (the viewer's grids while the country is focused) has no field to
// ask: its number columns still offer a sum and an average, of no rows.
TEST_F(FooterMenu, AViewWithoutItsDataSetOffersSumsOfItsNumberColumns) {
    subject_.view->DataController().SetDataSource(nullptr);
    subject_.view->LayoutChanged();
    const testing::ShownMenu counts = Choose(*subject_.count, "Sum");
    EXPECT_TRUE(counts.enabled.at("Sum"));
    EXPECT_TRUE(counts.enabled.at("Average"));
    EXPECT_TRUE(Choose(*subject_.count, "").checked.at("Sum"));
    EXPECT_TRUE(Choose(*subject_.percents[3], "").enabled.at("Average"));
    const testing::ShownMenu names = Choose(*subject_.name, "");
    EXPECT_FALSE(names.enabled.at("Sum"));
    EXPECT_FALSE(names.enabled.at("Average"));
}

TEST_F(FooterMenu, WithMultiSummariesKindsStackOneLineEachAndToggle) {
    subject_.view->OptionsView().FooterMultiSummaries = true;
    subject_.view->LayoutChanged();
    // Measured while no summary is set: an empty footer is already one line high.
    const int oneLine = subject_.view->ViewInfo().Footer().Bounds.Height();
    Choose(*subject_.count, "Sum");
    Choose(*subject_.count, "Max");
    const TcxGridFooterViewInfo& footer = subject_.view->ViewInfo().Footer();
    // The summaries stand in the order in which they were chosen.
    EXPECT_EQ(CellTexts(footer, *subject_.count), (Strings{"467", "300"}));
    ASSERT_EQ(footer.Cells.size(), 2u);
    EXPECT_EQ(footer.Cells[1].Bounds.Top, footer.Cells[0].Bounds.Bottom);
    EXPECT_GT(footer.Bounds.Height(), oneLine);
    // The second summary adds exactly one cell height to the footer.
    EXPECT_EQ(footer.Bounds.Height() - oneLine, footer.Cells[0].Bounds.Height());

    const testing::ShownMenu menu = Choose(*subject_.count, "Sum");  // the sum goes again
    EXPECT_TRUE(menu.checked.at("Sum"));
    EXPECT_TRUE(menu.checked.at("Max"));
    EXPECT_FALSE(menu.checked.at("None"));
    EXPECT_EQ(Footer(*subject_.count), Strings{"300"});
    EXPECT_EQ(subject_.view->ViewInfo().Footer().Bounds.Height(), oneLine);
    Choose(*subject_.count, "Count");
    // None removes every summary of the column at once, here both Max and Count.
    Choose(*subject_.count, "None");
    EXPECT_EQ(Footer(*subject_.count), Strings{});
}

TEST_F(FooterMenu, GroupFootersShowEachGroupsSummariesAndStackThemToo) {
    TcxGridDBBandedTableView& view = *subject_.view;
    view.GroupByColumn(*subject_.type, 0);
    view.OptionsView().GroupFooters = TcxGridGroupFootersMode::gfVisibleWhenExpanded;
    view.OptionsView().GroupFooterMultiSummaries = true;
    // The chosen mode shows a footer only under an expanded group, so all groups are opened before
    // the footers are counted.
    view.DataController().FullExpand();
    view.LayoutChanged();
    // The footer of the first group, after its last row.
    const auto groupFooters = [&] {
        std::vector<const TcxGridFooterViewInfo*> footers;
        for (const TcxGridRowViewInfo& row : view.ViewInfo().Rows()) {
            for (const TcxGridFooterViewInfo& footer : row.GroupFooters) footers.push_back(&footer);
        }
        // The pointers lead into the view info's rows, so the list is collected again after each
        // change instead of being kept.
        return footers;
    };
    ASSERT_EQ(groupFooters().size(), 3u);
    // This point can be used for all the clicks below: only rows that do not change stand above
    // the first group's footer, so its top stays put while its height varies.
    const QPoint first(HeaderCenterX(subject_, *subject_.count), groupFooters()[0]->Bounds.Top + 4);
    const testing::ShownMenu menu = testing::RightClick(subject_.grid, first, "Sum");
    EXPECT_TRUE(menu.texts.contains("None"));
    testing::RightClick(subject_.grid, first, "Count");
    const std::vector<const TcxGridFooterViewInfo*> footers = groupFooters();
    ASSERT_EQ(footers.size(), 3u);
    // Гімназія (40 + 7), Загальноосвітня школа (300), Ліцей (120).
    EXPECT_EQ(CellTexts(*footers[0], *subject_.count), (Strings{"47", "2"}));
    EXPECT_EQ(CellTexts(*footers[1], *subject_.count), (Strings{"300", "1"}));
    EXPECT_EQ(CellTexts(*footers[2], *subject_.count), (Strings{"120", "1"}));
    // Without multi-summaries a choice replaces the column's group summaries.
    view.OptionsView().GroupFooterMultiSummaries = false;
    view.LayoutChanged();
    // Max replaces both Sum and Count, leaving the larger of 40 and 7.
    testing::RightClick(subject_.grid, first, "Max");
    EXPECT_EQ(CellTexts(*groupFooters()[0], *subject_.count), (Strings{"40"}));
    // The view's footer keeps its own summaries apart.
    EXPECT_TRUE(subject_.view->ViewInfo().Footer().Cells.empty());
}

}  // namespace
}  // namespace kord
