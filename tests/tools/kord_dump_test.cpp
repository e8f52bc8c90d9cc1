// What kord-dump prints: the CSV text of every kind of value, and its failures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/memtable/table_fixtures.h"
#include "tools/kord-dump/csv_dump.h"
#include "tools/kord-dump/table_from_definitions.h"

namespace kord {
namespace {

std::string Dump(TMemoryStream& stream) {
    TdxMemData table("mdDump");
    AddFieldsOfStream(table, stream);
    stream.SetPosition(0);
    table.LoadFromStream(stream);
    std::ostringstream out;
    DumpTableAsCsv(table, out);
    return out.str();
}

TEST(KordDump, PrintsEveryKindOfValue) {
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
    EXPECT_EQ(
        Dump(stream),
        "RecId,Name,N,P,F,B,D,T,DT,W,Bytes\r\n"
        "1,\"м.Сімферополь, \"\"Київський\"\"\",1079,10.4727,2.5,true,2010-06-01,12:00:00.000,"
        "2010-06-01 06:00:00.000,Київ,0x01ab\r\n"
        "2,\"\",-3,0.0000,-0.125,false,,,,,\r\n");
}

TEST(KordDump, QuotesOnlyWhatRfc4180Requires) {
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
    TMemoryStream data =
        testing::WriteStream({{"ID", TFieldType::ftString, 10},
                              {"SCName", TFieldType::ftString, 100},
                              {"Extra", TFieldType::ftInteger, 4}},
                             {{Variant("0110136600"),
                               testing::Ansi("м.Сімферополь. Київський район міста"), Variant(5)}});
    TMemoryStream definitions = testing::WriteStream({{"SCName", TFieldType::ftString, 255},
                                                      {"ID", TFieldType::ftString, 10},
                                                      {"C", TFieldType::ftInteger, 4}},
                                                     {});
    TdxMemData table("mdDump");
    AddFieldsOfStream(table, definitions);
    table.LoadFromStream(data);
    std::ostringstream out;
    DumpTableAsCsv(table, out);
    EXPECT_EQ(out.str(),
              "RecId,SCName,ID,C\r\n1,м.Сімферополь. Київський район міста,0110136600,\r\n");
}

// Runs the tool on a file and gives its exit status and standard error.
struct ToolRun {
    int status;
    std::string error;
};

ToolRun RunTool(const std::vector<uint8_t>& bytes) {
    const auto dir = std::filesystem::temp_directory_path() / "kord-dump-test";
    std::filesystem::create_directories(dir);
    const auto input = dir / "table.bin";
    const auto errors = dir / "stderr.txt";
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    const std::string command =
        std::string(KORD_DUMP_PATH) + " " + input.string() + " >/dev/null 2>" + errors.string();
    const int status = std::system(command.c_str());
    std::ifstream in(errors);
    std::string error((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(dir);
    return {WEXITSTATUS(status), error};
}

TEST(KordDump, DamagedStreamsEndInAMessageAndStatusOne) {
    testing::Bytes tooLong;
    tooLong.Header().Put(int32_t{1}).Put(int32_t{4}).Put(int16_t{3}).Put(int16_t{300});
    const ToolRun damaged = RunTool(tooLong.Data());
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.error.find("The data is incorrect"), std::string::npos) << damaged.error;

    const ToolRun cut = RunTool({'V', 'e', 'r'});
    EXPECT_EQ(cut.status, 0) << "a stream cut short is not an error: " << cut.error;
}

}  // namespace
}  // namespace kord
