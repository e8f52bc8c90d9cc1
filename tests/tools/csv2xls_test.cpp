// csv2xls: the CSV reader, the command line, and workbooks written from CSV as xlrd reads them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "export/xls/biff_records.h"
#include "tests/export/workbook_test.h"
#include "toolkit/csv/csv_reader.h"
#include "tools/csv2xls/csv_export.h"

namespace kord::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Gives each field as record:column=value. When the input is malformed, the fields handed on
// before the error are still returned.
std::vector<std::string> Fields(std::string_view csv, std::optional<CsvError>* error = nullptr) {
    std::vector<std::string> fields;
    const auto result = ReadCsv(csv, [&](const CsvField& field) {
        fields.push_back(std::to_string(field.record) + ":" + std::to_string(field.column) + "=" +
                         std::string(field.value));
    });
    // Assigned even when nothing went wrong, so a caller that reuses one optional does not see the
    // error of an earlier call.
    if (error) *error = result;
    return fields;
}

TEST(CsvReader, ReadsQuotedFieldsLineBreaksAndEmptyFields) {
    EXPECT_THAT(Fields("a,b\r\n\"c,d\",\"say \"\"hi\"\"\"\n"),
                ElementsAre("0:0=a", "0:1=b", "1:0=c,d", "1:1=say \"hi\""));
    EXPECT_THAT(Fields("\"two\r\nlines\",x\r\n"), ElementsAre("0:0=two\r\nlines", "0:1=x"));
    // A delimiter at the end of a line opens one more, empty field, so the second line gives
    // three.
    EXPECT_THAT(Fields(",\n,x,"), ElementsAre("0:0=", "0:1=", "1:0=", "1:1=x", "1:2="));
    // The byte-order mark is no part of the first value, and the final CR closes the record
    // without opening an empty one.
    EXPECT_THAT(Fields("\xEF\xBB\xBFnumber\r"), ElementsAre("0:0=number")) << "BOM, last CR";
    EXPECT_THAT(Fields("a\"b,c"), ElementsAre("0:0=a\"b", "0:1=c")) << "a quote inside a field";
    EXPECT_TRUE(Fields("").empty());
}

TEST(CsvReader, ReportsTheLineOfAMalformation) {
    std::optional<CsvError> error;
    EXPECT_THAT(Fields("a\nb\n\"open\nstill", &error), ElementsAre("0:0=a", "1:0=b"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->line, 3);
    EXPECT_EQ(error->message, "a quoted field is not closed");
    Fields("x\n\"closed\"y\n", &error);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->line, 2);
    EXPECT_EQ(error->message, "a quoted field goes on after its closing quote");
}

TEST(Csv2XlsArguments, ReadsFilesMergesAndWidths) {
    // Options may stand between the two file names. Of the two widths given for column 4 the later
    // one, 120, is kept.
    const auto parsed = ParseCsv2XlsArguments(
        {"in.csv", "--merge", "0:1:2:3", "out.xls", "--width", "4:100", "--width", "4:120"});
    ASSERT_TRUE(std::holds_alternative<CsvExportOptions>(parsed));
    const auto& options = std::get<CsvExportOptions>(parsed);
    EXPECT_EQ(options.input, "in.csv");
    EXPECT_EQ(options.output, "out.xls");
    ASSERT_EQ(options.merges.size(), 1u);
    EXPECT_EQ(options.merges[0].lastColumn, 3);
    EXPECT_EQ(options.columnWidths.at(4), 120);
}

TEST(Csv2XlsArguments, ExplainsWhatIsWrong) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"in.csv"}, "usage: csv2xls IN.csv OUT.xls"},
        {{"a", "b", "c"}, "usage:"},
        {{"a", "b", "--merge", "1:1:0:0"}, "--merge wants R1:C1:R2:C2"},
        {{"a", "b", "--merge", "1:1:2"}, "--merge wants"},
        {{"a", "b", "--merge", "-1:0:2:2"}, "--merge wants"},
        {{"a", "b", "--width", "3"}, "--width wants COL:PIXELS, not \"3\""},
        {{"a", "b", "--width", "3:40x"}, "--width wants"},
        {{"a", "b", "--width"}, "--width needs a value"},
        {{"a", "b", "--colour", "red"}, "unknown option --colour"},
    };
    for (const auto& [arguments, message] : cases) {
        const auto parsed = ParseCsv2XlsArguments(arguments);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << message;
        EXPECT_THAT(std::get<std::string>(parsed), HasSubstr(message));
    }
}

TEST(Csv2XlsNumbers, OnlyPlainDecimalsAreNumbers) {
    for (const char* number : {"0", "120", "-1.5", "23.7257", "0.25", "-0.5"}) {
        EXPECT_TRUE(IsPlainDecimal(number)) << number;
    }
    // A leading zero makes a field a text, since a code such as 0500000000 would lose it as a
    // number. A decimal comma, an exponent, a plus sign or a space also keeps the field a text.
    for (const char* text :
         {"", "-", "007", "0500000000", "1e5", "1.", ".5", "+1", " 1", "1 ", "1,5", "12a", "--1"}) {
        EXPECT_FALSE(IsPlainDecimal(text)) << text;
    }
}

class Csv2XlsTest : public WorkbookTest {
protected:
    // Sets lastPath_, which Read opens, so it has to be called before Read; a test that writes its
    // workbook another way sets the path itself.
    CsvExportOptions Options(const std::string& name) {
        lastPath_ = PathOf(name);
        return CsvExportOptions{"in.csv", lastPath_, {}, {}};
    }
    WorkbookReading Read(ReadOptions options = {}) {
        WorkbookReading reading = ReadWorkbook(lastPath_, options);
        EXPECT_TRUE(reading.ok) << reading.output;
        EXPECT_EQ(std::stoll(reading.One("file_size")) % 512, 0);
        return reading;
    }
};

TEST_F(Csv2XlsTest, WritesNumbersAndTextsInTheirCodePage) {
    const std::string csv =
        "Назва,Тип,взяли участь,%\r\n"
        "\"Школа \"\"№1\"\", м.Київ\",загальна,120,23.7257\n"
        "東京,0500000000,,-1.5\n";
    CsvExportOptions options = Options("Результати.xls");
    options.columnWidths[0] = 200;
    options.merges.push_back({0, 0, 0, 1});
    EXPECT_TRUE(ExportCsvToWorkbook(csv, options).empty());
    const WorkbookReading reading = Read({.records = true});
    // The sheet is named after the output file, without the extension.
    EXPECT_EQ(reading.One("sheet"), "Результати");
    EXPECT_THAT(reading.All("merged"), ElementsAre("0 0 0 1"));
    // Widths read back at 36.6 units to a pixel: 200 pixels give 7320. Columns with no width of
    // their own get 2342.
    EXPECT_THAT(reading.All("width"), ElementsAre("0 7320", "1 2342", "2 2342", "3 2342"));
    EXPECT_EQ(reading.One("cell 1 0"), "text Школа \"№1\", м.Київ");
    EXPECT_EQ(reading.One("cell 1 2"), "number 120.0");
    EXPECT_EQ(reading.One("cell 1 3"), "number 23.7257");
    EXPECT_EQ(reading.One("cell 2 0"), "text 東京");
    EXPECT_EQ(reading.One("cell 2 1"), "text 0500000000");
    EXPECT_EQ(reading.One("cell 2 2"), "blank ");
    EXPECT_THAT(reading.One("format 2 2"), HasSubstr(" lines=1,1,1,1 ")) << "the base style";
    // The header has 4 texts and the two rows below it 2 each, 8 in all; the numbers are 120,
    // 23.7257 and -1.5. The empty field counts as neither.
    EXPECT_EQ(reading.Records(biff::kLabel).size(), 8u) << "every text is short: a label";
    EXPECT_EQ(reading.Records(biff::kNumber).size(), 3u);
}

TEST_F(Csv2XlsTest, MalformedInputWritesNoFile) {
    CsvExportOptions options = Options("bad.xls");
    // The first field is good and the quote opened in the second is never closed; even so, nothing
    // may be left at the output path.
    EXPECT_THROW(ExportCsvToWorkbook("a,\"b\n", options), CsvInputError);
    EXPECT_FALSE(std::filesystem::exists(lastPath_));
}

TEST_F(Csv2XlsTest, RowsPastTheWorksheetAreDroppedWithAWarning) {
    std::string csv;
    // Four rows more than the 65536 a sheet holds. The warning gives the full 65540, so rows past
    // the limit are still counted.
    for (int row = 0; row < 65540; ++row) csv += std::to_string(row) + "\n";
    const std::vector<std::string> warnings = ExportCsvToWorkbook(csv, Options("tall.xls"));
    EXPECT_THAT(warnings, ElementsAre("only the first 65536 of 65540 rows fit a worksheet"));
    const WorkbookReading reading = Read({.summary = true});
    EXPECT_EQ(reading.One("size"), "65536 1");
}

TEST_F(Csv2XlsTest, TheProgramSaysWhatWentWrongAndExitsWithOne) {
    const std::string program = KORD_CSV2XLS;
    const std::string csv = PathOf("in.csv");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program starts.
    std::ofstream(csv) << "a,b\n1,2\n";
    const auto run = [&](const std::string& arguments) {
        // std::system gives a wait status, not the exit code, so runs are compared with 0, and
        // WEXITSTATUS takes out the code where its value matters.
        return std::system((program + " " + arguments + " 2>/dev/null").c_str());
    };
    EXPECT_EQ(run(csv + " " + PathOf("ok.xls") + " --width 1:90"), 0);
    lastPath_ = PathOf("ok.xls");
    EXPECT_THAT(Read({.summary = true}).All("width"), ElementsAre("0 2342", "1 3294"));
    EXPECT_NE(run(csv), 0);
    EXPECT_NE(run(PathOf("none.csv") + " " + PathOf("x.xls")), 0);
    EXPECT_NE(run(csv + " " + PathOf("no/such/folder.xls")), 0);
    EXPECT_EQ(WEXITSTATUS(run(csv)), 1);
}

}  // namespace
}  // namespace kord::testing
