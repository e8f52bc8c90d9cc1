// Tables read from a folder at run time: the description beside them says what they are; a
// folder without it, or without the territory and school-type tables, is no folder of tables; a
// result table missing from it is a missing table; a table file that is not a regular file is
// refused at once, never waited for.
#include "data/table_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

namespace kord {
namespace {

namespace fs = std::filesystem;

// Formats a description and parses it back, so the writer and the reader are held to one format,
// then tries texts the reader must turn down.
TEST(TablesDescription, ReadsWhatItWritesAndRefusesWhatIsNotOne) {
    const TTablesDescription results{"kord-import", TTablesKind::Results, 2019,
                                     "OpenData2019.csv, OpenData2019-2.csv"};
    const auto read = ParseTablesDescription(FormatTablesDescription(results));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->writer, "kord-import");
    EXPECT_EQ(read->kind, TTablesKind::Results);
    EXPECT_EQ(read->year, 2019);
    EXPECT_EQ(read->source, "OpenData2019.csv, OpenData2019-2.csv");
    EXPECT_EQ(TablesNotice(*read), "дані 2019 року, OpenData2019.csv, OpenData2019-2.csv");
    // Year 0 stands for no year: this notice and the next show none, and with an empty source as
    // well the next shrinks to its first word.
    EXPECT_EQ(TablesNotice({"kord-gen", TTablesKind::Samples, 0, {}}),
              "Демонстраційні дані — не справжні результати");
    EXPECT_EQ(TablesNotice({"kord-import", TTablesKind::Results, 0, {}}), "дані");
    // Each text breaks one thing: the first two lack the kord-tables line, the third has 2 where 1
    // is accepted, and the others have a bad kind, a two-digit year and a line without "=".
    for (const char* text :
         {"", "writer = kord-import\n", "kord-tables = 2\n", "kord-tables = 1\nkind = real\n",
          "kord-tables = 1\nyear = 19\n", "kord-tables = 1\nno equals sign\n"}) {
        EXPECT_FALSE(ParseTablesDescription(text).has_value()) << text;
    }
    // A byte order mark, CRLF line ends and an unknown key do not make a description unreadable.
    EXPECT_TRUE(ParseTablesDescription("\xEF\xBB\xBFkord-tables = 1\r\nfuture = key\r\n"));
}

class TableFolderTest : public ::testing::Test {
protected:
    TableFolderTest() {
        std::string pattern = (fs::temp_directory_path() / "kord-source-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so the pattern has to be a mutable
        // string.
        folder_ = ::mkdtemp(pattern.data());
        Write("kord-tables.txt", "kord-tables = 1\nwriter = kord-import\nkind = results\n");
        Write("MDREGIONS", "territories");
        Write("MDSCTYPE", "types");
        Write("MDUKR", "results");
    }
    ~TableFolderTest() override { fs::remove_all(folder_); }
    void Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the next call reads it. An existing file is overwritten.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    fs::path folder_;
};

TEST_F(TableFolderTest, HoldsTheFilesOfTheFolderByTheirResourceNames) {
    const auto source = TTableSource::FromFolder(folder_);
    EXPECT_EQ(source->Folder(), folder_);
    const ResourceEntry* ukr = source->Resources().Find("mdUKR", RT_RCDATA);
    ASSERT_NE(ukr, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ukr->bytes.data()), ukr->bytes.size()),
              "results");
    EXPECT_EQ(source->Resources().Find("MDMAT", RT_RCDATA), nullptr);  // missing, no failure
    EXPECT_EQ(source->Description()->kind, TTablesKind::Results);
    // The location adds the file's path when the tables come from a folder; a source made from a
    // bare directory gives the name alone.
    EXPECT_EQ(source->Location("MDUKR"), "MDUKR (" + (folder_ / "MDUKR").string() + ")");
    EXPECT_EQ(TTableSource(ResourceDirectory()).Location("MDUKR"), "MDUKR");
}

TEST_F(TableFolderTest, WhatIsNoFolderOfTablesIsRefusedNamingIt) {
    const struct {
        std::function<void()> change;
        std::string why;
    } cases[] = {
        {[&] { fs::remove(folder_ / "kord-tables.txt"); }, "немає опису таблиць kord-tables.txt"},
        {[&] { Write("kord-tables.txt", "вірш"); }, "немає опису таблиць kord-tables.txt"},
        {[&] { fs::remove(folder_ / "MDREGIONS"); }, "немає таблиці MDREGIONS"},
        {[&] { fs::remove(folder_ / "MDSCTYPE"); }, "немає таблиці MDSCTYPE"},
        {[&] {
             // mkfifo fails on an existing name, so the regular file goes first. A plain blocking
             // open of a pipe with no writer would hang the test instead of failing it.
             fs::remove(folder_ / "MDUKR");
             ::mkfifo((folder_ / "MDUKR").c_str(), 0600);
         },
         "не вдалося прочитати " + (folder_ / "MDUKR").string()},
    };
    for (const auto& test : cases) {
        Write("kord-tables.txt", "kord-tables = 1\n");
        Write("MDREGIONS", "territories");
        Write("MDSCTYPE", "types");
        // Removed before it is written: if a pipe were left here, opening it for writing would
        // wait for a reader.
        fs::remove(folder_ / "MDUKR");
        Write("MDUKR", "results");
        test.change();
        try {
            TTableSource::FromFolder(folder_);
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << test.why;
        } catch (const ETableFolderError& error) {
            EXPECT_NE(std::string(error.what()).find(test.why), std::string::npos) << error.what();
        }
    }
    try {
        TTableSource::FromFolder(folder_ / "MDREGIONS");
        ADD_FAILURE();
    } catch (const ETableFolderError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "«" + (folder_ / "MDREGIONS").string() + "» не є текою таблиць: це не тека");
    }
}

}  // namespace
}  // namespace kord
