// The style rule and the native values: how a grid part's look becomes a cell style, and which
// values leave the grid as numbers.
#include "export/grid/cell_style_rule.h"

#include <gtest/gtest.h>

#include <string>

#include "export/grid/cell_values.h"
#include "tests/platform/ui/grid_fixture.h"

namespace kord {
namespace {

TEST(CellStyleRule, AlignmentsAndGridLinesMapMemberByMember) {
    // The two alignment enumerations list their members in different orders.
    EXPECT_EQ(CellAlignOf(TAlignment::taLeftJustify), CellAlign::Left);
    // Right and centre are the members whose places differ, so a plain cast between the
    // enumerations would mix them up.
    EXPECT_EQ(CellAlignOf(TAlignment::taRightJustify), CellAlign::Right);
    EXPECT_EQ(CellAlignOf(TAlignment::taCenter), CellAlign::Center);
    // Pins the number behind the name as well: reordering CellAlign would fail here even if the
    // mapping by name still held.
    EXPECT_EQ(static_cast<int>(CellAlignOf(TAlignment::taRightJustify)), 2);
    EXPECT_EQ(GridLineSides(TcxGridLines::glBoth), kAllCellSides);
    EXPECT_TRUE(GridLineSides(TcxGridLines::glNone).Empty());
    // Vertical grid lines run along the left and right edges of a cell, horizontal ones along its
    // top and bottom.
    EXPECT_EQ(GridLineSides(TcxGridLines::glVertical),
              TcxCellSides({CellSide::Left, CellSide::Right}));
    EXPECT_EQ(GridLineSides(TcxGridLines::glHorizontal),
              TcxCellSides({CellSide::Top, CellSide::Bottom}));
}

TEST(CellStyleRule, ColoursFontAndDrawnSidesComeFromTheLook) {
    TcxViewParams params;
    params.Color = RGB(244, 248, 253);
    params.TextColor = clWindowText;
    // Two font styles are set so that the check below can tell a set of bits from a single value.
    params.Font = MakeFont("Tahoma", 8, {TFontStyle::fsBold, TFontStyle::fsUnderline});
    params.Font.Charset = RUSSIAN_CHARSET;
    const CellStyle style = BuildCellStyle(
        params, RGB(0, 128, 128), {CellSide::Left, CellSide::Bottom}, TAlignment::taRightJustify);
    EXPECT_EQ(style.BrushBkColor, RGB(244, 248, 253));
    EXPECT_EQ(style.FontColor, ColorToRGB(clWindowText));
    EXPECT_EQ(style.FontNameText(), "Tahoma");
    // Bold is bit 0 and underline bit 2, so the set is 1 + 4 = 5, with the italic bit between them
    // left clear.
    EXPECT_EQ(style.FontStyle.Bits(), 1u | 4u);
    EXPECT_EQ(style.FontSize, 8);
    EXPECT_EQ(style.FontCharset, RUSSIAN_CHARSET);
    EXPECT_EQ(style.AlignText, CellAlign::Right);
    // What a drawn side must look like: no longer marked as default, one unit wide and in the
    // border colour passed in.
    const CellBorder drawn{false, 1, RGB(0, 128, 128)};
    const auto same = [](const CellBorder& a, const CellBorder& b) {
        return a.IsDefault == b.IsDefault && a.Width == b.Width && a.Color == b.Color;
    };
    EXPECT_TRUE(same(style.Border(CellSide::Left), drawn));
    EXPECT_TRUE(same(style.Border(CellSide::Bottom), drawn));
    // The sides that were not requested must keep the default colour; the border colour passed in
    // must not leak into them.
    for (CellSide side : {CellSide::Top, CellSide::Right}) {
        EXPECT_TRUE(style.Border(side).IsDefault);
        EXPECT_EQ(style.Border(side).Width, 0);
        EXPECT_EQ(style.Border(side).Color, DefaultCellStyle().Border(side).Color);
    }
    // The look says nothing about the fill pattern, so it must come through from the default style
    // unchanged.
    EXPECT_EQ(style.BrushStyle, DefaultCellStyle().BrushStyle);
}

TEST(CellStyleRule, NoBorderColourDrawsNoSideAndLongFaceNamesAreCut) {
    TcxViewParams params;
    params.Color = clWindow;
    params.TextColor = clWindowText;
    // Longer than a cell style keeps: 63 of the 80 characters must remain, and the excess is cut
    // without an error.
    params.Font.Name = std::string(80, 'F');
    const CellStyle style =
        BuildCellStyle(params, clDefault, kAllCellSides, TAlignment::taLeftJustify);
    // clDefault as border colour outweighs the requested sides: all four were asked for and none
    // is drawn.
    for (const CellBorder& border : style.Borders) EXPECT_TRUE(border.IsDefault);
    EXPECT_EQ(style.FontNameText(), std::string(63, 'F'));
    EXPECT_EQ(style.BrushBkColor, ColorToRGB(clWindow));  // a system colour as its RGB value
}

TEST(NativeValues, NumberEditorsKeepNumbersAndPercentagesBecomeDoubles) {
    testing::GridFixture subject;
    // The last figure is a percentage in ten-thousandths, so 237257 stands for 23.7257.
    subject.Attach({{"Школа", 1, 7, {237257}}});
    const TcxGridColumn& percent = *subject.percents[0];
    // The decision rests on the editor properties: the percentage and count columns export
    // numbers, while the name and type columns export text.
    EXPECT_TRUE(IsNativeValueEditor(percent.Properties()));
    EXPECT_TRUE(IsNativeValueEditor(subject.count->Properties()));
    EXPECT_FALSE(IsNativeValueEditor(subject.name->Properties()));
    EXPECT_FALSE(IsNativeValueEditor(subject.type->Properties()));

    const Variant share = NativeCellValue(Variant(Currency{237257}), percent, percent.Properties());
    // Fatal, because the next line reads the value as a double.
    ASSERT_EQ(share.Type(), VarType::Double);
    EXPECT_DOUBLE_EQ(share.AsDouble(), 23.7257);
    const Variant count =
        NativeCellValue(Variant(int32_t{7}), *subject.count, subject.count->Properties());
    EXPECT_EQ(count.Type(), VarType::Int32);
    // Null must pass through as null; turning it into 0 would put a number into an empty cell.
    EXPECT_TRUE(NativeCellValue(Variant::Null(), percent, percent.Properties()).IsNull());

    // These properties are passed in place of the column's own, so the same percentage column now
    // yields a currency. The result type follows the editor, not only the column: 2.5 becomes
    // 25000 ten-thousandths.
    TcxCurrencyEditProperties money;
    const Variant kept = NativeCellValue(Variant(2.5), percent, money);
    ASSERT_EQ(kept.Type(), VarType::Currency);
    EXPECT_EQ(kept.AsCurrency().scaled, 25000);
    // A value the conversion cannot take stays as it was.
    const Variant text = NativeCellValue(Variant("n/a"), percent, money);
    EXPECT_EQ(text.Type(), VarType::AnsiString);
}

}  // namespace
}  // namespace kord
