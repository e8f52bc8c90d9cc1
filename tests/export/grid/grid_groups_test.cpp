// Grids the user grouped and gave footers and summaries: group rows with their expand buttons,
// indent strips, group footers, footer values as numbers, several summaries on one column.
#include <gmock/gmock.h>

#include "grid_export_fixture.h"

namespace kord::testing {
namespace {

using ::testing::ElementsAre;

// Two gymnasiums and three schools of type 1: grouped by type, the gymnasiums come first.
std::vector<ResultRow> FiveSchools() {
    // Each row holds the name, the type code, the count and the first percentage in
    // ten-thousandths. The gymnasiums have code 3 and still come first, so the groups are not in
    // ascending order of code. The counts add up to 60 for the gymnasiums, 190 for the schools and
    // 250 in all.
    return {
        {"Школа №1", 1, 100, {100000}}, {"Гімназія №2", 3, 40, {200000}},
        {"Школа №3", 1, 60, {300000}},  {"Гімназія №4", 3, 20, {400000}},
        {"Школа №5", 1, 30, {500000}},
    };
}

class GroupedSheet : public GridExportTest {
protected:
    // Groups at level 0, which gives two group rows and a single indent column.
    void GroupByType() {
        subject.Attach(FiveSchools());
        subject.view->GroupByColumn(*subject.type, 0);
    }
    // Shows the footer and adds one summary to it. The summary is tied to the grid column's index,
    // which is not the sheet column the tests read.
    TcxDataSummaryItem& Footer(const TcxGridColumn& column, TcxSummaryKind kind) {
        subject.view->OptionsView().Footer = true;
        subject.view->LayoutChanged();
        return subject.view->DataController().FooterSummaryItems().Add(
            column.Index(), TcxSummaryPosition::spFooter, kind);
    }
    // The sheet column of a grid column: one indent column comes first in a grouped sheet.
    static constexpr int kIndent = 1;
};

TEST_F(GroupedSheet, GroupRowsWithButtonsThenTheirRowsBesideAnIndentStrip) {
    GroupByType();
    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    // Rows come first, then columns: the indent column and thirteen more.
    EXPECT_EQ(sheet.One("size"), "9 14");  // 2 caption rows, 2 group rows, 5 schools
    // The expand button becomes a text cell of its own in the indent column; the minus sign marks
    // an expanded group.
    EXPECT_EQ(CellOf(sheet, 2, 0), "text -");
    EXPECT_EQ(CellOf(sheet, 2, kIndent), "text Тип : Гімназія");
    EXPECT_EQ(CellOf(sheet, 3, kIndent), "text Гімназія №2");
    EXPECT_EQ(CellOf(sheet, 4, kIndent), "text Гімназія №4");
    EXPECT_EQ(CellOf(sheet, 5, 0), "text -");
    EXPECT_EQ(CellOf(sheet, 5, kIndent), "text Тип : Загальноосвітня школа");
    EXPECT_EQ(CellOf(sheet, 8, kIndent), "text Школа №5");
    // The count lies two sheet columns to the right of the name, an offset the other tests here
    // rely on as well.
    EXPECT_EQ(CellOf(sheet, 8, kIndent + 2), "number 30.0");
    // The group row's text spans the row; its expand button is framed and on the button face.
    EXPECT_THAT(sheet.All("merged"), ::testing::Contains("2 2 1 13"));
    // The last figure is the bottom line. It is 0 here because the button runs on into the strip
    // below it.
    EXPECT_EQ(FormatOf(sheet, 2, 0, "lines"), "1,1,1,0");
    // The strip beside the rows is open at the bottom until the last row of the view.
    EXPECT_EQ(CellOf(sheet, 3, 0), "blank ");
    EXPECT_EQ(FormatOf(sheet, 3, 0, "lines"), "1,0,1,0");
    // Row 8 is the last row of the view, so the strip is closed at the bottom here.
    EXPECT_EQ(FormatOf(sheet, 8, 0, "lines"), "1,0,1,1");
}

TEST_F(GroupedSheet, CollapsedGroupsAreExpandedAndStayExpanded) {
    GroupByType();
    subject.view->DataController().FullCollapse();
    // Collapsed, the view has only its two group rows, so an export that did not expand them would
    // lose all five schools.
    ASSERT_EQ(subject.view->RecordCount(), 2);
    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    EXPECT_EQ(sheet.One("size"), "9 14");
    // The export expands the grid itself, not a copy: two group rows and five schools remain
    // visible afterwards.
    EXPECT_EQ(subject.view->RecordCount(), 7);
    EXPECT_TRUE(subject.view->Records(0).Expanded);
}

TEST_F(GroupedSheet, TheFooterHoldsItsSummariesAsNumbersUnderTheirColumns) {
    GroupByType();
    // The summaries use different kinds on different columns, so a value placed under the wrong
    // column shows up as a wrong number.
    Footer(*subject.count, TcxSummaryKind::skSum);
    Footer(*subject.percents[0], TcxSummaryKind::skAverage);
    Footer(*subject.name, TcxSummaryKind::skCount);
    Footer(*subject.percents[1], TcxSummaryKind::skMax);
    Footer(*subject.percents[2], TcxSummaryKind::skMin);
    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    EXPECT_EQ(sheet.One("size"), "10 14");
    // The number of names. The sheet without a footer has rows 0 to 8, so the footer is row 9.
    EXPECT_EQ(CellOf(sheet, 9, kIndent), "number 5.0");
    // 100 + 40 + 60 + 20 + 30 = 250.
    EXPECT_EQ(CellOf(sheet, 9, kIndent + 2), "number 250.0");
    // The first percentages are 10, 20, 30, 40 and 50, whose average is 30.
    EXPECT_EQ(CellOf(sheet, 9, kIndent + 3), "number 30.0");
    // The rows supply only their first percentage; the other two columns still give 0 as a number,
    // not a blank cell.
    EXPECT_EQ(CellOf(sheet, 9, kIndent + 4), "number 0.0");
    EXPECT_EQ(CellOf(sheet, 9, kIndent + 5), "number 0.0");
    EXPECT_EQ(FormatOf(sheet, 9, kIndent + 2, "lines"), "1,1,1,1");
    EXPECT_EQ(FormatOf(sheet, 9, kIndent + 2, "align"), "3");
    // The footer starts at the left edge: its fill covers the indent column too.
    EXPECT_EQ(CellOf(sheet, 9, 0), "blank ");
}

// The footer is one box across the sheet, closed on every side, also where its first and last
// cells hold no summary: a user sees where the grid ends. Grouped or not.
class FooterBox : public GroupedSheet, public ::testing::WithParamInterface<bool> {};

TEST_P(FooterBox, TheFooterIsABoxClosedOnEverySide) {
    const bool grouped = GetParam();
    if (grouped) {
        GroupByType();
    } else {
        subject.Attach(FiveSchools());
    }
    Footer(*subject.count, TcxSummaryKind::skSum);
    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    const int footer = grouped ? 9 : 7;
    const int last = grouped ? 13 : 12;
    ASSERT_EQ(sheet.One("size"), std::to_string(footer + 1) + " " + std::to_string(last + 1));
    ASSERT_EQ(CellOf(sheet, footer, (grouped ? kIndent : 0) + 2), "number 250.0");
    for (int column = 0; column <= last; ++column) {
        const std::string lines =
            FormatOf(sheet, footer, column, "lines");  // left,top,right,bottom
        ASSERT_EQ(lines.size(), 7u) << lines;
        EXPECT_EQ(lines[2], '1') << "top of column " << column;
        EXPECT_EQ(lines[6], '1') << "bottom of column " << column;
        if (column == 0) {
            EXPECT_EQ(lines[0], '1') << "the box's left side";
        }
        if (column == last) {
            EXPECT_EQ(lines[4], '1') << "the box's right side";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, FooterBox, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "Grouped" : "Plain");
});

TEST_F(GroupedSheet, TwoSummariesOfOneColumnStackWithMultipleFooterSummaries) {
    GroupByType();
    // The order of adding decides the order in the sheet: the minimum takes the upper footer row
    // and the maximum the lower one.
    Footer(*subject.count, TcxSummaryKind::skMin);
    Footer(*subject.count, TcxSummaryKind::skMax);
    subject.view->OptionsView().FooterMultiSummaries = true;
    subject.view->LayoutChanged();
    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    // Nine rows of data and captions plus two footer rows.
    EXPECT_EQ(sheet.One("size"), "11 14");
    EXPECT_EQ(CellOf(sheet, 9, kIndent + 2), "number 20.0");
    EXPECT_EQ(CellOf(sheet, 10, kIndent + 2), "number 100.0");
    // Without the option only the first summary of the column shows.
    subject.view->OptionsView().FooterMultiSummaries = false;
    // Exported under a second name, so this result does not replace the first file.
    const WorkbookReading single = ExportAndRead("single.xls");
    EXPECT_EQ(single.One("size"), "10 14");
    // The minimum was added first, so 20 stays and the maximum is left out.
    EXPECT_EQ(CellOf(single, 9, kIndent + 2), "number 20.0");
}

TEST_F(GroupedSheet, GroupFootersFollowTheLastRowOfTheirGroups) {
    GroupByType();
    subject.view->OptionsView().GroupFooters = TcxGridGroupFootersMode::gfVisibleWhenExpanded;
    // spFooter sends the summary to the group footers; the tests below use spGroup for the group
    // rows.
    subject.view->DataController().DefaultGroupSummaryItems().Add(
        subject.count->Index(), TcxSummaryPosition::spFooter, TcxSummaryKind::skSum);
    subject.view->LayoutChanged();
    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    // The nine rows of the plain grouped sheet plus one footer for each of the two groups.
    EXPECT_EQ(sheet.One("size"), "11 14");
    EXPECT_EQ(CellOf(sheet, 4, kIndent), "text Гімназія №4");
    // 40 + 20 for the gymnasiums. The footer takes row 5 and moves the next group row from 5 to 6.
    EXPECT_EQ(CellOf(sheet, 5, kIndent + 2), "number 60.0");
    EXPECT_EQ(CellOf(sheet, 6, kIndent), "text Тип : Загальноосвітня школа");
    // 100 + 60 + 30 for the schools, after the last of them in row 9.
    EXPECT_EQ(CellOf(sheet, 10, kIndent + 2), "number 190.0");
    // The footer stands inside its group's indent strip.
    EXPECT_EQ(FormatOf(sheet, 5, 0, "lines"), "1,0,1,0");
}

TEST_F(GroupedSheet, GroupRowSummariesJoinTheGroupRowsText) {
    GroupByType();
    // The layout is left as it is, so the summary goes into the group row's text and not under its
    // column.
    subject.view->DataController().DefaultGroupSummaryItems().Add(
        subject.count->Index(), TcxSummaryPosition::spGroup, TcxSummaryKind::skSum);
    subject.view->LayoutChanged();
    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    // The summary's wording is taken from the controller, so this checks only that it follows the
    // group's text after one space. The grid's texts are ANSI and the workbook is read back as
    // UTF-8, hence the conversion.
    EXPECT_EQ(CellOf(sheet, 2, kIndent),
              "text Тип : Гімназія " + AnsiToUtf8(subject.view->DataController().GroupSummaryText(
                                           subject.view->Records(0).GroupIndex)));
}

TEST_F(GroupedSheet, AlignedGroupSummariesStandUnderTheirColumnsAsNumbers) {
    GroupByType();
    subject.view->OptionsView().GroupSummaryLayout = TcxGridGroupSummaryLayout::gslAlignWithColumns;
    subject.view->DataController().DefaultGroupSummaryItems().Add(
        subject.count->Index(), TcxSummaryPosition::spGroup, TcxSummaryKind::skSum);
    subject.view->LayoutChanged();
    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    // The summary has moved to its column, so the group's text must no longer contain it.
    EXPECT_EQ(CellOf(sheet, 2, kIndent), "text Тип : Гімназія");
    // The summary sits in the count column's cells of the group row.
    bool found = false;
    // Looks through the row instead of fixing the exact column. The limit of 20 lies beyond the
    // sheet's last column, which is harmless because CellOf answers "missing" there.
    for (int c = kIndent; c < 20 && !found; ++c) found = CellOf(sheet, 2, c) == "number 60.0";
    EXPECT_TRUE(found) << sheet.output;
}

TEST_F(GroupedSheet, TwoAlignedSummariesOfOneColumnShareOnePieceAsText) {
    GroupByType();
    subject.view->OptionsView().GroupSummaryLayout = TcxGridGroupSummaryLayout::gslAlignWithColumns;
    TcxDataGroupSummaryItems& items = subject.view->DataController().DefaultGroupSummaryItems();
    // The two returned items are kept because the expected text is built with their own
    // formatting.
    const TcxDataSummaryItem& sum =
        items.Add(subject.count->Index(), TcxSummaryPosition::spGroup, TcxSummaryKind::skSum);
    const TcxDataSummaryItem& max =
        items.Add(subject.count->Index(), TcxSummaryPosition::spGroup, TcxSummaryKind::skMax);
    subject.view->LayoutChanged();
    const WorkbookReading sheet = ExportAndRead();
    ASSERT_TRUE(sheet.ok) << sheet.output;
    // For the gymnasiums the sum is 40 + 20 = 60 and the maximum is 40. Two values cannot share a
    // cell as numbers, so they are expected as one text, joined by the group's separator in the
    // order they were added.
    const std::string joined =
        "text " + AnsiToUtf8(sum.FormattedText(Variant(60), false, &subject.count->Properties()) +
                             items.Separator +
                             max.FormattedText(Variant(40), false, &subject.count->Properties()));
    bool found = false;
    for (int c = kIndent; c < 20 && !found; ++c) found = CellOf(sheet, 2, c) == joined;
    // Prints the expected text and the whole reading, since the search itself does not say what
    // the cells held.
    EXPECT_TRUE(found) << joined << "\n" << sheet.output;
}

}  // namespace
}  // namespace kord::testing
