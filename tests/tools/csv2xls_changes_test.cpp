// csv2xls as a careful caller of the workbook: merged blocks checked before anything is written,
// counts that do not overflow, and no value changed in silence. Every change to what a field holds
// is either faithful or reported with its line and field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "export/core/export_text.h"
#include "platform/core/code_page.h"
#include "tests/export/workbook_test.h"
#include "toolkit/csv/csv_reader.h"
#include "toolkit/csv/utf8_field.h"
#include "tools/csv2xls/csv_export.h"

namespace kord::testing {
namespace {

using ::testing::ElementsAre;

TEST(Csv2XlsMerges, BlocksThatOverlapRepeatOrCannotBeCountedAreRefused) {
    // Both ends of a block are inclusive, so the first one spans 2147483648 rows, one more than a
    // 32-bit int holds. Blocks 0:0:1:1 and 1:1:2:2 share just the cell 1:1, and 0:2:5:2 crosses
    // 3:0:3:4 at cell 3:2; the later block is named first. An exact repeat has its own wording,
    // even with another block between the two.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--merge", "0:0:2147483647:1"}, "--merge \"0:0:2147483647:1\" spans more cells than"},
        {{"--merge", "0:0:1:2147483647"}, "--merge \"0:0:1:2147483647\" spans more cells than"},
        {{"--merge", "0:0:1:1", "--merge", "1:1:2:2"}, "--merge 1:1:2:2 overlaps --merge 0:0:1:1"},
        {{"--merge", "3:0:3:4", "--merge", "0:2:5:2"}, "--merge 0:2:5:2 overlaps --merge 3:0:3:4"},
        {{"--merge", "2:2:3:3", "--merge", "0:0:0:1", "--merge", "2:2:3:3"},
         "--merge 2:2:3:3 is given twice"},
    };
    for (const auto& [merges, message] : cases) {
        std::vector<std::string> arguments = {"in.csv", "out.xls"};
        arguments.insert(arguments.end(), merges.begin(), merges.end());
        const auto parsed = ParseCsv2XlsArguments(arguments);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << message;
        EXPECT_THAT(std::get<std::string>(parsed), ::testing::StartsWith(message));
    }
    const auto apart = ParseCsv2XlsArguments(
        {"in.csv", "out.xls", "--merge", "0:0:1:1", "--merge", "0:2:1:3", "--merge", "2:0:2:3"});
    EXPECT_TRUE(std::holds_alternative<CsvExportOptions>(apart)) << "neighbours do not overlap";
}

// Export keeps the path it writes in lastPath_ and Read opens that path, so Read needs an export
// before it and shows the latest one.
class Csv2XlsChangesTest : public WorkbookTest {
protected:
    std::vector<std::string> Export(const std::string& csv,
                                    std::vector<CsvMergeBlock> merges = {}) {
        lastPath_ = PathOf("out.xls");
        return ExportCsvToWorkbook(csv, {"in.csv", lastPath_, std::move(merges), {}});
    }
    WorkbookReading Read(ReadOptions options = {}) {
        WorkbookReading reading = ReadWorkbook(lastPath_, options);
        EXPECT_TRUE(reading.ok) << reading.output;
        return reading;
    }
};

TEST_F(Csv2XlsChangesTest, BlocksBeyondTheSheetAreCutOrLeftOutAndReported) {
    // The sheet has rows 0 to 1 and columns 0 to 2. The first block fits and gives no warning; the
    // second starts inside and loses rows 2 to 5; the third starts at row 4 and the fourth at
    // column 3, so neither has a cell to keep.
    const std::vector<std::string> warnings =
        Export("a,b,c\n1,2,3\n", {{0, 0, 0, 1}, {1, 1, 5, 2}, {4, 0, 5, 1}, {0, 3, 1, 3}});
    EXPECT_THAT(
        warnings,
        ElementsAre("--merge 1:1:5:2 reaches past the sheet's 2 rows and 3 columns, cut "
                    "to 1:1:1:2",
                    "--merge 4:0:5:1 lies outside the sheet's 2 rows and 3 columns, left out",
                    "--merge 0:3:1:3 lies outside the sheet's 2 rows and 3 columns, left "
                    "out"));
    EXPECT_THAT(Read({.summary = true}).All("merged"), ElementsAre("0 0 0 1", "1 1 1 2"));
}

TEST_F(Csv2XlsChangesTest, ChangesToValuesAreFaithfulOrReportedWithLineAndField) {
    const std::string longText(5000, 'x');
    // A 1 with 400 zeros is beyond a double, whose largest value is about 1.8e308.
    const std::string hugeNumber = "1" + std::string(400, '0');
    struct Case {
        std::string csv;
        std::string cell;   // "row column"
        std::string value;  // as the reader of the sheet shows it
        std::vector<std::string> warnings;
    } cases[] = {
        {"ok\nz\r\nx,y\rlast\r", "3 0", "text last", {}},  // a CR alone ends a line
        {"\"two\rlines\",b\rc", "1 0", "text c", {}},
        {std::string("a,b\nc,\"n\0l\"\n", 12),
         "1 1",
         "text nl",
         {"line 2, field 2: NUL bytes are left out of the text"}},
        {std::string("\0,x\n\0\0,y\n", 9),
         "1 1",
         "text y",
         {"line 1, field 1: NUL bytes are left out of the text (and in 1 more field)"}},
        {"1.5,big\n" + hugeNumber + ",x",
         "1 0",
         "text " + hugeNumber,
         {"line 2, field 1: a number beyond what a worksheet holds is kept as text"}},
        {"a,\"" + longText + "\"",
         "0 1",
         "text " + longText.substr(0, 4096),
         {"line 1, field 2: a text longer than 4096 characters is cut to that length"}},
        {"x\n\"multi\nline\",\xC3\x28ok,\xFF",
         "1 1",
         "text \xEF\xBF\xBD(ok",
         {"line 3, field 2: bytes that are not UTF-8 are shown as U+FFFD (and in 1 more field)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv.substr(0, 40));
        EXPECT_EQ(Export(c.csv), c.warnings);
        EXPECT_EQ(Read().One("cell " + c.cell), c.value);
    }
}

TEST_F(Csv2XlsChangesTest, ALineOfBillionsOfCommasIsCountedAndCutAtTheSheetsColumns) {
    // 2^31 separators: more columns than an int counts.
    std::string csv((size_t{1} << 31) + 1, ',');
    // Replacing the first comma leaves 2147483648 of them, hence 2147483649 fields: a 7 and then
    // empty ones. The text alone takes over 2 GiB of memory.
    csv.front() = '7';
    EXPECT_THAT(Export(csv),
                ElementsAre("only the first 256 of 2147483649 columns fit a worksheet"));
    csv = {};
    const WorkbookReading reading = Read();
    EXPECT_EQ(reading.One("size"), "1 256");
    EXPECT_EQ(reading.One("cell 0 0"), "number 7.0");
}

TEST(Csv2XlsReader, CountsFieldsAndLinesInSixtyFourBits) {
    std::vector<CsvField> fields;
    ReadCsv("a\r\rb\r\n\"c\rd\"\n,e", [&](const CsvField& field) { fields.push_back(field); });
    std::vector<std::string> seen;
    for (const CsvField& f : fields) {
        seen.push_back(std::to_string(f.record) + ":" + std::to_string(f.column) + "@" +
                       std::to_string(f.line) + "=" + std::string(f.value));
    }
    EXPECT_THAT(seen,
                ElementsAre("0:0@1=a", "1:0@2=", "2:0@3=b", "3:0@4=c\rd", "4:0@6=", "4:1@6=e"));
}

// The one-pass decoding gives what the system's converter gives, carriage returns left out, for
// well-formed text and for every kind of damage: each ill-formed part one U+FFFD.
TEST(Csv2XlsText, DecodingInOnePassEqualsTheSystemsConverter) {
    // Among these are cut sequences, overlong forms such as C0 AF, the surrogate ED A0 80, and F4
    // 90 80 80, which is past U+10FFFF. "\x80" and "abc" are separate literals because a hex
    // escape would take a, b and c as further digits.
    std::vector<std::string> texts = {"plain",
                                      "Київ\r\nОдеса",
                                      "東京 😀 €",
                                      "\xC3\x28",
                                      "\xE2\x82",
                                      "\xE2\x82x",
                                      "\xF0\x9F\x98",
                                      "\xED\xA0\x80",
                                      "\xC0\xAF",
                                      "\xF4\x90\x80\x80",
                                      "\xFF\xFE",
                                      "\x80"
                                      "abc",
                                      "\xE0\x80\x80",
                                      "\xF0\x80\x80\x80",
                                      "a\xF5"
                                      "b",
                                      std::string("\xEF\xBF\xBD\0z", 5)};
    // A fixed seed and a plain % give the same texts in each run. The fragments can also join into
    // valid characters: C3 followed by 80 is À.
    std::mt19937 random(2010);
    const std::string pieces[] = {"a",
                                  "Ж",
                                  "€",
                                  "😀",
                                  "\r",
                                  "\x80",
                                  "\xC3",
                                  "\xE2\x82",
                                  "\xF0\x9F",
                                  "\xED\xBF\xBF",
                                  "\xF4\x8F\xBF\xBF",
                                  "\xFF"};
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
        texts.push_back(text);
    }
    // One buffer serves all the calls, so text left over from an earlier field would show up as a
    // difference.
    std::u16string decoded;
    for (const std::string& text : texts) {
        const Utf8Decoding decoding = DecodeUtf8Field(text, 4096, decoded);
        std::u16string expected = Utf8ToWide(text);
        std::erase(expected, u'\r');
        EXPECT_EQ(decoded, expected) << text;
        const bool replaced = expected.find(u'\uFFFD') != std::u16string::npos;
        // A text that holds a real U+FFFD shows one without any damage, so firstInvalid is
        // compared with the replacement only for the other texts.
        if (text.find("\xEF\xBF\xBD") == std::string::npos) {
            EXPECT_EQ(decoding.firstInvalid != Utf8Decoding::kNone, replaced) << text;
        }
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and
        // pass as ASCII.
        EXPECT_EQ(!HasNonAscii(text), std::all_of(text.begin(), text.end(), [](char c) {
            return static_cast<uint8_t>(c) < 0x80;
        }));
    }
    // The limit counts UTF-16 units: a, b and the two halves of the emoji make 4, so a limit of 3
    // has room for one half only and the result stops at 2.
    const Utf8Decoding cut = DecodeUtf8Field("ab😀", 3, decoded);
    EXPECT_TRUE(cut.cut);
    EXPECT_EQ(decoded, u"ab") << "a surrogate pair is not split";
}

}  // namespace
}  // namespace kord::testing
