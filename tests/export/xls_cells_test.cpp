// Cell records of the workbook provider: blanks, numbers, dates, currency, booleans, texts (LABEL
// against LABELSST), the extent rules and merged blocks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "export/core/export_exceptions.h"
#include "export/core/export_registry.h"
#include "export/xls/biff_records.h"
#include "platform/core/code_page.h"
#include "workbook_test.h"

namespace kord::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Writes small sheets through a workbook provider and compares the records and the cells read
// back. A test starts a sheet, puts values, styles and merged blocks by column and row, and ends
// it with FinishAndRead. Cell record bodies give row before column, low byte first, then the cell
// format number, where 17 is the first one built for the sheet. Together the tests fix which
// record a value becomes, how cells outside the extent are treated and how merging changes styles.
class XlsCellsTest : public WorkbookTest {};

TEST_F(XlsCellsTest, BlankSheetWritesEveryCellColumnByColumnInTheBaseStyle) {
    auto sheet = StartSheet("blank.xls", 2, 2);
    const WorkbookReading reading = FinishAndRead(sheet, {.records = true});

    // Row, column, cell format 17: the first format built, from pool entry 0.
    EXPECT_THAT(reading.Records(biff::kBlank),
                ElementsAre(Hex({0, 0, 0, 0, 17, 0}), Hex({1, 0, 0, 0, 17, 0}),
                            Hex({0, 0, 1, 0, 17, 0}), Hex({1, 0, 1, 0, 17, 0})));
    // First row, row past the last, first column, column past the last, then two reserved bytes.
    EXPECT_THAT(reading.Records(biff::kDimensions),
                ElementsAre(Hex({0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0})));
    EXPECT_EQ(reading.One("size"), "2 2");
    EXPECT_EQ(reading.One("cell 1 1"), "blank ");
    // Height 160 is 8 points in twentieths of a point, align 2 is centred and A0A0A0 is the border
    // grey of 160, as in the default style.
    EXPECT_EQ(reading.One("format 1 1"),
              "numfmt=General font=Tahoma height=160 weight=400 italic=0 underline=0 struck=0 "
              "charset=0 colour=auto align=2 wrap=1 lines=1,1,1,1 "
              "linecolours=A0A0A0,A0A0A0,A0A0A0,A0A0A0 fill=0:auto");
}

TEST_F(XlsCellsTest, NumbersBooleansAndTheLastValuePutIntoACell) {
    auto sheet = StartSheet("values.xls", 3, 1);
    sheet->PutFloat(0, 0, 2.5);
    // The second put replaces the first, so the only NUMBER record is the one for -7 and no 2.5 is
    // left behind.
    sheet->PutAnsiText(0, 0, "replaced");
    sheet->PutInteger(1, 0, -7);
    sheet->PutBoolean(2, 0, true);
    const WorkbookReading reading = FinishAndRead(sheet, {.records = true});

    // As an eight-byte double -7 is C01C followed by zeros, stored low byte first.
    EXPECT_THAT(reading.Records(biff::kNumber),
                ElementsAre(Hex({0, 0, 1, 0, 17, 0, 0, 0, 0, 0, 0, 0, 0x1C, 0xC0})));
    EXPECT_THAT(reading.Records(biff::kBoolErr), ElementsAre(Hex({0, 0, 2, 0, 17, 0, 1, 0})));
    EXPECT_EQ(reading.One("cell 0 0"), "text replaced");
    EXPECT_EQ(reading.One("cell 0 1"), "number -7.0");
    EXPECT_EQ(reading.One("cell 0 2"), "bool 1");
}

// The day number put, the one read back and the number format it must get. A value with a day and
// a time shows both, a whole day only the date and a bare fraction only the time.
struct DateCase {
    double value;
    std::string written;
    std::string format;
};

// A TDateTime counts from 30 December 1899, so 60 is 28 February 1900, but the workbook calendar
// has 1 January 1900 as day 1 and a 29 February that year as day 60. From 1 March, 61, the two
// agree; before it a day is taken off, so 60 is written as 59 and -3.5 as -4.5. A bare time has no
// day to shift, and 0.25 stays.
TEST_F(XlsCellsTest, DatesCarryTheirFormatAndTheEarlyDaysOfTheWorkbookCalendar) {
    const DateCase cases[] = {
        {40179.5, "40179.5", "m/d/yy h:mm"},  // 2010-01-01 12:00
        {40179.0, "40179.0", "m/d/yy"},
        {0.25, "0.25", "h:mm:ss"},
        {30.0, "29.0", "m/d/yy"},  // 29 January 1900: one day less before the false 29 February
        {60.0, "59.0", "m/d/yy"},
        {61.0, "61.0", "m/d/yy"},
        {-3.5, "-4.5", "m/d/yy h:mm"},
    };
    auto sheet = StartSheet("dates.xls", 1, std::size(cases));
    for (size_t row = 0; row < std::size(cases); ++row) {
        sheet->PutDateTime(0, static_cast<int>(row), TDateTime{cases[row].value});
    }
    const WorkbookReading reading = FinishAndRead(sheet);
    for (size_t row = 0; row < std::size(cases); ++row) {
        const std::string key = std::to_string(row) + " 0";
        EXPECT_EQ(reading.One("cell " + key), "xldate " + cases[row].written) << cases[row].value;
        EXPECT_THAT(reading.One("format " + key), StartsWith("numfmt=" + cases[row].format + " "));
    }
}

TEST_F(XlsCellsTest, CurrencyIsANumberInTheCurrencyFormat) {
    auto sheet = StartSheet("money.xls", 1, 1);
    // Currency counts ten-thousandths, so 12345 is 1.2345; the cell keeps four decimals though its
    // format shows two.
    sheet->PutCurrency(0, 0, Currency{12345});
    const WorkbookReading reading = FinishAndRead(sheet);
    EXPECT_EQ(reading.One("cell 0 0"), "number 1.2345");
    EXPECT_THAT(reading.One("format 0 0"), StartsWith("numfmt=$#,##0.00_);($#,##0.00) "));
}

// The wide flag selects the put call and with it the text used: utf16 if set, else ansi. The
// utf16Label flag is checked only when recordId is LABEL.
struct TextCase {
    std::string name;
    bool wide;
    std::string ansi;  // Windows-1251 bytes
    std::u16string utf16;
    int recordId;
    bool utf16Label;  // a LABEL whose characters are UTF-16
};

// The pairs stand on both sides of each limit. ASCII bytes stay one byte each, up to 255; other
// 8-bit text and wide text take two bytes a character, so 127 make 254 bytes and 128 would make
// 256.
std::vector<TextCase> TextBounds() {
    const std::string cyrillic127(127, '\xC0');  // "А" in Windows-1251
    return {
        {"127 non-ASCII bytes", false, cyrillic127, {}, biff::kLabel, true},
        {"128 non-ASCII bytes", false, cyrillic127 + "\xC0", {}, biff::kLabelSst, false},
        {"255 ASCII bytes", false, std::string(255, 'a'), {}, biff::kLabel, false},
        {"256 ASCII bytes", false, std::string(256, 'a'), {}, biff::kLabelSst, false},
        {"127 UTF-16 units", true, {}, std::u16string(127, u'ї'), biff::kLabel, true},
        {"128 UTF-16 units", true, {}, std::u16string(128, u'ї'), biff::kLabelSst, false},
    };
}

TEST_F(XlsCellsTest, ShortTextsAreLabelsAndLongOnesSharedStrings) {
    const std::vector<TextCase> cases = TextBounds();
    auto sheet = StartSheet("texts.xls", 1, static_cast<int>(cases.size()));
    for (size_t row = 0; row < cases.size(); ++row) {
        if (cases[row].wide) {
            sheet->PutWideText(0, static_cast<int>(row), cases[row].utf16);
        } else {
            sheet->PutAnsiText(0, static_cast<int>(row), cases[row].ansi);
        }
    }
    const WorkbookReading reading = FinishAndRead(sheet, {.records = true});

    const auto labels = reading.Records(biff::kLabel);
    const auto shared = reading.Records(biff::kLabelSst);
    // LABEL and LABELSST records come in separate lists, each in row order because the sheet has
    // one column. A row takes the next record of its expected kind.
    size_t nextLabel = 0;
    size_t nextShared = 0;
    for (size_t row = 0; row < cases.size(); ++row) {
        const TextCase& c = cases[row];
        const std::string expected = "text " + (c.wide ? WideToUtf8(c.utf16) : AnsiToUtf8(c.ansi));
        EXPECT_EQ(reading.One("cell " + std::to_string(row) + " 0"), expected) << c.name;
        const auto& records = c.recordId == biff::kLabel ? labels : shared;
        size_t& next = c.recordId == biff::kLabel ? nextLabel : nextShared;
        ASSERT_LT(next, records.size()) << c.name;
        // Row, column, then for a label its character count and whether they are UTF-16.
        const std::string& body = records[next++];
        EXPECT_THAT(body, StartsWith(Hex({static_cast<int>(row), 0, 0, 0}))) << c.name;
        if (c.recordId == biff::kLabel) {
            // Row, column, format and character count fill 8 bytes, so the flag is byte 8, hex
            // digits 16 and 17.
            EXPECT_EQ(body.substr(16, 2), c.utf16Label ? "01" : "00") << c.name;
        }
    }
    // Leftover records would mean that some cell was written in the other kind as well.
    EXPECT_EQ(nextLabel, labels.size());
    EXPECT_EQ(nextShared, shared.size());
}

TEST_F(XlsCellsTest, CarriageReturnsAreRemovedAndLineFeedsKept) {
    auto sheet = StartSheet("lines.xls", 2, 1);
    sheet->PutWideText(0, 0, u"x\r\ny");
    sheet->PutVariant(1, 0, Variant(std::string("a\r\nb")));
    const WorkbookReading reading = FinishAndRead(sheet, {.records = true});
    // Wide text keeps two bytes a character even when it is all ASCII; the 8-bit string stays at
    // one. Both count 3 characters once the carriage return is gone.
    EXPECT_THAT(reading.Records(biff::kLabel),
                ElementsAre(Hex({0, 0, 0, 0, 17, 0, 3, 0, 1, 'x', 0, '\n', 0, 'y', 0}),
                            Hex({0, 0, 1, 0, 17, 0, 3, 0, 0, 'a', '\n', 'b'})));
}

TEST_F(XlsCellsTest, UnicodeTextKeepsCharactersThatNoCodePageHolds) {
    auto sheet = StartSheet("unicode.xls", 1, 1);
    sheet->PutWideText(0, 0, u"Zürich – 東京 😀");
    const WorkbookReading reading = FinishAndRead(sheet);
    EXPECT_EQ(reading.One("cell 0 0"), "text Zürich – 東京 😀");
}

TEST_F(XlsCellsTest, EightBitTextIsReadInTheCodePageOfTheCellsFont) {
    auto sheet = StartSheet("charset.xls", 2, 1);
    CellStyle centralEuropean = DefaultCellStyle();
    centralEuropean.FontCharset = 238;  // Windows-1250
    sheet->ApplyStyle(0, 0, centralEuropean);
    sheet->PutAnsiText(0, 0, "\x8A\xE8");
    // The same two bytes in a cell of the default style are read as Windows-1251, which gives
    // other letters.
    sheet->PutAnsiText(1, 0, "\x8A\xE8");
    const WorkbookReading reading = FinishAndRead(sheet);
    EXPECT_EQ(reading.One("cell 0 0"), "text Šč");
    EXPECT_EQ(reading.One("cell 0 1"), "text Љи");
}

TEST_F(XlsCellsTest, CellOperationsNeedTheExtentAndIgnoreCellsOutsideIt) {
    // StartSheet would set the extent, so the provider is made directly.
    auto provider = TcxExport::NewProvider(1, PathOf("extent.xls"));
    CellStyle style = DefaultCellStyle();
    EXPECT_EQ(provider->AddStyle(style), 0);  // style operations may come first
    try {
        provider->PutFloat(0, 0, 1);
        FAIL() << "a put before the extent must fail";
    } catch (const EcxExportData& error) {
        EXPECT_STREQ(error.what(), "Invalid cell dimension");
    }
    EXPECT_THROW(provider->CellStyleOf(0, 0), EcxExportData);
    EXPECT_THROW(provider->ApplyStyleIndex(0, 0, 0), EcxExportData);
    EXPECT_THROW(provider->MergeAndStyle(0, 0, 2, 2, 0), EcxExportData);
    EXPECT_THROW(provider->AddMergedRange(0, 0, 2, 2), EcxExportData);
    EXPECT_THROW(provider->PutVariant(0, 0, Variant(1)), EcxExportData);
    provider->PutVariant(0, 0, Variant::Null());  // dispatches nothing, so it needs nothing

    provider->SetSheetExtent(2, 2, false);
    // One step past each of the four edges. A block starting at column -1 would reach into the
    // sheet, yet it is dropped whole, as the empty merged list shows below.
    for (const auto& [column, row] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
        provider->PutFloat(column, row, 1);
        provider->PutAnsiText(column, row, "x");
        provider->ApplyStyleIndex(column, row, 0);
        provider->MergeAndStyle(column, row, 2, 2, 0);
        EXPECT_EQ(provider->CellStyleOf(column, row), nullptr);
    }
    provider->PutAnsiText(1, 1, "");  // an empty text puts nothing
    // FinishAndRead opens lastPath_, which is otherwise set by StartSheet.
    lastPath_ = PathOf("extent.xls");
    const WorkbookReading reading = FinishAndRead(provider, {.records = true});
    EXPECT_EQ(reading.Records(biff::kBlank).size(), 4u);
    EXPECT_EQ(reading.All("merged").size(), 0u);
}

TEST_F(XlsCellsTest, AnExtentBeyondTheSheetLimitsIsCutToThem) {
    // Columns end at 256, so 255 is the last one and the put at 256 is ignored like a cell outside
    // the extent.
    auto sheet = StartSheet("limits.xls", 300, 2);
    sheet->PutFloat(255, 1, 1);
    sheet->PutFloat(256, 1, 2);
    const WorkbookReading reading = FinishAndRead(sheet, {.summary = true, .records = true});
    EXPECT_EQ(reading.One("size"), "2 256");
    EXPECT_EQ(reading.Records(biff::kNumber).size(), 1u);
}

TEST_F(XlsCellsTest, MergedBlockSharesOneFormatAndKeepsItsStyle) {
    auto sheet = StartSheet("merge.xls", 3, 2);
    CellStyle bold = DefaultCellStyle();
    bold.FontStyle = {TFontStyle::fsBold};
    const int boldIndex = sheet->AddStyle(bold);
    sheet->PutAnsiText(0, 0, "band");
    // The sizes are rows, then columns: one row of three cells.
    sheet->MergeAndStyle(0, 0, 1, 3, boldIndex);
    sheet->ApplyStyleIndex(1, 0, baseStyle_);  // a merged cell keeps its block's style
    EXPECT_EQ(sheet->CellStyleOf(2, 0)->FontStyle, bold.FontStyle);
    sheet->PutFloat(2, 0, 5);  // a value put later stays merged
    const WorkbookReading reading = FinishAndRead(sheet, {.records = true});

    EXPECT_THAT(reading.All("merged"), ElementsAre("0 0 0 2"));
    EXPECT_THAT(reading.Records(biff::kMergedCells),
                ElementsAre(Hex({1, 0, 0, 0, 0, 0, 0, 0, 2, 0})));
    const auto formats = reading.Records(biff::kXf);
    // Formats are numbered as cells first need them, column by column: the block's at row 0 takes
    // 17 and the base style at row 1 takes 18, although bold has the later pool index.
    ASSERT_EQ(formats.size(), 17u + 2);  // the merged block's format, then the base style's
    EXPECT_EQ(formats[17].substr(16, 2), "20") << "merged-cell bit";
    EXPECT_EQ(formats[18].substr(16, 2), "00");
    EXPECT_THAT(reading.Records(biff::kLabel), ElementsAre(StartsWith(Hex({0, 0, 0, 0, 17, 0}))));
    // The middle cell of the block has no value but still gets a blank in the block's format, 17.
    EXPECT_THAT(reading.Records(biff::kBlank),
                ElementsAre(Hex({1, 0, 0, 0, 18, 0}), Hex({0, 0, 1, 0, 17, 0}),
                            Hex({1, 0, 1, 0, 18, 0}), Hex({1, 0, 2, 0, 18, 0})));
    EXPECT_THAT(reading.Records(biff::kNumber), ElementsAre(StartsWith(Hex({0, 0, 2, 0, 17, 0}))));
    EXPECT_THAT(reading.One("format 0 2"), HasSubstr(" weight=700 "));
}

TEST_F(XlsCellsTest, OneByOneBlockIsAPlainStyleAndABlockPastTheExtentIsCut) {
    auto sheet = StartSheet("cut.xls", 3, 3);
    CellStyle italic = DefaultCellStyle();
    italic.FontStyle = {TFontStyle::fsItalic};
    const int italicIndex = sheet->AddStyle(italic);
    // A single cell has nothing to merge and only takes the style. The 5 by 5 block after it is
    // cut to rows 1 to 2 and columns 1 to 2.
    sheet->MergeAndStyle(0, 0, 1, 1, italicIndex);
    sheet->MergeAndStyle(1, 1, 5, 5, italicIndex);
    sheet->MergeAndStyle(2, 0, 0, 3, italicIndex);  // no cells: nothing
    const WorkbookReading reading = FinishAndRead(sheet);
    EXPECT_THAT(reading.All("merged"), ElementsAre("1 2 1 2"));
    EXPECT_THAT(reading.One("format 0 0"), HasSubstr(" italic=1 "));
    EXPECT_THAT(reading.One("format 0 2"), HasSubstr(" italic=0 "));
}

TEST_F(XlsCellsTest, MergedRangesGoIntoRecordsOfAtMost1024) {
    for (const int count : {1024, 1025}) {
        auto sheet = StartSheet("ranges" + std::to_string(count) + ".xls", 2, 2 * count);
        // Two rows each, since a one-cell block would not be recorded as merged. Block i covers
        // rows 2 * i and 2 * i + 1, so the 1025th has rows 2048 and 2049, 0x0800 and 0x0801 in the
        // second record.
        for (int i = 0; i < count; ++i) sheet->MergeAndStyle(0, 2 * i, 2, 1, baseStyle_);
        const WorkbookReading reading = FinishAndRead(sheet, {.summary = true, .records = true});
        const auto records = reading.Records(biff::kMergedCells);
        ASSERT_EQ(records.size(), count == 1024 ? 1u : 2u);
        EXPECT_EQ(records[0].substr(0, 4), "0004");  // 1024 ranges
        if (count == 1025) {
            EXPECT_EQ(records[1], Hex({1, 0, 0x00, 0x08, 0x01, 0x08, 0, 0, 0, 0}));
        }
        EXPECT_EQ(reading.All("merged").size(), static_cast<size_t>(count));
    }
}

}  // namespace
}  // namespace kord::testing
