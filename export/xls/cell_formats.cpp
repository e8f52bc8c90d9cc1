/*
 * Turns a cell style into the bytes of a FONT and an XF record and returns the index under which
 * the workbook knows them. CellFormat first obtains the font index, then the colours of borders
 * and fill, and packs all of it into one XF body. Both lists keep equal bodies once, so equal
 * input gives the same index. Each colour request may take a palette slot, so the order of the
 * calls affects which indexes are handed out.
 */
#include "export/xls/cell_formats.h"

#include "export/xls/byte_buffer.h"
#include "platform/core/code_page.h"

namespace kord {
namespace {

constexpr uint16_t kFontItalic = 0x0002;
constexpr uint16_t kFontStrikeOut = 0x0008;
constexpr uint16_t kWeightNormal = 400;
constexpr uint16_t kWeightBold = 700;

constexpr uint16_t kCellFormatLocked = 0x0001;  // a cell XF, locked, parent XF 0
constexpr uint8_t kWrapText = 0x08;
constexpr uint8_t kMergedCell = 0x20;
constexpr uint8_t kAllAttributesHere = 0xFC;

}  // namespace

uint16_t XlsCellFormats::FontIndex(const CellStyle& style) {
    const std::u16string name = AnsiToWide(style.FontNameText());
    ByteBuffer font(16 + 2 * name.size());
    // Font height is stored in twentieths of a point, so size 10 becomes 200.
    font.U16(static_cast<uint16_t>(style.FontSize * 20));
    uint16_t options = 0;
    if (style.FontStyle.Contains(TFontStyle::fsItalic)) options |= kFontItalic;
    if (style.FontStyle.Contains(TFontStyle::fsStrikeOut)) options |= kFontStrikeOut;
    font.U16(options);
    font.U16(palette_.IndexOf(style.FontColor, XlsPalette::Use::Font));
    font.U16(style.FontStyle.Contains(TFontStyle::fsBold) ? kWeightBold : kWeightNormal);
    font.U16(0);  // escapement
    font.U8(style.FontStyle.Contains(TFontStyle::fsUnderline) ? 1 : 0);
    font.U8(0);  // family
    font.U8(static_cast<uint8_t>(style.FontCharset));
    font.U8(0);
    font.U8(static_cast<uint8_t>(name.size()));
    font.U8(1);  // UTF-16 characters
    font.Utf16(name);
    // Built fonts are numbered from 6, after the fixed ones and the index that does not exist: the
    // first gets 6, the second 7.
    return static_cast<uint16_t>(fonts_.AddUnique(font.View()) + biff::kFirstBuiltFontIndex);
}

uint16_t XlsCellFormats::CellFormat(const CellStyle& style, NumberFormat format, bool merged) {
    const uint16_t font = FontIndex(style);

    const CellBorder& left = style.Border(CellSide::Left);
    const CellBorder& right = style.Border(CellSide::Right);
    const CellBorder& top = style.Border(CellSide::Top);
    const CellBorder& bottom = style.Border(CellSide::Bottom);
    // A side without a line asks for no colour, so it uses up no palette slot.
    const auto lineColor = [this](const CellBorder& side) -> uint32_t {
        return BorderLineStyle(side) == 0 ? 0
                                          : palette_.IndexOf(side.Color, XlsPalette::Use::Border);
    };
    const uint32_t leftColor = lineColor(left);
    const uint32_t rightColor = lineColor(right);
    const uint32_t topColor = lineColor(top);
    const uint32_t bottomColor = lineColor(bottom);

    uint32_t pattern = 0;
    uint32_t patternColor = XlsPalette::kAutomaticLine;
    if (style.BrushStyle != CellBrushStyle::Clear) {
        patternColor = palette_.IndexOf(style.BrushBkColor, XlsPalette::Use::Fill);
        // A fill in the window colour, or one that finds the palette full, leaves the pattern at 0
        // and so becomes no fill.
        if (patternColor != XlsPalette::kAutomaticLine) {
            pattern = static_cast<uint32_t>(style.BrushStyle) & 0x3F;
        }
    }

    ByteBuffer xf(20);
    xf.U16(font);
    xf.U16(static_cast<uint16_t>(format));
    xf.U16(kCellFormatLocked);
    xf.U8(static_cast<uint8_t>(((static_cast<uint8_t>(style.AlignText) + 1) & 0x07) | kWrapText));
    xf.U8(0);  // rotation
    xf.U8(merged ? kMergedCell : 0);
    xf.U8(kAllAttributesHere);
    xf.U16(static_cast<uint16_t>(BorderLineStyle(left) | BorderLineStyle(right) << 4 |
                                 BorderLineStyle(top) << 8 | BorderLineStyle(bottom) << 12));
    // Colours take seven bits each, enough for the highest index used, 65. Left 63 and right 64
    // give 63 + 64 * 128 = 8255.
    xf.U16(static_cast<uint16_t>(leftColor | rightColor << 7));
    xf.U32(topColor | bottomColor << 7 | pattern << 26);
    xf.U16(static_cast<uint16_t>(patternColor | XlsPalette::kAutomaticBackground << 7));
    return static_cast<uint16_t>(formats_.AddUnique(xf.View()) + biff::kFixedXfCount);
}

}  // namespace kord
