/*
 * Maps a pooled style and a number format to one library format, built on first request and shared
 * by every later one. FormatOf keeps the pointers under a combined key and calls Build only for a
 * new pair. Build takes a fresh format from the workbook and sets on it only what the style asks
 * for, leaving the library's defaults elsewhere.
 */
#include "export/xlsx/xlsx_formats.h"

#include "platform/core/code_page.h"

namespace kord {
namespace {

// The workbook's colour of a TColor: RGB written 0xRRGGBB, where black needs its own value
// because 0 means "no colour".
lxw_color_t ColorOf(TColor color) {
    // A TColor holds red in its low byte, so the outer bytes swap: RGB(1, 2, 3) is 0x030201 and
    // becomes 0x010203.
    const uint32_t rgb = static_cast<uint32_t>(ColorToRGB(color));
    const uint32_t value = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    return value == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : value;
}

// BorderLineStyle's ids are the library's border styles as they stand.
static_assert(LXW_BORDER_NONE == 0 && LXW_BORDER_THIN == 1 && LXW_BORDER_MEDIUM == 2 &&
              LXW_BORDER_THICK == 5);

uint8_t AlignmentOf(CellAlign align) {
    switch (align) {
        case CellAlign::Center:
            return LXW_ALIGN_CENTER;
        case CellAlign::Right:
            return LXW_ALIGN_RIGHT;
        case CellAlign::Left:
            break;
    }
    return LXW_ALIGN_LEFT;
}

}  // namespace

lxw_format* XlsxFormats::FormatOf(int styleIndex, const CellStyle& style, NumberFormat format) {
    // The low byte holds the number format and the style index sits above it: index 3 with format
    // 14 gives 782. The style's contents are not in the key, so an index must keep meaning the
    // same record.
    const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(styleIndex)) << 8 |
                         static_cast<uint8_t>(format);
    const auto [it, added] = built_.try_emplace(key, nullptr);
    if (added) it->second = Build(style, format);
    return it->second;
}

lxw_format* XlsxFormats::Build(const CellStyle& style, NumberFormat format) {
    lxw_format* cell = workbook_.AddFormat();
    format_set_font_name(cell, AnsiToUtf8(style.FontNameText()).c_str());
    format_set_font_size(cell, style.FontSize);
    if (style.FontColor != 0) format_set_font_color(cell, ColorOf(style.FontColor));
    if (style.FontStyle.Contains(TFontStyle::fsBold)) format_set_bold(cell);
    if (style.FontStyle.Contains(TFontStyle::fsItalic)) format_set_italic(cell);
    if (style.FontStyle.Contains(TFontStyle::fsUnderline))
        format_set_underline(cell, LXW_UNDERLINE_SINGLE);
    if (style.FontStyle.Contains(TFontStyle::fsStrikeOut)) format_set_font_strikeout(cell);

    format_set_align(cell, AlignmentOf(style.AlignText));
    // Horizontal and vertical alignment are kept apart by the library, so this call leaves the
    // previous one in force.
    format_set_align(cell, LXW_ALIGN_VERTICAL_TOP);
    format_set_text_wrap(cell);
    // The enum's values serve directly as the library's number format indexes.
    if (format != NumberFormat::General)
        format_set_num_format_index(cell, static_cast<uint8_t>(format));

    struct Side {
        void (*line)(lxw_format*, uint8_t);
        void (*color)(lxw_format*, lxw_color_t);
        CellSide side;
    };
    for (const Side& side : {Side{format_set_left, format_set_left_color, CellSide::Left},
                             Side{format_set_top, format_set_top_color, CellSide::Top},
                             Side{format_set_right, format_set_right_color, CellSide::Right},
                             Side{format_set_bottom, format_set_bottom_color, CellSide::Bottom}}) {
        const CellBorder& border = style.Border(side.side);
        const uint8_t line = BorderLineStyle(border);
        // A side without a line gets no colour either.
        if (line == LXW_BORDER_NONE) continue;
        side.line(cell, line);
        if (border.Color != 0) side.color(cell, ColorOf(border.Color));
    }
    // The colours are compared as stored, before ColorOf converts them.
    if (style.BrushStyle == CellBrushStyle::Solid && style.BrushBkColor != windowColor_) {
        format_set_pattern(cell, LXW_PATTERN_SOLID);
        format_set_bg_color(cell, ColorOf(style.BrushBkColor));
    }
    return cell;
}

}  // namespace kord
