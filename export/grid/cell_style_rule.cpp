/*
 * Translates the grid's view parameters, alignment and line settings into cell styles for the
 * workbook. Both builders start from the default style and overwrite only what they set
 * themselves, and both leave the borders to SetBorders, which decides each side separately.
 */
#include "export/grid/cell_style_rule.h"

namespace kord {

CellAlign CellAlignOf(TAlignment alignment) {
    switch (alignment) {
        case TAlignment::taLeftJustify:
            return CellAlign::Left;
        case TAlignment::taRightJustify:
            return CellAlign::Right;
        case TAlignment::taCenter:
            return CellAlign::Center;
    }
    // A value that no case names is treated as left-aligned.
    return CellAlign::Left;
}

TcxCellSides GridLineSides(TcxGridLines lines) {
    switch (lines) {
        case TcxGridLines::glBoth:
            return kAllCellSides;
        case TcxGridLines::glNone:
            return {};
        case TcxGridLines::glVertical:
            // Vertical lines run along a cell's left and right edges, so those are the sides to
            // draw; horizontal lines take the top and bottom.
            return {CellSide::Left, CellSide::Right};
        case TcxGridLines::glHorizontal:
            return {CellSide::Top, CellSide::Bottom};
    }
    return {};
}

namespace {

constexpr CellSide kSideOrder[] = {CellSide::Left, CellSide::Top, CellSide::Right,
                                   CellSide::Bottom};

// Draws the listed sides and leaves the others to the default, as the style rule says.
void SetBorders(CellStyle& style, TColor borderColor, TcxCellSides sides) {
    for (CellSide side : kSideOrder) {
        CellBorder& border = style.Border(side);
        // A side needs both a colour of its own and a place in the set. Red with {Left, Right}
        // gives width 1 at the left and right and default borders of width 0 at the top and
        // bottom; clDefault turns off all four, whatever the set holds.
        if (borderColor != clDefault && sides.Contains(side)) {
            border.IsDefault = false;
            border.Width = 1;
            border.Color = ColorToRGB(borderColor);
        } else {
            border.IsDefault = true;
            border.Width = 0;
        }
    }
}

}  // namespace

CellStyle BuildCellStyle(const TcxViewParams& params, TColor borderColor, TcxCellSides sides,
                         TAlignment alignment) {
    CellStyle style = DefaultCellStyle();
    style.BrushBkColor = ColorToRGB(params.Color);
    style.FontColor = ColorToRGB(params.TextColor);
    style.SetFontName(params.Font.Name);
    style.FontStyle = params.Font.Style;
    style.FontSize = params.Font.Size();
    style.FontCharset = params.Font.Charset;
    style.AlignText = CellAlignOf(alignment);
    SetBorders(style, borderColor, sides);
    return style;
}

// Font and alignment stay at their defaults, because the button's style sets only the borders and
// the background.
CellStyle BuildExpandButtonStyle(TColor borderColor, TcxCellSides sides) {
    CellStyle style = DefaultCellStyle();
    SetBorders(style, borderColor, sides);
    style.BrushBkColor = ColorToRGB(clBtnFace);
    return style;
}

}  // namespace kord
