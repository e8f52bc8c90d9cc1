// What kord-dump prints: the CSV text of every kind of value, and its failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/exceptions.h"
#include "tests/memtable/table_fixtures.h"
#include "tests/tools/table_dump.h"
#include "tests/tools/tool_process.h"
#include "tools/kord-dump/csv_dump.h"
#include "tools/kord-dump/locate_key.h"
#include "tools/kord-dump/table_from_definitions.h"

namespace kord {
namespace {

std::string Dump(TMemoryStream& stream) {
    return testing::DumpOfStream(stream);
}

TEST(KordDump, PrintsEveryKindOfValue) {
    // The first record gives every column a value and the second covers the edges: an empty text,
    // negative numbers, a zero amount and nulls. Currency holds ten-thousandths, so 104727 is
    // 10.4727. TDateTime counts days from 1899-12-30 with the time as the fraction, so 40330.25 is
    // 2010-06-01 at 06:00. The blob text is given its length of 2, as it is raw bytes and not a C
    // string.
    TMemoryStream stream = testing::WriteStream(
        {{"Name", TFieldType::ftString, 40},
         {"N", TFieldType::ftInteger, 4},
         {"P", TFieldType::ftBCD, 34},
         {"F", TFieldType::ftFloat, 8},
         {"B", TFieldType::ftBoolean, 2},
         {"D", TFieldType::ftDate, 4},
         {"T", TFieldType::ftTime, 4},
         {"DT", TFieldType::ftDateTime, 8},
         {"W", TFieldType::ftWideString, 10},
         {"Bytes", TFieldType::ftBlob, 0}},
        {{testing::Ansi("м.Сімферополь, \"Київський\""), Variant(1079), Variant(Currency{104727}),
          Variant(2.5), Variant(true), Variant(TDateTime{40330}), Variant(TDateTime{0.5}),
          Variant(TDateTime{40330.25}), Variant(u"Київ"), Variant(std::string("\x01\xAB", 2))},
         {Variant(""), Variant(-3), Variant(Currency{0}), Variant(-0.125), Variant(false),
          Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null()}});
    // The comma in the first name forces the quotes around it, and its own quotes are doubled. In
    // the second record the empty Name prints as "" while the five nulls after false print as
    // nothing, which keeps the two apart for whoever reads the CSV. A zero amount still has its
    // four decimals.
    EXPECT_EQ(
        Dump(stream),
        "RecId,Name,N,P,F,B,D,T,DT,W,Bytes\r\n"
        "1,\"м.Сімферополь, \"\"Київський\"\"\",1079,10.4727,2.5,true,2010-06-01,12:00:00.000,"
        "2010-06-01 06:00:00.000,Київ,0x01ab\r\n"
        "2,\"\",-3,0.0000,-0.125,false,,,,,\r\n");
}

TEST(KordDump, QuotesOnlyWhatRfc4180Requires) {
    // A comma, a quote, a line feed or a carriage return on its own is enough to need quotes. The
    // empty text is quoted as well, because an unquoted empty field stands for null in the dump.
    struct Case {
        const char* text;
        const char* csv;
    } cases[] = {{"plain", "plain"},
                 {"a,b", "\"a,b\""},
                 {"say \"x\"", "\"say \"\"x\"\"\""},
                 {"two\nlines", "\"two\nlines\""},
                 {"cr\r", "\"cr\r\""},
                 {"", "\"\""}};
    for (const Case& c : cases) EXPECT_EQ(CsvQuote(c.text), c.csv) << c.text;
}

TEST(KordDump, DefinitionsOfAnotherStreamShapeTheTable) {
    // The data differs from the definitions below in three ways: its fields come in another order,
    // it has Extra, which they lack, and it lacks their C.
    TMemoryStream data =
        testing::WriteStream({{"ID", TFieldType::ftString, 10},
                              {"SCName", TFieldType::ftString, 100},
                              {"Extra", TFieldType::ftInteger, 4}},
                             {{Variant("0110136600"),
                               testing::Ansi("м.Сімферополь. Київський район міста"), Variant(5)}});
    // No rows are needed: this stream serves for its field definitions alone.
    TMemoryStream definitions = testing::WriteStream({{"SCName", TFieldType::ftString, 255},
                                                      {"ID", TFieldType::ftString, 10},
                                                      {"C", TFieldType::ftInteger, 4}},
                                                     {});
    TdxMemData table("mdDump");
    // The fields must be in the table before the load, since they decide which of the stream's
    // columns are kept and in what order.
    AddFieldsOfStream(table, definitions, data.Size());
    table.LoadFromStream(data);
    std::ostringstream out;
    DumpTableAsCsv(table, out);
    // Columns follow the definitions and values are matched by field name, so SCName comes before
    // ID. Extra is dropped, and C, which the data does not have, stays null and leaves the
    // trailing comma.
    EXPECT_EQ(out.str(),
              "RecId,SCName,ID,C\r\n1,м.Сімферополь. Київський район міста,0110136600,\r\n");
}

// Runs the tool on a file with further arguments and gives its exit status, standard output and
// standard error.
struct ToolRun {
    int status;
    // Empty when the caller sent the output elsewhere, because then no file of the test receives
    // it.
    std::string output;
    std::string error;
};

// Binary mode keeps the CRLF line ends as the tool wrote them. A file that does not exist reads as
// an empty string, which RunTool relies on when the output goes elsewhere.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// `outputTo`: where the standard output goes instead of a file of the test (then not read).
ToolRun RunTool(const std::vector<uint8_t>& bytes, const std::string& arguments = "",
                const std::string& outputTo = "") {
    // ctest runs the tests of this file side by side: each process has its own directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("kord-dump-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto input = dir / "table.bin";
    const auto output = dir / "stdout.txt";
    const auto errors = dir / "stderr.txt";
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the tool opens it.
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // The arguments go into a shell command as they are, so a caller must put its own quotes
    // around a value with a space, as in 'DT=2010-06-02 12:00:00.000'.
    const std::string command = std::string(KORD_DUMP_PATH) + " " + input.string() + " " +
                                arguments + " >" + (outputTo.empty() ? output.string() : outputTo) +
                                " 2>" + errors.string();
    const int status = std::system(command.c_str());
    // system() returns a wait status, from which WEXITSTATUS takes the exit code. Both files have
    // to be read here, before the directory is removed.
    ToolRun run{WEXITSTATUS(status), FileText(output), FileText(errors)};
    // Later runs in this process use the same directory. An stdout.txt left behind would be read
    // as the output of a run that writes to outputTo.
    std::filesystem::remove_all(dir);
    return run;
}

TEST(KordDump, DamagedStreamsEndInAMessageAndStatusOne) {
    testing::Bytes tooLong;
    tooLong.Header().Put(int32_t{1}).Put(int32_t{4}).Put(int16_t{3}).Put(int16_t{300});
    const ToolRun damaged = RunTool(tooLong.Data());
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.error.find("The data is incorrect"), std::string::npos) << damaged.error;

    // Three bytes end the stream before any table is described; the tool treats that as the end of
    // the data and exits with 0.
    const ToolRun cut = RunTool({'V', 'e', 'r'});
    EXPECT_EQ(cut.status, 0) << "a stream cut short is not an error: " << cut.error;
}

// The territory stream of the test fixtures: ID, ParentID, TerName.
std::vector<uint8_t> Territories() {
    // The six rows load as records 1 to 6, and the sort and locate tests below depend on those
    // numbers. Row 1 is the one with a null ParentID.
    return testing::WriteStream(testing::TerritoryDefs(), testing::TerritoryRows()).Bytes();
}

// What kord-dump once dropped or cut without a word: each case with its exit code, the output's
// lines and the message. Texts are printed whole, a second field of a name with its values under
// a marked header, and an output that cannot be written is said to be so.
TEST(KordDump, EveryTextWholeEveryFieldShownAndAFailedWriteTold) {
    const std::string longText(10000, 'x');
    const std::vector<uint8_t> longTexts =
        testing::WriteStream(
            {{"Name", TFieldType::ftString, 20000}, {"Wide", TFieldType::ftWideString, 9000}},
            {{Variant(longText), Variant(std::u16string(9000, u'ж'))}})
            .Bytes();
    // The two names differ only in case, which is enough to count as the same field. The second
    // keeps its own spelling and gets a number, "name (2)", and the notice on standard error
    // leaves the exit status at 0.
    const std::vector<uint8_t> twice =
        testing::WriteStream({{"Name", TFieldType::ftString, 10},
                              {"N", TFieldType::ftInteger, 4},
                              {"name", TFieldType::ftString, 10}},
                             {{Variant("first"), Variant(1), Variant("second")}})
            .Bytes();
    std::string wide;
    // The letter takes two bytes in UTF-8, so the string constructor that repeats a single char
    // cannot build this text.
    for (int i = 0; i < 9000; ++i) wide += "ж";
    const struct {
        const char* name;
        std::vector<uint8_t> stream;
        std::string outputTo;  // none: the test's file
        int status;
        std::string output;
        std::string error;
    } cases[] = {
        {"texts above 8192 characters", longTexts, "", 0,
         "RecId,Name,Wide\r\n1," + longText + "," + wide + "\r\n", ""},
        {"a name declared twice", twice, "", 0, "RecId,Name,N,name (2)\r\n1,first,1,second\r\n",
         "field name is declared again; shown as name (2)\n"},
        {"a full disk", Territories(), "/dev/full", 1, "",
         "kord-dump: the output cannot be written: " + testing::ToolErrorText(ENOSPC) + "\n"},
    };
    for (const auto& testCase : cases) {
        // Each write to /dev/full fails with ENOSPC. That run creates no stdout.txt, so its
        // expected output is empty.
        const ToolRun run = RunTool(testCase.stream, "", testCase.outputTo);
        EXPECT_EQ(run.status, testCase.status) << testCase.name << ": " << run.error;
        EXPECT_EQ(run.output, testCase.output) << testCase.name;
        // A run with no expected message must leave standard error empty. Otherwise only the end
        // is compared, so text may come before the message.
        if (testCase.error.empty()) {
            EXPECT_EQ(run.error, "") << testCase.name;
        } else {
            EXPECT_TRUE(run.error.ends_with(testCase.error)) << testCase.name << ": " << run.error;
        }
    }
}

TEST(KordDump, SortPrintsTheTableInItsNewOrder) {
    // RecId stays with its record through the sort, so the first column reads 1, 6, 3, 5, 2, 4.
    // The order is not that of character codes: the capital У of УКРАЇНА ranks above the small м.
    const ToolRun byName = RunTool(Territories(), "--sort TerName --desc");
    EXPECT_EQ(byName.status, 0) << byName.error;
    EXPECT_EQ(byName.output,
              "RecId,ID,ParentID,TerName\r\n"
              "1,0000000000,,УКРАЇНА\r\n"
              "6,0710100000,0700000000,м.Луцьк\r\n"
              "3,0510400000,0500000000,м.Жмеринка\r\n"
              "5,0700000000,0000000000,Волинська область\r\n"
              "2,0500000000,0000000000,Вінницька область\r\n"
              "4,0520200000,0500000000,Барський район\r\n");
    // The field is named in lower case here and is still found as ParentID.
    const ToolRun byParent = RunTool(Territories(), "--sort parentid");
    // The header takes 25 characters before its line end, so a search from 30 skips that one and
    // finds the end of the first record.
    EXPECT_EQ(byParent.output.substr(0, byParent.output.find("\r\n", 30)),
              "RecId,ID,ParentID,TerName\r\n1,0000000000,,УКРАЇНА")
        << "the null ParentID first";
}

TEST(KordDump, LocatePrintsTheRecordNumberFound) {
    // After a sort the number printed is the position in the new order, not the RecId: м.Луцьк has
    // RecId 6 but is fifth by name, and Волинська область has RecId 5 but is third. ParentID
    // without "=" looks for null and finds row 1, while "ParentID=" looks for an empty text, which
    // a null does not match. A key that is not found prints -1 and still exits with 0.
    struct Case {
        const char* arguments;
        const char* output;
    } cases[] = {
        {"--locate ID=0700000000", "5\n"},
        {"--locate ID=0700000001", "-1\n"},
        {"--locate ParentID", "1\n"},
        {"--locate ParentID=", "-1\n"},
        {"--locate 'TerName=м.ж' --ci --partial", "3\n"},
        {"--locate 'TerName=м.ж' --partial", "-1\n"},
        {"--sort TerName --locate 'TerName=м.Л' --partial", "5\n"},
        {"--sort TerName --ci --locate 'TerName=ВОЛИНСЬКА ОБЛАСТЬ' --ci", "3\n"},
        {"--locate RecId=4", "4\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(Territories(), c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments << ": " << run.error;
        EXPECT_EQ(run.output, c.output) << c.arguments;
    }
}

TEST(KordDump, SortAndLocateFailuresEndInAMessageAndStatusOne) {
    struct Case {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--sort Nope", "Field 'Nope' not found"},
        {"--locate Nope=1", "Field 'Nope' not found"},
        {"--locate RecId=4x", "'4x' is not an integer"},
        {"--sort", "usage: kord-dump"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(Territories(), c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_NE(run.error.find(c.message), std::string::npos) << c.arguments << ": " << run.error;
        // A failed request prints nothing on standard output, so a script cannot take part of a
        // table for a result.
        EXPECT_EQ(run.output, "") << c.arguments;
    }
}

TEST(KordDump, LocateTakesKeysWithinTheFieldsRangeAndInThePrintedForms) {
    // The second record holds the largest Smallint and Word, so the accepted keys reach the upper
    // limit and the rejected 65536 is one past it. Day 40331 is 2010-06-02, and its .5 is noon.
    const std::vector<uint8_t> stream =
        testing::WriteStream(
            {{"S", TFieldType::ftSmallint, 2},
             {"W", TFieldType::ftWord, 2},
             {"C", TFieldType::ftInteger, 4},
             {"D", TFieldType::ftDate, 4},
             {"T", TFieldType::ftTime, 4},
             {"DT", TFieldType::ftDateTime, 8}},
            {{Variant(-5), Variant(0), Variant(7), Variant(TDateTime{40330}),
              Variant(TDateTime{0.5}), Variant(TDateTime{40330.25})},
             {Variant(32767), Variant(65535), Variant(-8), Variant(TDateTime{40331}),
              Variant(TDateTime{0.75}), Variant(TDateTime{40331.5})}})
            .Bytes();
    // A time may leave out its milliseconds. An integer of twenty digits, too long even for 64
    // bits, is still reported as out of range and not as bad text.
    struct Case {
        const char* arguments;
        int status;
        const char* printed;  // on standard output for status 0, else standard error
    } cases[] = {
        {"--locate W=65535", 0, "2\n"},
        {"--locate S=32767", 0, "2\n"},
        {"--locate D=2010-06-02", 0, "2\n"},
        {"--locate T=12:00:00.000", 0, "1\n"},
        {"--locate 'DT=2010-06-02 12:00:00.000'", 0, "2\n"},
        {"--locate 'DT=2010-06-01 06:00:00'", 0, "1\n"},
        {"--locate W=65536", 1, "'65536' is outside the range of field W (0 to 65535)"},
        {"--locate W=-1", 1, "'-1' is outside the range of field W (0 to 65535)"},
        {"--locate S=-32769", 1, "'-32769' is outside the range of field S (-32768 to 32767)"},
        {"--locate C=2147483648", 1, "outside the range of field C (-2147483648 to 2147483647)"},
        {"--locate C=99999999999999999999", 1, "outside the range of field C"},
        {"--locate D=2010-13-01", 1, "'2010-13-01' is not a date or time"},
        {"--locate T=noon", 1, "'noon' is not a date or time"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(stream, c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << ": " << run.error;
        // The expected status decides which stream is searched: the record number is on standard
        // output, the message on standard error.
        const std::string& printed = c.status == 0 ? run.output : run.error;
        EXPECT_NE(printed.find(c.printed), std::string::npos) << c.arguments << ": " << printed;
    }
}

TEST(KordDump, LocateKeysTakeTheFieldsType) {
    TdxMemData table("mdKeys");
    table.AddField<TStringField>("Name", 20);
    table.AddField<TWideStringField>("Wide", 20);
    table.AddField<TIntegerField>("C");
    table.AddField<TBCDField>("C1Per", 4);
    table.AddField<TFloatField>("F");
    // An absent value and an empty one are different keys: nullopt gives null, while "" is a valid
    // text for Name but a conversion error for the integer C.
    const auto key = [&](const char* field, std::optional<std::string> value) {
        return LocateKeyValue(table.FieldByName(field), value);
    };
    EXPECT_EQ(key("Name", "Київ"), testing::Ansi("Київ"));
    // The key's type is checked besides its value: Name takes an ANSI string, whereas Wide takes
    // UTF-16.
    EXPECT_EQ(key("Name", "Київ").Type(), VarType::AnsiString);
    EXPECT_EQ(key("Wide", "Київ"), Variant(u"Київ"));
    EXPECT_EQ(key("C", "-1079"), Variant(-1079));
    EXPECT_EQ(key("C1Per", "10.4727"), Variant(Currency{104727}));
    EXPECT_EQ(key("F", "2.5"), Variant(2.5));
    EXPECT_EQ(key("Name", ""), Variant(""));
    EXPECT_TRUE(key("C", std::nullopt).IsNull());
    for (const char* bad : {"", "12x", "1.5"}) EXPECT_THROW(key("C", bad), EConvertError) << bad;
    EXPECT_THROW(key("C1Per", "ten"), EConvertError);

    // Only the first "=" separates the name from the value, so a value may contain more of them.
    const LocateRequest withValue = ParseLocateRequest("ID=a=b");
    EXPECT_EQ(withValue.fieldName, "ID");
    EXPECT_EQ(withValue.value, "a=b");
    // With "=" the value is present though empty; without it there is none, and LocateKeyValue
    // turns that into a null key.
    EXPECT_EQ(ParseLocateRequest("ID=").value, "");
    EXPECT_EQ(ParseLocateRequest("ID").value, std::nullopt);
}

}  // namespace
}  // namespace kord
