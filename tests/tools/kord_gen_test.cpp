// The sample-data generator: the same bytes on every run and every machine, and the command that
// writes them as one file per table.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/tables_description.h"
#include "tools/kord-gen/generated_tables.h"

namespace kord::gen {
namespace {

namespace fs = std::filesystem;

// FNV-1a over every table's name and bytes.
uint64_t DigestOf(const std::vector<tables::TableFile>& generated) {
    uint64_t hash = 0xCBF29CE484222325ull;
    auto add = [&hash](uint8_t byte) { hash = (hash ^ byte) * 0x100000001B3ull; };
    for (const tables::TableFile& table : generated) {
        for (char c : table.resource) add(static_cast<uint8_t>(c));
        for (uint8_t byte : table.bytes) add(byte);
    }
    return hash;
}

std::vector<uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TemporaryFolder {
public:
    TemporaryFolder()
        : path_(fs::temp_directory_path() / ("kord-gen-test-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TemporaryFolder() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

int RunKordGen(const std::string& arguments, const fs::path& errors) {
    const std::string command =
        std::string(KORD_GEN_PATH) + " " + arguments + " 2>" + errors.string();
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SampleTables, AreTheSameOnEveryRun) {
    const std::vector<tables::TableFile> first = GenerateSampleTables();
    const std::vector<tables::TableFile> second = GenerateSampleTables();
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
    ASSERT_EQ(RunKordGen(output.string(), folder.Path() / "errors"), 0);
    size_t files = 0;
    for (const tables::TableFile& table : GenerateSampleTables()) {
        EXPECT_TRUE(FileBytes(output / table.resource) == table.bytes) << table.resource;
        ++files;
    }
    // Beside them, their description: made-up samples, which the viewer says while it shows them.
    const std::vector<uint8_t> description = FileBytes(output / "kord-tables.txt");
    const auto parsed = ParseTablesDescription(std::string(description.begin(), description.end()));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->writer, "kord-gen");
    EXPECT_EQ(parsed->kind, TTablesKind::Samples);
    EXPECT_EQ(static_cast<size_t>(
                  std::distance(fs::directory_iterator(output), fs::directory_iterator())),
              files + 1);
}

TEST(KordGen, ExplainsItsUseWithoutAFolder) {
    TemporaryFolder folder;
    const fs::path errors = folder.Path() / "errors";
    EXPECT_EQ(RunKordGen("", errors), 2);
    const std::vector<uint8_t> text = FileBytes(errors);
    EXPECT_NE(std::string(text.begin(), text.end()).find("Використання: kord-gen ТЕКА"),
              std::string::npos);
}

TEST(KordGen, ReportsAFolderItCannotCreate) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "file";
    std::ofstream(file) << "not a folder";
    const fs::path errors = folder.Path() / "errors";
    EXPECT_EQ(RunKordGen((file / "tables").string(), errors), 1);
    const std::vector<uint8_t> text = FileBytes(errors);
    EXPECT_NE(std::string(text.begin(), text.end()).find("не вдалося створити теку"),
              std::string::npos);
}

}  // namespace
}  // namespace kord::gen
