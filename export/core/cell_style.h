// The cell style record that the grid side fills and a provider turns into fonts and cell formats.
// Two records are the same style when their packed bytes are equal: every field in declaration
// order, each exactly its width, integers little-endian, the hash left out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/font_style.h"
#include "platform/core/system_colors.h"

namespace kord {

enum class CellAlign : uint8_t { Left = 0, Center = 1, Right = 2 };

enum class CellBrushStyle : uint8_t { Clear = 0, Solid = 1 };

// Index of a side in CellStyle::Borders.
enum class CellSide : uint8_t { Left = 0, Top = 1, Right = 2, Bottom = 3 };

struct CellBorder {
    bool IsDefault = false;  // the side has no border of its own
    int32_t Width = 0;       // line width in pixels
    TColor Color = 0;        // RGB
};

struct CellStyle {
    CellAlign AlignText = CellAlign::Left;
    std::array<char, 64> FontName{};  // 8-bit face name, NUL-terminated, zero-filled
    TFontStyles FontStyle;
    TColor FontColor = 0;  // RGB
    int32_t FontSize = 0;  // points
    int32_t FontCharset = 0;
    std::array<CellBorder, 4> Borders{};
    CellBrushStyle BrushStyle = CellBrushStyle::Clear;
    TColor BrushBkColor = 0;  // fill colour, RGB
    TColor BrushFgColor = 0;  // pattern colour, RGB: carried and compared, never written
    uint32_t Hash = 0;        // hash of the packed record, set when the record is pooled

    // Copies at most 63 bytes of the name, so that the field stays NUL-terminated.
    void SetFontName(std::string_view name);
    std::string_view FontNameText() const;

    CellBorder& Border(CellSide side) { return Borders[static_cast<size_t>(side)]; }
    const CellBorder& Border(CellSide side) const { return Borders[static_cast<size_t>(side)]; }
};

// The workbook line style of a border side drawn `Width` pixels wide: 0 none, 1 thin, 2 medium or
// 5 thick, the ids both workbook formats use.
uint8_t BorderLineStyle(const CellBorder& side);

constexpr size_t kPackedCellStyleSize = 123;
using PackedCellStyle = std::array<uint8_t, kPackedCellStyleSize>;

PackedCellStyle PackCellStyle(const CellStyle& style);
uint32_t CellStyleHash(const CellStyle& style);

// The export's default style: centred Tahoma 8 in the button-text colour, framed on all four sides
// in the button-shadow colour, on a solid fill of the window colour. It is built from the system
// colours in effect when the export first asks for it and never changes afterwards, so the
// user-interface layer sets those colours before the first export.
const CellStyle& DefaultCellStyle();
// The window colour captured with the default style: a fill of exactly this colour is no fill.
TColor DefaultWindowColor();

}  // namespace kord
