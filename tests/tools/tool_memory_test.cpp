// The tools' memory is bounded by their input: each runs under an address-space limit a little
// above the size of what it reads, on inputs made to cost far more if the tool were careless.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/memtable/table_fixtures.h"
#include "tests/tools/tool_folder.h"
#include "tests/tools/tool_process.h"

namespace kord::testing {
namespace {

using ::testing::HasSubstr;

constexpr int64_t kMiB = int64_t{1} << 20;
// What a tool maps before it reads a byte (its libraries and the converter's data), with room.
constexpr int64_t kToolBaseline = 96 * kMiB;

class ToolMemoryTest : public ToolFolderTest {
protected:
    static ToolRunOptions Limited(int64_t inputSize) {
        ToolRunOptions options;
        options.addressSpaceLimit = inputSize + kToolBaseline;
        return options;
    }
    void SetUp() override {
        if (!AddressSpaceLimitsApply()) GTEST_SKIP() << "the address sanitizer maps terabytes";
    }
};

TEST_F(ToolMemoryTest, Csv2XlsCutsAHugeFieldBeforeConvertingIt) {
    const int64_t fieldSize = 256 * kMiB;
    for (const bool quoted : {false, true}) {
        std::string csv = "name,text\nfirst,";
        if (quoted) csv += '"';
        csv.append(static_cast<size_t>(fieldSize / 2), 'a');
        csv.append(static_cast<size_t>(fieldSize / 4), '\xD0');  // "Ж" = D0 96, two bytes a letter
        for (size_t i = csv.size() - static_cast<size_t>(fieldSize / 4) + 1; i < csv.size(); i += 2)
            csv[i] = '\x96';
        if (quoted) csv += '"';
        csv += "\n";
        WriteFile("in.csv", csv);
        csv = {};
        const ToolRun run =
            RunTool({KORD_CSV2XLS_PATH, PathOf("in.csv"), PathOf("out.xls")}, Limited(fieldSize));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_THAT(run.err, HasSubstr("line 2, field 2: a text longer than 4096 characters"));
    }
}

// Streams whose records declare far more than they hold: many one-byte (null) records of wide
// texts. Each record takes its full width in the table, so loading stops at a budget of the
// stream's size, with a message, long before the memory runs out.
TEST_F(ToolMemoryTest, KordDumpStopsStreamsThatClaimFarMoreMemoryThanTheirSize) {
    struct Case {
        const char* name;
        int wideFields;
        int records;
    } cases[] = {{"one wide field", 1, 64 * 1024}, {"two hundred wide fields", 200, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes stream;
        stream.Header().Put(int32_t{c.wideFields});
        for (int i = 0; i < c.wideFields; ++i) {
            stream.Definition(8192, 20, "Text" + std::to_string(i));  // 8192 UTF-16 characters
        }
        for (int r = 0; r < c.records * c.wideFields; ++r) stream.NullText();
        WriteFile("wide.bin", std::string(stream.Data().begin(), stream.Data().end()));
        const int64_t budget = 64 * kMiB + 16 * static_cast<int64_t>(stream.Size());
        // The record pool's aligned chunks take up to twice their size of address space.
        const ToolRun run = RunTool({KORD_DUMP_PATH, PathOf("wide.bin")}, Limited(2 * budget));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.err, ::testing::MatchesRegex(
                                 "kord-dump: Loading stopped at record [0-9]+: records of [0-9]+ "
                                 "bytes each would take more than 16 times the stream's " +
                                 std::to_string(stream.Size()) + " bytes\n"));
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(ToolMemoryTest, KordDumpPrintsATableOfFiftyThousandFields) {
    constexpr int kFields = 50000;
    Bytes stream;
    stream.Header().Put(int32_t{kFields});
    for (int i = 0; i < kFields; ++i) stream.Definition(4, 3, "F" + std::to_string(i));
    for (int i = 0; i < kFields; ++i) stream.Integer(i);
    WriteFile("many.bin", std::string(stream.Data().begin(), stream.Data().end()));
    const ToolRun run = RunTool({KORD_DUMP_PATH, PathOf("many.bin")}, Limited(stream.Size()));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const size_t header = run.out.find("\r\n");
    ASSERT_NE(header, std::string::npos);
    EXPECT_TRUE(run.out.substr(0, header).ends_with(",F49998,F49999"));
    EXPECT_TRUE(run.out.ends_with(",49998,49999\r\n"));
}

}  // namespace
}  // namespace kord::testing
