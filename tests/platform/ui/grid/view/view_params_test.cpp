/*
 * Checks how the view resolves the font, colour and text colour of cells, headers, bands and
 * footers from layered styles. Resolution works attribute by attribute: a style that sets only a
 * font leaves the colours to a lower layer, and the grid's own defaults fill what remains. The
 * tests change styles or events on the view and its columns, then ask for the parameters again
 * with no refresh between.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/grid_fixture.h"

namespace kord {
namespace {

using testing::GridFixture;

TEST(ViewParams, ColumnStyleOverEvenOrOddOverContentOverTheGridsDefaults) {
    GridFixture subject;
    subject.Attach({{"А"}, {"Б"}, {"В"}});
    TcxGridDBBandedTableView& view = *subject.view;
    // Record 0 takes the even style and record 1 the odd one.
    const TcxGridRecord first = view.Records(0), second = view.Records(1);
    const TFont bold = MakeFont("Tahoma", 8, {TFontStyle::fsBold});

    // The count column's own style sets only the font: its colours are the row's.
    const TcxViewParams boldEven = view.ContentParams(first, subject.count);
    EXPECT_EQ(boldEven.Font, bold);
    EXPECT_EQ(boldEven.Color, RGB(244, 248, 253));
    EXPECT_EQ(boldEven.TextColor, clWindowText);
    EXPECT_EQ(view.ContentParams(second, subject.count).Color, RGB(249, 251, 251));
    EXPECT_EQ(view.ContentParams(second, subject.name).Font, MakeFont("Tahoma", 8));

    // Without an odd style the plain content style serves, then the grid's own defaults.
    TcxStyle& content = subject.styles.CreateStyle("content");
    content.SetTextColor(RGB(1, 2, 3));
    // Clearing ContentOdd affects only the second row here; the first still has its even style.
    view.Styles().ContentOdd = nullptr;
    view.Styles().Content = &content;
    const TcxViewParams plain = view.ContentParams(second, subject.name);
    EXPECT_EQ(plain.TextColor, RGB(1, 2, 3));
    // The content style sets no colour or font, so both come from the grid: clWindow and
    // GridFont().
    EXPECT_EQ(plain.Color, clWindow);
    EXPECT_EQ(plain.Font, view.Control().GridFont());
    EXPECT_EQ(view.ContentParams(first, subject.name).TextColor, clWindowText);
}

TEST(ViewParams, SelectionColoursOnlyThePaintedFocusedRow) {
    GridFixture subject;
    subject.Attach({{"А"}, {"Б"}});
    TcxGridDBBandedTableView& view = *subject.view;
    view.SetFocusedRecordIndex(1);
    const TcxGridRecord focused = view.Records(1);
    ASSERT_TRUE(focused.Focused);
    // ContentParams ignores the focus: the focused row still has its odd colour. Only
    // PaintContentParams lays the selection over it.
    EXPECT_EQ(view.ContentParams(focused, subject.name).Color, RGB(249, 251, 251));
    const TcxViewParams painted = view.PaintContentParams(focused, subject.name, true);
    EXPECT_EQ(painted.Color, RGB(171, 197, 216));
    EXPECT_EQ(painted.TextColor, RGB(0, 0, 113));
    EXPECT_TRUE(painted.Font.Style.Contains(TFontStyle::fsBold));
    // With no Inactive style and false as the last argument, the focused row falls back to
    // clBtnFace.
    view.Styles().Inactive = nullptr;
    EXPECT_EQ(view.PaintContentParams(focused, subject.name, false).Color, clBtnFace);
    // An unfocused row keeps its even colour even when the last argument is true.
    EXPECT_EQ(view.PaintContentParams(view.Records(0), subject.name, true).Color,
              RGB(244, 248, 253));
}

TEST(ViewParams, ContentStyleEventsReplaceTheStylesTheyAreGiven) {
    GridFixture subject;
    subject.Attach({{"А", 1, 5}, {"Б", 1, 500}});
    TcxGridDBBandedTableView& view = *subject.view;
    TcxStyle& red = subject.styles.CreateStyle("red");
    red.SetTextColor(RGB(255, 0, 0));
    TcxStyle& grey = subject.styles.CreateStyle("grey");
    grey.SetColor(RGB(200, 200, 200));
    // The handler receives the style pointer by reference; leaving it alone keeps the column's own
    // style. Here 5 stays bold and 500 turns red.
    subject.count->Styles().OnGetContentStyle = [&](const TcxGridColumn* column,
                                                    const TcxGridRecord& record, TcxStyle*& style) {
        if (view.Value(record, *column).AsInteger() > 100) style = &red;
    };
    view.Styles().OnGetContentStyle = [&](const TcxGridColumn*, const TcxGridRecord& record,
                                          TcxStyle*& style) {
        if (record.Index == 0) style = &grey;
    };
    // The first row keeps the column's bold style over the view event's grey.
    const TcxViewParams small = view.ContentParams(view.Records(0), subject.count);
    EXPECT_EQ(small.Color, RGB(200, 200, 200));
    EXPECT_TRUE(small.Font.Style.Contains(TFontStyle::fsBold));
    // The second row's red replaces the bold style; font and colour come from the odd style.
    const TcxViewParams large = view.ContentParams(view.Records(1), subject.count);
    EXPECT_EQ(large.TextColor, RGB(255, 0, 0));
    EXPECT_EQ(large.Color, RGB(249, 251, 251));
    // Red sets no font, so replacing the bold style also loses its boldness.
    EXPECT_EQ(large.Font, MakeFont("Tahoma", 8));
}

TEST(ViewParams, HeadersBandsFootersAndTheBackgroundHaveTheirOwnDefaults) {
    GridFixture subject;
    TcxGridDBBandedTableView& view = *subject.view;
    EXPECT_EQ(view.HeaderParams(*subject.name).Color, clBtnFace);
    EXPECT_EQ(view.HeaderParams(*subject.name).TextColor, clBtnText);
    TcxStyle& header = subject.styles.CreateStyle("sHeaderGrid");
    header.SetTextColor(RGB(0, 0, 204));
    TFont small;
    small.Name = "MS Sans Serif";
    // A negative Height is in pixels: at 96 dots per inch, 8 * 72 / 96 gives the size of 6 points
    // expected below.
    small.Height = -8;
    header.SetFont(small);
    view.Styles().Header = &header;
    view.Styles().BandHeader = &header;
    EXPECT_EQ(view.HeaderParams(*subject.name).TextColor, RGB(0, 0, 204));
    EXPECT_EQ(view.HeaderParams(*subject.name).Color, clBtnFace);
    EXPECT_EQ(view.BandHeaderParams(view.Bands(1)).Font.Size(), 6);
    TcxStyle& own = subject.styles.CreateStyle("own");
    own.SetColor(RGB(9, 9, 9));
    // The column's header style wins where it sets something. It has only a colour, so the text
    // colour still comes from the view's header style.
    subject.name->Styles().Header = &own;
    EXPECT_EQ(view.HeaderParams(*subject.name).Color, RGB(9, 9, 9));
    EXPECT_EQ(view.HeaderParams(*subject.name).TextColor, RGB(0, 0, 204));
    EXPECT_EQ(view.BackgroundParams().Color, clWindow);
    EXPECT_EQ(view.BackgroundParams().TextColor, clGrayText);
    EXPECT_EQ(view.FooterCellParams(subject.count).Color, clBtnFace);
    EXPECT_EQ(view.EffectiveGridLineColor(), RGB(0, 128, 128));
    // clDefault means no colour of the view's own, so the grid lines turn to clBtnShadow.
    view.OptionsView().GridLineColor = clDefault;
    EXPECT_EQ(view.EffectiveGridLineColor(), clBtnShadow);
}

}  // namespace
}  // namespace kord
