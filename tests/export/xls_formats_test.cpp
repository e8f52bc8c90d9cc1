// Fonts, cell formats, the palette, column widths, row heights, the sheet's name and window, and
// the order of the workbook's records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "export/core/sheet_name.h"
#include "export/xls/biff_records.h"
#include "export/xls/palette.h"
#include "platform/core/code_page.h"
#include "workbook_test.h"

namespace kord::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Writes small workbooks through an export provider and checks what an independent reader finds in
// them, as decoded facts and as raw record bytes. A test starts a sheet with the default style
// already pooled, applies changed copies of that style or sets sizes, then finishes the provider
// and reads the file back. The provider is gone after that, so expectations work on the returned
// reading. The sheet name rules are tested directly, without a workbook.
class XlsFormatsTest : public WorkbookTest {
protected:
    // The default style with changes, applied to a cell.
    template <typename Change>
    void Style(IcxExportProvider& sheet, int column, int row, Change change) {
        CellStyle style = DefaultCellStyle();
        change(style);
        sheet.ApplyStyle(column, row, style);
    }
};

TEST_F(XlsFormatsTest, EqualFontsAndFormatsAreWrittenOnce) {
    auto sheet = StartSheet("dedup.xls", 10, 11);
    for (int column = 0; column < 10; ++column) {
        for (int row = 0; row < 10; ++row) {
            Style(*sheet, column, row, [](CellStyle& s) { s.FontColor = RGB(0, 0, 204); });
        }
    }
    const WorkbookReading reading = FinishAndRead(sheet, {.summary = true, .records = true});
    // Fonts differing only in colour are two fonts; 100 cells of one style are one format.
    EXPECT_EQ(reading.Records(biff::kFont).size(), 5u + 2);
    // The two beyond the fixed 17 are the default style pooled at the start and the blue one that
    // all 100 cells share.
    EXPECT_EQ(reading.Records(biff::kXf).size(), 17u + 2);
}

TEST_F(XlsFormatsTest, FontRecordCarriesEveryAttributeOfTheStyle) {
    auto sheet = StartSheet("fonts.xls", 2, 1);
    Style(*sheet, 0, 0, [](CellStyle& s) {
        s.SetFontName("MS Sans Serif");
        s.FontStyle = {TFontStyle::fsBold, TFontStyle::fsItalic, TFontStyle::fsUnderline,
                       TFontStyle::fsStrikeOut};
        s.FontSize = 12;
        s.FontCharset = 204;
        s.FontColor = RGB(0, 0, 204);
    });
    const WorkbookReading reading = FinishAndRead(sheet, {.records = true});
    const auto fonts = reading.Records(biff::kFont);
    ASSERT_EQ(fonts.size(), 7u);
    // 240 twips, italic and struck out, palette index 63 (the first colour handed out), weight 700,
    // underlined, character set 204, 13 UTF-16 characters.
    EXPECT_EQ(fonts[5].substr(0, 32),
              Hex({0xF0, 0, 0x0A, 0, 63, 0, 0xBC, 2, 0, 0, 1, 0, 204, 0, 13, 1}));
    // The fixed part takes 16 bytes, 32 hex digits, so the name starts at digit 32 with two bytes
    // a character, low byte first.
    EXPECT_EQ(fonts[5].substr(32), Hex({'M', 0, 'S', 0, ' ', 0, 'S', 0, 'a', 0, 'n', 0, 's', 0,
                                        ' ', 0, 'S', 0, 'e', 0, 'r', 0, 'i', 0, 'f', 0}));
    EXPECT_EQ(reading.One("format 0 0"),
              "numfmt=General font=MS Sans Serif height=240 weight=700 italic=1 underline=1 "
              "struck=1 charset=204 colour=0000CC align=2 wrap=1 lines=1,1,1,1 "
              "linecolours=A0A0A0,A0A0A0,A0A0A0,A0A0A0 fill=0:auto");
}

TEST_F(XlsFormatsTest, BordersAlignmentAndFill) {
    auto sheet = StartSheet("borders.xls", 5, 1);
    Style(*sheet, 0, 0, [](CellStyle& s) {
        s.AlignText = CellAlign::Left;
        // A border is given as default flag, width, colour. Widths 2 and 3 become the file's line
        // styles 2 and 5, hence lines=2,5 for left and top; a side loses its line either by the
        // default flag or by width 0.
        s.Border(CellSide::Left) = {false, 2, RGB(0, 128, 128)};
        s.Border(CellSide::Top) = {false, 3, RGB(255, 0, 0)};
        s.Border(CellSide::Right) = {true, 1, RGB(255, 0, 0)};  // no border of its own
        s.Border(CellSide::Bottom) = {false, 0, RGB(255, 0, 0)};
        s.BrushBkColor = RGB(255, 255, 153);
    });
    Style(*sheet, 1, 0, [](CellStyle& s) {
        s.AlignText = CellAlign::Right;
        s.BrushStyle = CellBrushStyle::Clear;
        s.BrushBkColor = RGB(255, 0, 0);
    });
    Style(*sheet, 2, 0, [](CellStyle& s) {
        s.Border(CellSide::Left).Color = 0;  // black borders are automatic
        s.BrushBkColor = RGB(0, 0, 0);       // a black fill is a fill
    });
    const WorkbookReading reading = FinishAndRead(sheet);
    EXPECT_THAT(reading.One("format 0 0"),
                HasSubstr(" align=1 wrap=1 lines=2,5,0,0 linecolours=008080,FF0000,000000,000000 "
                          "fill=1:FFFF99"))
        << "sides without a line have colour index 0";
    EXPECT_THAT(reading.One("format 0 1"), HasSubstr(" align=3 wrap=1 lines=1,1,1,1 "));
    EXPECT_THAT(reading.One("format 0 1"), HasSubstr(" fill=0:auto"));
    EXPECT_THAT(reading.One("format 0 2"), HasSubstr(" linecolours=auto,A0A0A0,A0A0A0,A0A0A0 "));
    EXPECT_THAT(reading.One("format 0 2"), HasSubstr(" fill=1:000000"));
    EXPECT_THAT(reading.One("format 0 3"), HasSubstr(" fill=0:auto")) << "the window colour";
}

TEST_F(XlsFormatsTest, PaletteHandsOutEachColourOnceAndFallsBackWhenFull) {
    auto sheet = StartSheet("palette.xls", 60, 1);
    // The palette has 56 slots, so the first 56 colours, reds 10 to 65, get one each; the last
    // four find it full and read back as automatic.
    for (int i = 0; i < 60; ++i) {
        Style(*sheet, i, 0, [i](CellStyle& s) {
            s.FontColor = RGB(static_cast<uint8_t>(10 + i), 1, 2);
            s.Borders = {};  // sides without lines take no palette slot
            for (CellBorder& side : s.Borders) side.IsDefault = true;
        });
    }
    const WorkbookReading reading = FinishAndRead(sheet, {.records = true});
    for (int i = 0; i < 60; ++i) {
        char expected[32];
        std::snprintf(expected, sizeof expected, " colour=%02X0102 ", 10 + i);
        EXPECT_THAT(reading.One("format 0 " + std::to_string(i)),
                    HasSubstr(i < 56 ? std::string(expected) : " colour=auto "))
            << i;
    }
    const auto palette = reading.Records(biff::kPalette);
    ASSERT_EQ(palette.size(), 1u);
    // The body is a two-byte count and then four bytes a colour, so slot n starts at hex digit 4 +
    // 8 * n. Slots are handed out from the top down: colour 0 goes to slot 55 at digit 444, colour
    // 55 (red 65) to slot 0.
    EXPECT_EQ(palette[0].substr(0, 12), Hex({56, 0, 10 + 55, 1, 2, 0}))
        << "slot 0 holds the last colour handed out";
    EXPECT_EQ(palette[0].substr(4 + 8 * 55), Hex({10, 1, 2, 0})) << "slot 55 the first";
}

// Colours of the default palette (at its top slot, in the middle, twice in it) mixed with new
// ones, in orders a grid's styles can ask for them: each cell reads back in its own colour.
TEST_F(XlsFormatsTest, EveryCellKeepsItsColourWhateverTheOrderTheColoursCome) {
    const std::vector<std::vector<uint32_t>> sequences = {
        {0x333333, 0x123456},                      // the top slot's own colour first
        {0x123456, 0x333333},                      // a new colour first, then the top slot's
        {0x333399, 0x333333, 0x123456, 0x654321},  // the two top slots' colours, then new ones
        {0x000080, 0x123456, 0x000080, 0xFF00FF},  // colours the default palette holds twice
        {0xFF0000, 0x333333, 0x123456, 0xFF0000, 0x808080, 0x00CCFF},
    };
    for (size_t n = 0; n < sequences.size(); ++n) {
        const std::vector<uint32_t>& colours = sequences[n];
        // A workbook of its own for each sequence, so the colours of one take no slots in another.
        // Row 0 uses the colour for text, row 1 for the fill.
        auto sheet =
            StartSheet("colours" + std::to_string(n) + ".xls", static_cast<int>(colours.size()), 2);
        for (size_t i = 0; i < colours.size(); ++i) {
            const auto rgb = [&](int shift) { return static_cast<uint8_t>(colours[i] >> shift); };
            const TColor colour = RGB(rgb(16), rgb(8), rgb(0));
            Style(*sheet, static_cast<int>(i), 0, [colour](CellStyle& s) {
                s.FontColor = colour;
                for (CellBorder& side : s.Borders) side.IsDefault = true;
            });
            Style(*sheet, static_cast<int>(i), 1, [colour](CellStyle& s) {
                s.BrushBkColor = colour;
                for (CellBorder& side : s.Borders) side.IsDefault = true;
            });
        }
        const WorkbookReading reading = FinishAndRead(sheet);
        for (size_t i = 0; i < colours.size(); ++i) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%06X", colours[i]);
            const std::string cell = " " + std::to_string(i);
            EXPECT_THAT(reading.One("format 0" + cell), HasSubstr(std::string(" colour=") + hex))
                << "sequence " << n << ", cell " << i;
            EXPECT_THAT(reading.One("format 1" + cell), HasSubstr(std::string(" fill=1:") + hex))
                << "sequence " << n << ", cell " << i;
        }
    }
}

TEST_F(XlsFormatsTest, ColumnWidthsAndRowHeightsInTheFilesUnits) {
    auto sheet = StartSheet("sizes.xls", 3, 3);
    // Expected widths are 36.6 units a pixel, rounded: 70 gives 2562 (0x0A02), 64 gives 2342.4 and
    // so 2342, 100 gives 3660.
    sheet->SizeColumn(0, 70);
    sheet->SizeColumn(1, 64);
    sheet->SizeColumn(1, 100);  // a second record for the same column
    // Column 256 and row 65535 lie outside the 3 by 3 extent and must leave no record; the exact
    // lists below would show one.
    sheet->SizeColumn(256, 10);
    sheet->SizeRow(0, 19);
    sheet->SizeRow(2, 40);
    sheet->SizeRow(65535, 10);
    const WorkbookReading reading = FinishAndRead(sheet, {.records = true});
    EXPECT_THAT(reading.Records(biff::kColInfo),
                ElementsAre(Hex({0, 0, 0, 0, 0x02, 0x0A, 15, 0, 0, 0, 0, 0}),  // 2562
                            Hex({1, 0, 1, 0, 0x26, 0x09, 15, 0, 0, 0, 0, 0}),  // 2342
                            Hex({1, 0, 1, 0, 0x4C, 0x0E, 15, 0, 0, 0, 0, 0})));
    EXPECT_THAT(reading.Records(biff::kRow),
                ElementsAre(Hex({0, 0, 0, 0, 0, 1, 0x1F, 1, 0, 0, 0, 0, 0xC0, 1, 15, 0}),  // 287
                            Hex({2, 0, 0, 0, 0, 1, 0x5C, 2, 0, 0, 0, 0, 0xC0, 1, 15, 0})));
    EXPECT_THAT(reading.All("width"), ElementsAre("0 2562", "1 3660"));
    EXPECT_THAT(reading.All("height"), ElementsAre("0 287", "2 604"));
}

TEST_F(XlsFormatsTest, SizesFollowTheScreensResolution) {
    // The scale is taken when the provider starts. Going back to 96 before the sizes are given
    // shows that a later change does not reach it, and leaves no 120 behind for other tests.
    SetScreenPixelsPerInchY(120);  // a scale of 1.25
    auto sheet = StartSheet("dpi.xls", 1, 1);
    SetScreenPixelsPerInchY(96);
    sheet->SizeColumn(0, 70);
    sheet->SizeRow(0, 19);
    const WorkbookReading reading = FinishAndRead(sheet, {.summary = true});
    // The 2562 and 287 of the unscaled sheet are divided by 1.25 before rounding to the nearest
    // unit, which goes up for the width and down for the height.
    EXPECT_THAT(reading.All("width"), ElementsAre("0 2050"));  // 2049.6
    EXPECT_THAT(reading.All("height"), ElementsAre("0 229"));  // 229.43
}

TEST_F(XlsFormatsTest, WorkbookRecordsInTheirOrder) {
    auto sheet = StartSheet("order.xls", 2, 2, true);
    sheet->SizeColumn(0, 50);
    sheet->SizeRow(1, 30);
    sheet->PutWideText(0, 0, std::u16string(200, u'ж'));
    // The sizes are height, then width: two rows of column 1, which just fits the extent.
    sheet->MergeAndStyle(1, 0, 2, 1, baseStyle_);
    const WorkbookReading reading = FinishAndRead(sheet, {.records = true});
    std::vector<std::string> ids;
    for (const std::string& line : reading.All("record")) {
        const std::string id = line.substr(0, 4);
        // Repeats in a row are folded, so the list shows the order of record kinds, not how many
        // fonts or styles there are. A kind that comes back later is listed again: 0809 and 000A
        // open and close both the workbook part and the sheet part.
        if (ids.empty() || ids.back() != id) ids.push_back(id);
    }
    EXPECT_THAT(ids, ElementsAre("0809", "013D", "003D", "0031", "00E0", "0092", "0293", "0085",
                                 "00FC", "00FF", "01AE", "0017", "000A", "0809", "0200", "023E",
                                 "007D", "0208", "00FD", "0201", "00E5", "000A"));
    EXPECT_THAT(reading.Records(biff::kWindow2),
                ElementsAre(Hex({0xB6, 0x06, 0, 0, 0, 0, 64, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_THAT(reading.Records(biff::kSupBook), ElementsAre(Hex({1, 0, 1, 4})));
    EXPECT_THAT(reading.Records(biff::kExternSheet), ElementsAre(Hex({1, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_EQ(reading.Records(biff::kStyle).size(), 6u);
    // The sheet's entry points at the worksheet's BOF, counted from the stream's start.
    const std::string boundSheet = reading.Records(biff::kBoundSheet).at(0);
    // The first four bytes hold the position, low byte first, so the loop goes from byte 3 down:
    // 10270000 reads as 0, 0, 0x27 = 39, then 39 * 256 + 16 = 10000.
    int64_t worksheet = 0;
    for (int i = 3; i >= 0; --i)
        worksheet = worksheet * 256 + std::stoi(boundSheet.substr(2 * i, 2), nullptr, 16);
    int64_t offset = 0;
    int bofs = 0;
    for (const std::string& line : reading.All("record")) {
        if (line.substr(0, 4) == "0809" && ++bofs == 2) break;
        // A record is a four-byte header and its body. The line has four id digits and a space
        // before the body's digits, so 5 is taken off: 21 characters mean a body of 8 bytes, 12
        // with the header. The loop leaves before the second BOF is added, so the sum is that
        // record's start.
        offset += 4 + static_cast<int64_t>(line.size() - 5) / 2;
    }
    EXPECT_EQ(worksheet, offset);
}

TEST_F(XlsFormatsTest, SheetIsNamedAfterTheFile) {
    const std::string longName = "Математика Вінницька область, Могилів-Подільський район";
    auto sheet = StartSheet(longName + ".xls", 1, 1);
    const WorkbookReading reading = FinishAndRead(sheet, {.summary = true, .records = true});
    const std::u16string expected = Utf8ToWide(longName).substr(0, 31);
    EXPECT_EQ(reading.One("sheet"), WideToUtf8(expected));
    // Four bytes of position and two of options come first, 12 hex digits; then the length, 31,
    // and a 1 for two-byte characters.
    EXPECT_EQ(reading.Records(biff::kBoundSheet).at(0).substr(12, 4), Hex({31, 1}));
}

TEST(SheetName, OnlyNamesTheWorkbookFormatAllows) {
    // Seven characters are replaced one for one by an underscore, and apostrophes go only from the
    // ends. The cut to 31 comes before the trimming: 30 x and an apostrophe fill the 31, then the
    // apostrophe is dropped and 30 remain. The emoji is a pair of units at places 31 and 32, so
    // its first half goes with the second.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"Математика Вінницька область", u"Математика Вінницька область"},
        {u"a:b\\c/d?e*f[g]h", u"a_b_c_d_e_f_g_h"},
        {u"'quoted'", u"quoted"},
        {u"''", u"Sheet1"},
        {u"", u"Sheet1"},
        {u"it's", u"it's"},
        {std::u16string(40, u'x'), std::u16string(31, u'x')},
        {std::u16string(30, u'x') + u"'yz", std::u16string(30, u'x')},  // cut, then trimmed
        {std::u16string(30, u'x') + u"😀", std::u16string(30, u'x')},    // no half character
    };
    for (const auto& [name, legal] : cases)
        EXPECT_EQ(LegalSheetName(name), legal) << WideToUtf8(name);
    // Only the last dot of the file's own name starts the extension: the one in м.Київ stays, and
    // the one in the folder out.old is not taken for it.
    EXPECT_EQ(SheetNameFromFileName("/tmp/out.old/Хімія м.Київ.xls"), u"Хімія м.Київ");
    EXPECT_EQ(SheetNameFromFileName("/tmp/out.old/Хімія"), u"Хімія");
    EXPECT_EQ(SheetNameFromFileName("report"), u"report");
}

}  // namespace
}  // namespace kord::testing
