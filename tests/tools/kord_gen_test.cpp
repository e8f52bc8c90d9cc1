// The sample-data generator: the same bytes on every run and every machine, and the command that
// writes them as one file per table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/tools/tool_runs.h"
#include "tools/kord-gen/generated_tables.h"

namespace kord::gen {
namespace {

namespace fs = std::filesystem;

// FNV-1a over every table's name and bytes.
uint64_t DigestOf(const std::vector<SampleTable>& tables) {
    uint64_t hash = 0xCBF29CE484222325ull;
    auto add = [&hash](uint8_t byte) { hash = (hash ^ byte) * 0x100000001B3ull; };
    for (const SampleTable& table : tables) {
        for (char c : table.resource) add(static_cast<uint8_t>(c));
        for (uint8_t byte : table.bytes) add(byte);
    }
    return hash;
}

using testing::FileBytes;
using testing::RunTool;
using testing::TemporaryFolder;

TEST(SampleTables, AreTheSameOnEveryRun) {
    const std::vector<SampleTable> first = GenerateSampleTables();
    const std::vector<SampleTable> second = GenerateSampleTables();
    ASSERT_EQ(first.size(), 24u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].resource, second[i].resource);
        EXPECT_TRUE(first[i].bytes == second[i].bytes) << first[i].resource;
    }
}

// The generator takes nothing from the machine, the library or the clock, so its bytes are
// pinned: a change here means the sample data changed, which has to be meant.
TEST(SampleTables, AreTheSameOnEveryMachine) {
    EXPECT_EQ(DigestOf(GenerateSampleTables()), 0x31B1E8EF22E3E7B4ull);
}

TEST(KordGen, WritesOneFilePerTable) {
    TemporaryFolder folder;
    const fs::path output = folder.Path() / "tables";
    ASSERT_EQ(RunTool(KORD_GEN_PATH, output.string(), folder.Path()).status, 0);
    size_t files = 0;
    for (const SampleTable& table : GenerateSampleTables()) {
        EXPECT_TRUE(FileBytes(output / table.resource) == table.bytes) << table.resource;
        ++files;
    }
    EXPECT_EQ(static_cast<size_t>(
                  std::distance(fs::directory_iterator(output), fs::directory_iterator())),
              files);
}

TEST(KordGen, ExplainsItsUseWithoutAFolderAndOnHelp) {
    TemporaryFolder folder;
    const testing::ToolRun run = RunTool(KORD_GEN_PATH, "", folder.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("Використання: kord-gen ТЕКА"), std::string::npos);
    const testing::ToolRun help = RunTool(KORD_GEN_PATH, "--help", folder.Path());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Використання: kord-gen ТЕКА"), std::string::npos);
}

TEST(KordGen, ReportsAFolderItCannotCreate) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "file";
    std::ofstream(file) << "not a folder";
    const testing::ToolRun run = RunTool(KORD_GEN_PATH, (file / "tables").string(), folder.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("не вдалося створити теку"), std::string::npos);
}

}  // namespace
}  // namespace kord::gen
