/*
 * Turns a style record into a fixed run of bytes and a hash of them, and holds the default style.
 * PackCellStyle writes the fields through StylePacker, whose offset advances with each write, and
 * CellStyleHash hashes the result. The default style and the window colour come from one static
 * record, so both reflect the same moment.
 */
#include "export/core/cell_style.h"

#include <algorithm>
#include <cstring>

#include "export/core/byte_hash.h"

namespace kord {
namespace {

class StylePacker {
public:
    explicit StylePacker(PackedCellStyle& bytes) : bytes_(bytes) {}

    void Byte(uint8_t value) { bytes_[offset_++] = value; }
    // Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
    void Int32(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(value >> shift));
    }
    void Chars(const std::array<char, 64>& chars) {
        std::memcpy(bytes_.data() + offset_, chars.data(), chars.size());
        offset_ += chars.size();
    }

private:
    PackedCellStyle& bytes_;
    size_t offset_ = 0;
};

struct ExportDefaults {
    CellStyle style;
    TColor windowColor;

    ExportDefaults() : windowColor(ColorToRGB(clWindow)) {
        style.AlignText = CellAlign::Center;
        style.SetFontName("Tahoma");
        style.FontColor = ColorToRGB(clBtnText);
        style.FontSize = 8;
        style.FontCharset = 0;
        for (CellBorder& side : style.Borders) side = {false, 1, ColorToRGB(clBtnShadow)};
        style.BrushStyle = CellBrushStyle::Solid;
        style.BrushBkColor = windowColor;
        style.BrushFgColor = 0;
    }
};

const ExportDefaults& Defaults() {
    static const ExportDefaults defaults;
    return defaults;
}

}  // namespace

// The fill clears the old name's tail, which is packed and compared too: "Arial" copied over
// "Tahoma" would otherwise read "Ariala".
void CellStyle::SetFontName(std::string_view name) {
    FontName.fill('\0');
    std::copy_n(name.begin(), std::min(name.size(), FontName.size() - 1), FontName.begin());
}

// The view points into this record and must not outlive it. The length stops at 64 even if the
// array holds no NUL.
std::string_view CellStyle::FontNameText() const {
    return {FontName.data(), strnlen(FontName.data(), FontName.size())};
}

uint8_t BorderLineStyle(const CellBorder& side) {
    if (side.IsDefault || side.Width <= 0) return 0;
    if (side.Width == 1) return 1;
    return side.Width == 2 ? 2 : 5;
}

// The writes are not bounds-checked, so the widths must add up to kPackedCellStyleSize: 1 + 64 + 1
// + 3 × 4 for alignment and font, 4 × 9 for the borders and 9 for the brush make 123. A new field
// needs a larger size.
PackedCellStyle PackCellStyle(const CellStyle& style) {
    PackedCellStyle bytes{};
    StylePacker packer(bytes);
    packer.Byte(static_cast<uint8_t>(style.AlignText));
    packer.Chars(style.FontName);
    packer.Byte(static_cast<uint8_t>(style.FontStyle.Bits()));
    packer.Int32(static_cast<uint32_t>(style.FontColor));
    packer.Int32(static_cast<uint32_t>(style.FontSize));
    packer.Int32(static_cast<uint32_t>(style.FontCharset));
    for (const CellBorder& side : style.Borders) {
        packer.Byte(side.IsDefault ? 1 : 0);
        packer.Int32(static_cast<uint32_t>(side.Width));
        packer.Int32(static_cast<uint32_t>(side.Color));
    }
    packer.Byte(static_cast<uint8_t>(style.BrushStyle));
    packer.Int32(static_cast<uint32_t>(style.BrushBkColor));
    packer.Int32(static_cast<uint32_t>(style.BrushFgColor));
    return bytes;
}

uint32_t CellStyleHash(const CellStyle& style) {
    return HashBytes(PackCellStyle(style));
}

const CellStyle& DefaultCellStyle() {
    return Defaults().style;
}

TColor DefaultWindowColor() {
    return Defaults().windowColor;
}

}  // namespace kord
