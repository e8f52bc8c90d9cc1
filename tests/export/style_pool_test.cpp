// The cell style record's packed bytes, the default style, and the style pool with its
// per-file-name registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/core/byte_hash.h"
#include "export/core/style_manager.h"
#include "platform/core/exceptions.h"

namespace kord {
namespace {

// Pins the packed form of a cell style, the hash over bytes, the default style and the pools that
// number styles. Adding a style leaves its hash in the caller's record and returns the index of an
// equal entry or the next free one. Pools are reached through leases keyed by file name: leases
// alive at the same time on one name share a pool, and the pool goes with the last of them.
TEST(CellStyleRecord, PacksEveryFieldAtItsWidthInOrder) {
    CellStyle style;
    style.AlignText = CellAlign::Right;
    style.SetFontName("Tahoma");
    style.FontStyle = {TFontStyle::fsBold, TFontStyle::fsUnderline};
    style.FontColor = 0x00112233;
    style.FontSize = 8;
    style.FontCharset = 204;
    style.Border(CellSide::Top) = {true, 2, 0x00445566};
    style.BrushStyle = CellBrushStyle::Solid;
    style.BrushBkColor = 0x00FFFFFF;
    style.BrushFgColor = 0x01020304;
    style.Hash = 0xDEADBEEF;  // never part of the bytes
    const PackedCellStyle bytes = PackCellStyle(style);

    EXPECT_EQ(bytes[0], 2);
    // The explicit length 7 takes the terminator into the comparison; without it the expected
    // string would end before the zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[1]), 7), std::string("Tahoma\0", 7));
    // Bold is bit 0 and underline bit 2 of the set.
    EXPECT_EQ(bytes[65], 1 | 4) << "font style set";
    EXPECT_EQ((std::vector<uint8_t>(&bytes[66], &bytes[78])),
              (std::vector<uint8_t>{0x33, 0x22, 0x11, 0, 8, 0, 0, 0, 204, 0, 0, 0}));
    // Sides in the order left, top, right, bottom: is-default, width, colour.
    EXPECT_EQ((std::vector<uint8_t>(&bytes[78 + 9], &bytes[78 + 18])),
              (std::vector<uint8_t>{1, 2, 0, 0, 0, 0x66, 0x55, 0x44, 0}));
    // The name field takes 64 bytes from 1 on and four sides of 9 bytes follow from 78, so the
    // brush starts at 78 + 36 = 114: one style byte, then two colours, low byte first.
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 114, bytes.end())),
              (std::vector<uint8_t>{1, 0xFF, 0xFF, 0xFF, 0, 4, 3, 2, 1}));
}

TEST(CellStyleRecord, FontNameKeepsAtMost63Bytes) {
    CellStyle style;
    style.SetFontName(std::string(70, 'F'));
    EXPECT_EQ(style.FontNameText(), std::string(63, 'F'));
    EXPECT_EQ(style.FontName[63], '\0');
    // The earlier 63 letters must be cleared behind the shorter name, or two styles with the same
    // font could differ in their bytes.
    style.SetFontName("Arial");
    EXPECT_EQ(style.FontNameText(), "Arial");
    EXPECT_EQ(style.FontName[6], '\0') << "the rest of the field is zero";
}

TEST(CellStyleRecord, HashRotatesFiveBitsAndXorsEachByte) {
    const uint8_t bytes[] = {1, 2, 0x80};
    EXPECT_EQ(HashBytes(bytes), 0x4C0u);  // 1, then 32 ^ 2 = 34, then 1088 ^ 128
    // Bit 7 moves up five places a byte: after five more bytes it wraps round to bit 0.
    const uint8_t wrapping[] = {0x80, 0, 0, 0, 0, 0};
    EXPECT_EQ(HashBytes(wrapping), 1u);
    EXPECT_EQ(HashBytes(std::vector<uint8_t>(40, 0xFF)), 0x318C64D9u);
    const std::string tahoma = "Tahoma";
    EXPECT_EQ(HashBytes({reinterpret_cast<const uint8_t*>(tahoma.data()), tahoma.size()}),
              0xAE25B1C1u);
    EXPECT_EQ(HashBytes({}), 0u);
}

// The blank-sheet workbook test reads several of these values back through a file, so a change to
// the default style shows there too.
TEST(CellStyleRecord, DefaultStyleComesFromTheSystemColours) {
    const CellStyle& style = DefaultCellStyle();
    EXPECT_EQ(style.AlignText, CellAlign::Center);
    EXPECT_EQ(style.FontNameText(), "Tahoma");
    EXPECT_TRUE(style.FontStyle.Empty());
    EXPECT_EQ(style.FontColor, ColorToRGB(clBtnText));
    EXPECT_EQ(style.FontSize, 8);
    for (const CellBorder& side : style.Borders) {
        EXPECT_FALSE(side.IsDefault);
        EXPECT_EQ(side.Width, 1);
        EXPECT_EQ(side.Color, RGB(160, 160, 160));
    }
    EXPECT_EQ(style.BrushStyle, CellBrushStyle::Solid);
    EXPECT_EQ(style.BrushBkColor, DefaultWindowColor());
    EXPECT_EQ(DefaultWindowColor(), RGB(255, 255, 255));
}

TEST(StylePool, EqualStylesShareAnIndexAndAChangedFieldGetsTheNextOne) {
    StylePoolLease lease("/tmp/pool-indexes.xls");
    TcxExportStyleManager& pool = lease.Pool();
    CellStyle first = DefaultCellStyle();
    EXPECT_EQ(pool.AddStyle(first), 0);
    EXPECT_EQ(first.Hash, CellStyleHash(first)) << "the hash is left in the caller's record";
    CellStyle again = DefaultCellStyle();
    EXPECT_EQ(pool.AddStyle(again), 0);
    CellStyle changed = DefaultCellStyle();
    changed.BrushFgColor = 1;  // carried and compared, though never written
    EXPECT_EQ(pool.AddStyle(changed), 1);
    EXPECT_EQ(pool.StyleCount(), 2);

    const CellStyle& pooled = pool.StyleAt(1);
    // The 100 new sizes take indexes 2 to 101, which makes 102 the first invalid index below.
    for (int i = 0; i < 100; ++i) {
        CellStyle other = DefaultCellStyle();
        other.FontSize = 100 + i;
        pool.AddStyle(other);
    }
    EXPECT_EQ(pooled.BrushFgColor, 1) << "entries stay where they are as the pool grows";
    CellStyle copy;
    pool.CopyStyle(1, copy);
    EXPECT_EQ(copy.Hash, changed.Hash);
    EXPECT_THROW(pool.StyleAt(102), EListError);
    EXPECT_THROW(pool.StyleAt(-1), EListError);
}

TEST(StylePool, ProvidersOfOneFileShareItsPoolUntilTheLastReleasesIt) {
    {
        StylePoolLease first("/tmp/Пул.xls");
        CellStyle bold = DefaultCellStyle();
        bold.FontStyle = {TFontStyle::fsBold};
        // The first lease starts with an empty pool, so the bold style gets index 0 and the
        // default style is not there yet.
        EXPECT_EQ(first.Pool().AddStyle(bold), 0);
        {
            StylePoolLease second("/TMP/пул.XLS");  // letter case does not matter
            EXPECT_EQ(&second.Pool(), &first.Pool());
            EXPECT_EQ(second.Pool().StyleCount(), 2) << "the default style is pooled on sharing";
            StylePoolLease other("/tmp/other.xls");
            EXPECT_NE(&other.Pool(), &first.Pool());
        }
        // This lease also shares the pool but finds the default style already there, so the count
        // stays 2. The temporary is released at the end of the statement.
        EXPECT_EQ(StylePoolLease("/tmp/пул.xls").Pool().StyleCount(), 2) << "still alive";
    }
    EXPECT_EQ(StylePoolLease("/tmp/пул.xls").Pool().StyleCount(), 0) << "a fresh, empty pool";
}

}  // namespace
}  // namespace kord
