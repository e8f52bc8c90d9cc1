/*
 * Checks the geometry and texts that a grid view computes for painting: bands, column headers,
 * rows, footers and group rows. Each test builds a GridFixture, sets options, attaches rows and
 * reads the result through ViewInfo(). After writing to OptionsView or resizing the grid, the
 * tests call LayoutChanged() before they read again. Rows appear in name order or by group, not in
 * the order they were attached, so row indexes in the expectations follow the sorted view. Text
 * sizes depend on the fonts at hand, so expected heights and long names are derived from measured
 * metrics.
 */
#include "platform/ui/grid/view/view_info.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/texts/grid_strings.h"
#include "platform/ui/common/qt_conversions.h"
#include "tests/platform/ui/grid_fixture.h"
#include "tests/platform/ui/painted_texts.h"

namespace kord {
namespace {

using testing::GridFixture;
using testing::NumberedSchools;
using testing::PaintedTexts;

// Finding this character among the painted texts is how the tests tell that a text was cut.
const QChar kEllipsis(0x2026);

// Wrapped text is painted line by line, and a space may be lost where a line breaks. With the
// spaces removed from both sides, a comparison no longer depends on where the breaks fall.
QString Unspaced(QString text) {
    return text.remove(QLatin1Char(' '));
}

// A school name of whole words that takes `lines` lines in the name column in `font`.
std::string NameOfLines(const TcxGridTableViewInfo& info, const TcxGridColumn& column,
                        const TFont& font, int lines) {
    // The column must be on show, since ColumnHeaderOf returns null for a hidden one. The focus
    // tests take the same 5 pixels off, so names are built and measured for one width.
    const int width = info.ColumnHeaderOf(column)->OwnBounds().Width() - 5;
    const std::vector<std::string> words = {"Жмеринська",  "спеціалізована", "школа",
                                            "І-ІІІ",       "ступенів",       "з",
                                            "поглибленим", "вивченням",      "мови"};
    std::string name = "Школа";
    // Words are added one at a time until the measured count reaches `lines`, and after the ninth
    // the list starts again. For one line the result is just "Школа". The name is measured in ANSI
    // but returned in UTF-8, as Attach takes it.
    for (size_t i = 0; info.LineCount(font, Utf8ToAnsi(name), width) < lines; ++i)
        name += " " + words[i % words.size()];
    return name;
}

// An index out of range throws from at() instead of reading past the list.
const TcxGridBandViewInfo& BandInfo(const TcxGridTableViewInfo& info, int band) {
    return info.Bands().at(static_cast<size_t>(band));
}

// The headers of a band's columns.
std::vector<const TcxGridColumnHeaderViewInfo*> HeadersOf(const TcxGridTableViewInfo& info,
                                                          const TcxGridBand& band) {
    // The headers keep their order from left to right, so front() and back() give the band's two
    // edges. The pointers lead into the view info's own list and are good only as long as that
    // list is unchanged.
    std::vector<const TcxGridColumnHeaderViewInfo*> headers;
    for (const TcxGridColumnHeaderViewInfo& header : info.ColumnHeaders()) {
        if (header.Band == &band) headers.push_back(&header);
    }
    return headers;
}

TEST(ViewInfo, BandsStandOverTheirColumnsAndRowsRepeatTheHeaderBlock) {
    GridFixture subject;
    subject.Attach({{"Ліцей №1"}, {"Гімназія"}, {"Школа"}});
    const TcxGridTableViewInfo& info = subject.view->ViewInfo();
    ASSERT_EQ(info.Bands().size(), 3u);
    EXPECT_EQ(info.HeaderAreaTop(), 0);
    // The thirteen are the name, the type, the count and ten percent columns.
    EXPECT_EQ(info.ColumnHeaders().size(), 13u);  // RecId is hidden
    for (int b = 0; b < 3; ++b) {
        const TcxGridBandViewInfo& band = BandInfo(info, b);
        const auto headers = HeadersOf(info, *band.Band);
        ASSERT_FALSE(headers.empty());
        EXPECT_EQ(band.Header.Bounds.Left, headers.front()->Bounds.Left) << b;
        EXPECT_EQ(band.Header.Bounds.Right, headers.back()->Bounds.Right) << b;
        EXPECT_EQ(band.Header.Bounds.Bottom, headers.front()->Bounds.Top) << b;
        EXPECT_EQ(band.Bounds.Bottom, headers.front()->Bounds.Bottom) << b;
        EXPECT_EQ(band.Header.Text, band.Band->Caption());
        // Neighbouring headers share an edge, with no gap or overlap between them.
        for (size_t c = 1; c < headers.size(); ++c)
            EXPECT_EQ(headers[c - 1]->Bounds.Right, headers[c]->Bounds.Left);
    }
    EXPECT_EQ(BandInfo(info, 0).Header.Bounds.Left, 0);
    EXPECT_EQ(BandInfo(info, 0).Header.Bounds.Right, BandInfo(info, 1).Header.Bounds.Left);
    // Every row's cells take exactly their header cells' columns, below the headers.
    ASSERT_EQ(info.Rows().size(), 3u);
    // `top` carries the bottom of one row to the next, so the rows must follow each other without
    // gaps, the first directly under the headers.
    int top = info.ColumnHeaders().front().Bounds.Bottom;
    for (const TcxGridRowViewInfo& row : info.Rows()) {
        EXPECT_EQ(row.Bounds.Top, top);
        ASSERT_EQ(row.Cells.size(), info.ColumnHeaders().size());
        for (size_t c = 0; c < row.Cells.size(); ++c) {
            // Cells are compared with OwnBounds, which leaves out any extra width a header has on
            // its left for group indents.
            const TRect own = info.ColumnHeaders()[c].OwnBounds();
            EXPECT_EQ(row.Cells[c].Bounds.Left, own.Left);
            EXPECT_EQ(row.Cells[c].Bounds.Right, own.Right);
            EXPECT_EQ(row.Cells[c].Bounds.Top, row.Bounds.Top);
        }
        top = row.Bounds.Bottom;
    }
    EXPECT_EQ(info.DataWidth(), info.ColumnHeaders().back().Bounds.Right);
}

TEST(ViewInfo, AutomaticWidthGivesTheSizableColumnWhatTheFixedOnesLeave) {
    struct Case {
        int gridWidth;
        int nameWidth;  // expected
        bool scrolls;
    };
    // These are the type, the count, nine percent columns of 60 and the last one of 40, together
    // 840. At 1400 the name gets 560 and at 1200 it gets 360. At 900 only 60 would be left, so it
    // keeps its minimum of 240 and the columns need 1080, more than the grid has.
    const int fixed = 200 + 60 + 9 * 60 + 40;
    const Case cases[] = {
        {1400, 1400 - fixed, false}, {1200, 1200 - fixed, false}, {900, 240, true}};
    for (const Case& c : cases) {
        GridFixture subject(c.gridWidth, 400);
        subject.Attach({{"Ліцей"}});
        const TcxGridTableViewInfo& info = subject.view->ViewInfo();
        EXPECT_EQ(info.ColumnHeaderOf(*subject.name)->Bounds.Width(), c.nameWidth) << c.gridWidth;
        EXPECT_EQ(info.ColumnHeaderOf(*subject.type)->Bounds.Width(), 200);
        EXPECT_EQ(info.ColumnHeaderOf(*subject.percents[9])->Bounds.Width(), 40);
        EXPECT_EQ(info.ScrollableWidth() > info.VisibleScrollWidth(), c.scrolls) << c.gridWidth;
        // When nothing scrolls, the columns fill the grid's width to the pixel.
        if (!c.scrolls) {
            EXPECT_EQ(info.DataWidth(), c.gridWidth);
        }
    }
}

TEST(ViewInfo, AutomaticWidthKeepsProportionsAndMinimumWidths) {
    GridFixture subject(1000, 300);
    subject.view->OptionsView().ColumnAutoWidth = true;
    // The type is normally fixed; with this option it takes part in sharing the width, in
    // proportion to the widths set below.
    subject.type->Options().HorzSizing = true;
    subject.type->SetMinWidth(100);
    subject.name->SetWidth(300);
    subject.type->SetWidth(100);
    // Hiding these two bands takes the count and the percent columns out of the layout, leaving
    // the name and the type.
    subject.view->Bands(2).SetVisible(false);
    subject.view->Bands(1).SetVisible(false);
    subject.Attach({{"Ліцей"}});
    const TcxGridTableViewInfo& info = subject.view->ViewInfo();
    // 1000 pixels shared 3 : 1 between the two columns of the only band left.
    EXPECT_EQ(info.ColumnHeaderOf(*subject.name)->Bounds.Width(), 750);
    EXPECT_EQ(info.ColumnHeaderOf(*subject.type)->Bounds.Width(), 250);
    // Narrower than both minimums allow: each keeps its minimum and the view scrolls.
    subject.grid.resize(300, 300);
    subject.view->LayoutChanged();
    const TcxGridTableViewInfo& narrow = subject.view->ViewInfo();
    // The two minimums need 240 + 100 = 340 pixels, more than the 300 there are.
    EXPECT_EQ(narrow.ColumnHeaderOf(*subject.name)->Bounds.Width(), 240);
    EXPECT_EQ(narrow.ColumnHeaderOf(*subject.type)->Bounds.Width(), 100);
    // A column in a hidden band has no header at all, so the lookup gives null.
    EXPECT_EQ(narrow.ColumnHeaderOf(*subject.count), nullptr);
    // Between the two, the name gives way first, down to its minimum.
    subject.grid.resize(380, 300);
    subject.view->LayoutChanged();
    const TcxGridTableViewInfo& middle = subject.view->ViewInfo();
    // Sharing 380 pixels 3 : 1 would give 285 and 95. The type is raised to its minimum of 100,
    // and the name gets the 280 that remain.
    EXPECT_EQ(middle.ColumnHeaderOf(*subject.name)->Bounds.Width(), 280);
    EXPECT_EQ(middle.ColumnHeaderOf(*subject.type)->Bounds.Width(), 100);
}

TEST(ViewInfo, LongCaptionsWrapAndGrowTheHeaders) {
    GridFixture subject;
    subject.Attach({{"Ліцей"}});
    // The height is kept as a number, because the layout is computed anew once the caption
    // changes.
    const int oneLine = subject.view->ViewInfo().Bands().at(2).Header.Bounds.Height();
    subject.view->Bands(2).SetCaption(
        Utf8ToAnsi("% абітурієнтів, які отримали відповідний результат за шкалою 100-200 балів, за "
                   "кожним з десяти інтервалів шкали, від найнижчого до найвищого, у відсотках"));
    // No LayoutChanged() comes before this: setting a caption must renew the layout by itself.
    const TcxGridTableViewInfo& info = subject.view->ViewInfo();
    EXPECT_GT(info.Bands().at(2).Header.Bounds.Height(), oneLine);
    // All band headers share the row, and the column headers start below it.
    EXPECT_EQ(info.Bands().at(0).Header.Bounds.Bottom, info.Bands().at(2).Header.Bounds.Bottom);
    EXPECT_EQ(info.ColumnHeaderOf(*subject.name)->Bounds.Top,
              info.Bands().at(2).Header.Bounds.Bottom);
    subject.view->OptionsView().HeaderAutoHeight = false;
    subject.view->LayoutChanged();
    // The caption is still the long one, so the height falls back to one line through the option
    // alone.
    EXPECT_EQ(subject.view->ViewInfo().Bands().at(2).Header.Bounds.Height(), oneLine);
}

TEST(ViewInfo, CellsGrowToFourLinesAndCutTheRest) {
    GridFixture subject(1100, 500);  // a name column of 260 pixels
    // Words with spaces between them give the text places to wrap.
    const std::string word = "Загальноосвітня ";
    std::string longName = "Я";
    for (int i = 0; i < 30; ++i) longName += " " + word;
    // In name order: a name of two lines, a short one, one of more than four.
    subject.Attach({{"Ліцей"}, {"А " + word + word + word + word}, {longName}});
    const TcxGridTableViewInfo& info = subject.view->ViewInfo();
    ASSERT_EQ(info.Rows().size(), 3u);
    const auto& rows = info.Rows();
    const int lineHeight = info.Metrics(subject.even->Font()).height();
    // The default height already holds one line, so two lines add one line height, and the limit
    // of four adds three.
    EXPECT_EQ(rows[0].Bounds.Height(), info.DefaultDataRowHeight() + lineHeight);
    EXPECT_EQ(rows[1].Bounds.Height(), info.DefaultDataRowHeight());
    EXPECT_EQ(rows[2].Bounds.Height(), info.DefaultDataRowHeight() + 3 * lineHeight);
    EXPECT_FALSE(rows[0].Cells[0].TextCut);
    EXPECT_FALSE(rows[1].Cells[0].TextCut);
    EXPECT_TRUE(rows[2].Cells[0].TextCut);
}

TEST(ViewInfo, GroupingIndentsRowsAndWidensTheLeftMostHeaders) {
    GridFixture subject;
    subject.Attach({{"А", 1}, {"Б", 3}, {"В", 1}});
    subject.view->GroupByColumn(*subject.type, 0);
    // Rows of closed groups are not laid out. Opened, the two groups and their three records make
    // the five rows expected below.
    subject.view->DataController().FullExpand();
    const TcxGridTableViewInfo& info = subject.view->ViewInfo();
    const int indent = info.LevelIndent();
    EXPECT_GT(indent, 0);
    EXPECT_EQ(info.IndentWidth(), indent);
    const TcxGridColumnHeaderViewInfo& first = *info.ColumnHeaderOf(*subject.name);
    // The leftmost header also covers the indent: its Bounds still start at 0, while OwnBounds,
    // which the cells follow, start after the indent.
    EXPECT_EQ(first.AdditionalWidthAtLeft, indent);
    EXPECT_EQ(first.Bounds.Left, 0);
    EXPECT_EQ(first.OwnBounds().Left, indent);
    EXPECT_EQ(info.ColumnHeaderOf(*subject.type)->AdditionalWidthAtLeft, 0);
    EXPECT_EQ(info.Bands().at(0).Header.Bounds.Left, 0);
    ASSERT_EQ(info.Rows().size(), 5u);
    // The group of code 3 comes first, because "Гімназія" sorts before "Загальноосвітня школа";
    // the shown names decide, not the codes.
    const TcxGridRowViewInfo& group = info.Rows()[0];
    EXPECT_TRUE(group.Record.IsGroup());
    EXPECT_EQ(group.Bounds.Left, 0);
    EXPECT_EQ(group.Bounds.Height(), info.GroupRowHeight());
    // The expand button must fit in the indent, or it would reach into the columns.
    EXPECT_EQ(group.ExpandButtonBounds.Right <= indent, true);
    const TcxGridRowViewInfo& data = info.Rows()[1];
    EXPECT_EQ(data.Bounds.Left, indent);
    EXPECT_EQ(data.Cells[0].Bounds.Left, indent);
    EXPECT_EQ(AnsiToUtf8(group.Text), "Тип : Гімназія");
}

TEST(ViewInfo, FooterCellsStandUnderTheirColumnsAndStackMultipleSummaries) {
    GridFixture subject;
    subject.Attach({{"А", 1, 10}, {"Б", 3, 20}});
    TcxDataSummaryItems& footer = subject.view->DataController().FooterSummaryItems();
    // Both summaries belong to the same column: the sum is 10 + 20 = 30 and the maximum is 20.
    footer.Add(subject.count->Index(), TcxSummaryPosition::spFooter, TcxSummaryKind::skSum);
    footer.Add(subject.count->Index(), TcxSummaryPosition::spFooter, TcxSummaryKind::skMax);
    subject.view->OptionsView().Footer = true;
    subject.view->LayoutChanged();
    const TcxGridTableViewInfo& single = subject.view->ViewInfo();
    ASSERT_TRUE(single.FooterVisible());
    // Without FooterMultiSummaries a column shows only the first of its summaries, here the sum.
    ASSERT_EQ(single.Footer().Cells.size(), 1u);
    const TcxGridSummaryCellViewInfo& sum = single.Footer().Cells[0];
    EXPECT_EQ(sum.Text, "30");
    EXPECT_EQ(sum.Bounds.Left, single.ColumnHeaderOf(*subject.count)->OwnBounds().Left);
    EXPECT_EQ(sum.Bounds.Right, single.ColumnHeaderOf(*subject.count)->OwnBounds().Right);
    // The footer is held at the bottom of the client area and does not follow the last row,
    // although two rows leave plenty of space.
    EXPECT_EQ(single.Footer().Bounds.Bottom, single.ClientBounds().Bottom);
    const int oneLine = single.Footer().Bounds.Height();

    subject.view->OptionsView().FooterMultiSummaries = true;
    subject.view->LayoutChanged();
    const TcxGridTableViewInfo& multi = subject.view->ViewInfo();
    ASSERT_EQ(multi.Footer().Cells.size(), 2u);
    EXPECT_EQ(multi.Footer().Cells[1].Text, "20");
    // Further summaries of a column go below the first, in the order they were added, and the
    // footer grows to hold them.
    EXPECT_EQ(multi.Footer().Cells[1].Bounds.Top, multi.Footer().Cells[0].Bounds.Bottom);
    EXPECT_GT(multi.Footer().Bounds.Height(), oneLine);
}

TEST(ViewInfo, GroupFootersFollowTheLastRowOfEveryGroupTheyClose) {
    GridFixture subject;
    subject.Attach({{"А", 1, 10}, {"Б", 1, 20}, {"В", 3, 5}});
    // Types are the outer level 0 and counts the inner level 1, so every record here is alone in
    // its count group.
    subject.view->GroupByColumn(*subject.type, 0);
    subject.view->GroupByColumn(*subject.count, 1);
    TcxDataGroupSummaryItems& group = subject.view->DataController().DefaultGroupSummaryItems();
    group.Add(subject.count->Index(), TcxSummaryPosition::spFooter, TcxSummaryKind::skSum);
    // In this mode a group has its footer only while it is open, so the groups are expanded before
    // the layout is read.
    subject.view->OptionsView().GroupFooters = TcxGridGroupFootersMode::gfVisibleWhenExpanded;
    subject.view->DataController().FullExpand();
    subject.view->LayoutChanged();
    const TcxGridTableViewInfo& info = subject.view->ViewInfo();
    // Гімназія: 5 (В) | Загальноосвітня школа: 10 (А), 20 (Б)
    std::vector<std::pair<int, int>> footers;  // group level, sum
    for (const TcxGridRowViewInfo& row : info.Rows()) {
        for (const TcxGridFooterViewInfo& footer : row.GroupFooters)
            footers.emplace_back(footer.Level, std::stoi(footer.Cells.at(0).Text));
    }
    // A record carries the footers of the groups that end with it, the innermost first. "В" closes
    // its count and its type, "А" closes only its count, and "Б" closes its count and the type
    // with 10 + 20 = 30.
    const std::vector<std::pair<int, int>> expected = {{1, 5}, {0, 5}, {1, 10}, {1, 20}, {0, 30}};
    EXPECT_EQ(footers, expected);
    const TcxGridRowViewInfo& last = info.Rows().back();
    ASSERT_EQ(last.GroupFooters.size(), 2u);
    // Footers lie below the row's own Bounds and are not counted in them.
    EXPECT_EQ(last.GroupFooters[0].Bounds.Top, last.Bounds.Bottom);
    EXPECT_EQ(last.GroupFooters[1].Bounds.Top, last.GroupFooters[0].Bounds.Bottom);
    // A footer is indented one level deeper than its group: two indents for level 1 and one for
    // level 0.
    EXPECT_EQ(last.GroupFooters[0].Bounds.Left, 2 * info.LevelIndent());
    EXPECT_EQ(last.GroupFooters[1].Bounds.Left, info.LevelIndent());
}

TEST(ViewInfo, OnlyTheRowsOnScreenAreLaidOut) {
    GridFixture subject(1400, 400);
    subject.Attach(NumberedSchools(12000));
    const TcxGridTableViewInfo& info = subject.view->ViewInfo();
    // The exact number depends on the font; the limit only has to be far below the 12000 records.
    EXPECT_LT(info.Rows().size(), 40u);
    EXPECT_FALSE(info.AllRowsVisible());
    // The last row may be cut by the lower edge, so only its top has to be within the data area.
    EXPECT_LE(info.Rows().back().Bounds.Top, info.DataBounds().Bottom);
    // Scrolled to the end, the last row is the last on screen.
    subject.view->SetTopRecordIndex(1 << 20);
    const TcxGridTableViewInfo& end = subject.view->ViewInfo();
    EXPECT_EQ(subject.view->TopRecordIndex(), end.LastTopRecordIndex());
    EXPECT_EQ(end.Rows().back().Record.Index, 11999);
    EXPECT_LE(end.Rows().back().Bounds.Bottom, end.DataBounds().Bottom);
}

TEST(ViewInfo, AnEmptyViewShowsTheEmptyText) {
    GridFixture subject;
    // Before any data is attached the view already counts as empty and shows the built-in text.
    const TcxGridTableViewInfo& detached = subject.view->ViewInfo();
    EXPECT_FALSE(detached.EmptyTextBounds().IsEmpty());
    EXPECT_EQ(detached.EmptyText(), "<No data to display>");
    // The replaced text holds for the whole program and not just this grid, so the built-in one is
    // put back at the end. The checks in between are EXPECTs, which do not leave the test early
    // when they fail.
    cxSetResourceString(scxGridNoDataText, Utf8ToAnsi("Відсутні дані"));
    subject.Attach({});
    EXPECT_EQ(AnsiToUtf8(subject.view->ViewInfo().EmptyText()), "Відсутні дані");
    subject.Attach({{"Ліцей"}});
    EXPECT_TRUE(subject.view->ViewInfo().EmptyTextBounds().IsEmpty());
    cxSetResourceString(scxGridNoDataText, scxGridNoDataText.builtIn);
}

TEST(ViewInfo, HiddenHeadersKeepTheirGeometry) {
    GridFixture subject;
    subject.Attach({{"Ліцей"}});
    // The bounds are copied, since the layout they come from is about to be computed again.
    const TRect shown = subject.view->ViewInfo().ColumnHeaderOf(*subject.name)->Bounds;
    subject.view->OptionsView().Header = false;
    subject.view->OptionsView().BandHeaders = false;
    subject.view->LayoutChanged();
    const TcxGridTableViewInfo& info = subject.view->ViewInfo();
    const TcxGridColumnHeaderViewInfo& header = *info.ColumnHeaderOf(*subject.name);
    // A hidden header stays in the list with its full size, so column widths can still be read
    // from it; only the rows move up to the top.
    EXPECT_FALSE(header.Visible);
    EXPECT_FALSE(info.HeaderVisible());
    EXPECT_EQ(header.Bounds.Width(), shown.Width());
    EXPECT_EQ(header.Bounds.Height(), shown.Height());
    EXPECT_EQ(info.DataBounds().Top, 0);
    EXPECT_EQ(info.Rows().front().Bounds.Top, 0);
}

TEST(ViewInfo, FixedBandsStayWhileTheOthersScroll) {
    GridFixture subject(700, 300);
    subject.view->Bands(0).SetFixedKind(TcxGridBandFixedKind::fkLeft);
    subject.Attach({{"Ліцей"}});
    const TcxGridTableViewInfo& before = subject.view->ViewInfo();
    const int separator = subject.view->OptionsView().FixedBandSeparatorWidth;
    // There must be something to scroll, or SetLeftPos(50) could not move the columns by 50.
    ASSERT_GT(before.ScrollableWidth(), before.VisibleScrollWidth());
    const TRect name = before.ColumnHeaderOf(*subject.name)->Bounds;
    const TRect count = before.ColumnHeaderOf(*subject.count)->Bounds;
    // The name and the 200 pixel type column make up the fixed band. The separator comes next, and
    // the scrolling bands start after it.
    EXPECT_EQ(count.Left, name.Right + 200 + separator);
    subject.view->SetLeftPos(50);
    const TcxGridTableViewInfo& after = subject.view->ViewInfo();
    EXPECT_EQ(after.ColumnHeaderOf(*subject.name)->Bounds, name);
    EXPECT_EQ(after.ColumnHeaderOf(*subject.count)->Bounds.Left, count.Left - 50);
    EXPECT_EQ(after.Bands().at(0).FixedKind, TcxGridBandFixedKind::fkLeft);
    // Cells follow the order of the columns, so index 2 is the count, and it moves together with
    // its header.
    EXPECT_EQ(after.Rows().front().Cells.at(2).Bounds.Left, count.Left - 50);
}

TEST(ViewInfo, ChildBandsStandUnderTheirParentsHeader) {
    GridFixture subject;
    TcxGridBand& subjects = subject.view->CreateBand();  // band 3, a parent over bands 1 and 2
    subjects.SetCaption(Utf8ToAnsi("Результати"));
    // The first argument is the parent's index and the second the place among its children, so the
    // total stands left of the percents.
    subject.view->Bands(1).SetPosition(subjects.Index(), 0);
    subject.view->Bands(2).SetPosition(subjects.Index(), 1);
    subject.Attach({{"Ліцей"}});
    const TcxGridTableViewInfo& info = subject.view->ViewInfo();
    const TcxGridBandViewInfo& parent = *info.BandOf(subjects);
    const TcxGridBandViewInfo& total = *info.BandOf(subject.view->Bands(1));
    const TcxGridBandViewInfo& percents = *info.BandOf(subject.view->Bands(2));
    const TcxGridBandViewInfo& names = *info.BandOf(subject.view->Bands(0));
    EXPECT_EQ(total.ParentBand, &subjects);
    EXPECT_EQ(total.Depth, 1);
    // The parent has no columns of its own here; it reaches from its first child's left edge to
    // its last child's right edge.
    EXPECT_EQ(parent.Header.Bounds.Left, total.Header.Bounds.Left);
    EXPECT_EQ(parent.Header.Bounds.Right, percents.Header.Bounds.Right);
    EXPECT_EQ(total.Header.Bounds.Top, parent.Header.Bounds.Bottom);
    // A band without children spans both header rows.
    EXPECT_EQ(names.Header.Bounds.Top, parent.Header.Bounds.Top);
    EXPECT_EQ(names.Header.Bounds.Bottom, total.Header.Bounds.Bottom);
    // Column headers start below the deepest band row, which is why a band without children has to
    // fill both rows.
    EXPECT_EQ(info.ColumnHeaderOf(*subject.count)->Bounds.Top, total.Header.Bounds.Bottom);
}

TEST(ViewInfo, AlignedGroupSummariesStandUnderTheirColumns) {
    GridFixture subject;
    subject.Attach({{"А", 1, 10}, {"Б", 1, 20}, {"В", 3, 5}});
    subject.view->GroupByColumn(*subject.type, 0);
    TcxDataGroupSummaryItems& group = subject.view->DataController().DefaultGroupSummaryItems();
    // spGroup puts the sum in the group row itself, where the footer tests above use spFooter.
    group.Add(subject.count->Index(), TcxSummaryPosition::spGroup, TcxSummaryKind::skSum);
    subject.view->OptionsView().GroupSummaryLayout = TcxGridGroupSummaryLayout::gslStandard;
    subject.view->LayoutChanged();
    // The groups stay closed, so row 1 is the second group, with 10 + 20 = 30.
    EXPECT_EQ(AnsiToUtf8(subject.view->ViewInfo().Rows()[1].Text),
              "Тип : Загальноосвітня школа (Sum=30)");
    subject.view->OptionsView().GroupSummaryLayout = TcxGridGroupSummaryLayout::gslAlignWithColumns;
    subject.view->LayoutChanged();
    const TcxGridTableViewInfo& info = subject.view->ViewInfo();
    const TcxGridRowViewInfo& row = info.Rows()[1];
    EXPECT_EQ(AnsiToUtf8(row.Text), "Тип : Загальноосвітня школа");
    // Aligned with the columns, the sum leaves the row's text and becomes a piece of its own,
    // without the brackets.
    ASSERT_EQ(row.SummaryPieces.size(), 1u);
    EXPECT_EQ(row.SummaryPieces[0].Column, subject.count);
    EXPECT_EQ(row.SummaryPieces[0].Text, "Sum=30");
    EXPECT_EQ(row.SummaryPieces[0].Bounds.Left,
              info.ColumnHeaderOf(*subject.count)->OwnBounds().Left);
    // The group's text ends where the first piece begins, so the two are not painted over each
    // other.
    EXPECT_LE(row.TextBounds.Right, row.SummaryPieces[0].Bounds.Left);
}

TEST(ViewInfo, TheDisplayTextEventChangesCellsAndGroupRows) {
    GridFixture subject;
    subject.Attach({{"А", 1, 10}, {"Б", 3, 20}});
    // The handler gets the finished text by reference and changes it in place. In a group row it
    // sees only the value, so the "Тип : " in front stays outside the brackets.
    subject.type->OnGetDisplayText = [](const TcxGridColumn&, const TcxGridRecord&,
                                        std::string& text) { text = "[" + text + "]"; };
    subject.view->GroupByColumn(*subject.type, 0);
    subject.view->DataController().FullExpand();
    const TcxGridTableViewInfo& info = subject.view->ViewInfo();
    EXPECT_EQ(AnsiToUtf8(info.Rows()[0].Text), "Тип : [Гімназія]");
    // The grouped column is still shown among the cells, at index 1.
    EXPECT_EQ(AnsiToUtf8(info.Rows()[1].Cells.at(1).Text), "[Гімназія]");
}

TEST(ViewInfo, TheFocusedRowIsMeasuredInItsOwnSelectionFont) {
    GridFixture subject;
    subject.Attach({{"Ліцей"}});
    const TcxGridTableViewInfo& probe = subject.view->ViewInfo();
    const int width = probe.ColumnHeaderOf(*subject.name)->OwnBounds().Width() - 5;
    const QFontMetrics& normal = probe.Metrics(subject.even->Font());
    const QFontMetrics& bold = probe.Metrics(subject.select->Font());
    // A name that fits the column in the plain font but not in the bold one.
    std::string name = "ш";
    while (normal.horizontalAdvance(QString::fromUtf8(name + "ш")) <= width) name += "ш";
    ASSERT_GT(bold.horizontalAdvance(QString::fromUtf8(name)), width);
    // The second name differs only by a space at its end, so both rows have the same letters to
    // measure.
    subject.Attach({{name}, {name + " "}});
    subject.view->SetFocusedRecordIndex(1);
    const TcxGridTableViewInfo& info = subject.view->ViewInfo();
    EXPECT_EQ(info.Rows()[0].Cells[0].LineCount, 1);
    EXPECT_FALSE(info.Rows()[0].Cells[0].TextCut);
    // The name has no space to break at, so the check accepts either outcome in bold: more than
    // one line, or one line marked as cut.
    EXPECT_GT(info.Rows()[1].Cells[0].LineCount + int(info.Rows()[1].Cells[0].TextCut), 1);
}

// The focused row is painted bold: it takes the lines its bold texts need, shows them whole,
// and gives them back when the focus moves on.
TEST(ViewInfo, TheFocusedRowIsAsTallAsItsBoldLinesAndTheHeightsFollowTheFocus) {
    GridFixture subject(900, 500);  // the name column at its minimum width
    subject.Attach({{"Ліцей"}});
    const TcxGridTableViewInfo& probe = subject.view->ViewInfo();
    const TFont normal = subject.even->Font();
    const TFont bold = subject.select->Font();
    const int width = probe.ColumnHeaderOf(*subject.name)->OwnBounds().Width() - 5;
    // A name of two plain lines that needs a third one in bold.
    std::string name = NameOfLines(probe, *subject.name, normal, 2);
    while (probe.LineCount(bold, Utf8ToAnsi("А " + name), width) < 3) name += " ш";
    // The same name must need two lines in plain and three in bold. The letters "А" and "Б" in
    // front keep the two rows in a known order, so a focused index always means the same name.
    ASSERT_EQ(probe.LineCount(normal, Utf8ToAnsi("Б " + name), width), 2);
    subject.Attach({{"А " + name}, {"Б " + name}});
    const int plainLine = probe.Metrics(normal).height();
    const int boldLine = probe.Metrics(bold).height();
    // This is what a row's height has besides its text, and it is the same for one line or three.
    const int margins = probe.DefaultDataRowHeight() - plainLine;
    // The second turn moves the focus, so the row that was tall must shrink back while the other
    // grows.
    for (const int focused : {0, 1}) {
        subject.view->SetFocusedRecordIndex(focused);
        const TcxGridTableViewInfo& info = subject.view->ViewInfo();
        ASSERT_EQ(info.Rows().size(), 2u);
        const TcxGridRowViewInfo& bolder = info.Rows()[static_cast<size_t>(focused)];
        // With two rows, 1 - focused is the index of the other one.
        const TcxGridRowViewInfo& plain = info.Rows()[static_cast<size_t>(1 - focused)];
        EXPECT_EQ(bolder.Cells[0].LineCount, 3);
        EXPECT_FALSE(bolder.Cells[0].TextCut);
        // The bold row needs at least this height, while the plain row below is checked to the
        // pixel.
        EXPECT_GE(bolder.Bounds.Height(), margins + 3 * boldLine);
        EXPECT_EQ(plain.Cells[0].LineCount, 2);
        EXPECT_EQ(plain.Bounds.Height(), margins + 2 * plainLine);
        // Both names are painted whole, line after line.
        const QString painted = Unspaced(PaintedTexts::Of(subject.grid).join(QString()));
        // Painting is checked as well as the layout, since a row of the right height could still
        // be painted with its text shortened.
        EXPECT_FALSE(painted.contains(kEllipsis)) << painted.toStdString();
        EXPECT_TRUE(painted.contains(Unspaced(QString::fromUtf8("А " + name))));
        EXPECT_TRUE(painted.contains(Unspaced(QString::fromUtf8("Б " + name))));
    }
}

// A row that is not focused shows a name of four lines whole; a longer one is cut after four
// lines with an ellipsis, the row as tall as four lines.
TEST(ViewInfo, AFourLineNameShowsWholeAndALongerOneIsCutAfterFourLines) {
    GridFixture subject(900, 500);
    subject.Attach({{"Ліцей"}});
    const TcxGridTableViewInfo& probe = subject.view->ViewInfo();
    const TFont normal = subject.even->Font();
    // The default height includes the first line, so four lines add three more.
    const int fourLines = probe.DefaultDataRowHeight() + 3 * probe.Metrics(normal).height();
    // Both names give a row of the same height and four lines; only the cut flag and the painted
    // ellipsis tell five lines from four.
    for (const int lines : {4, 5}) {
        SCOPED_TRACE(lines);
        const std::string name = NameOfLines(probe, *subject.name, normal, lines);
        subject.Attach({{"Ліцей"}, {name}});
        subject.view->SetFocusedRecordIndex(0);  // "Ліцей", before "Школа …" in name order
        const TcxGridTableViewInfo& info = subject.view->ViewInfo();
        ASSERT_EQ(info.Rows().size(), 2u);
        const TcxGridRowViewInfo& row = info.Rows()[1];
        // The checks below hold for the plain font, so a focused row, measured in bold, would make
        // them meaningless.
        ASSERT_FALSE(row.Record.Focused);
        EXPECT_EQ(row.Bounds.Height(), fourLines);
        EXPECT_EQ(row.Cells[0].LineCount, 4);
        EXPECT_EQ(row.Cells[0].TextCut, lines > 4);
        const QString painted = PaintedTexts::Of(subject.grid).join(QLatin1Char(' '));
        EXPECT_EQ(painted.contains(kEllipsis), lines > 4) << painted.toStdString();
    }
}

}  // namespace
}  // namespace kord
