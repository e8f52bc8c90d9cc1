// The tools' memory is bounded by their input: each runs under an address-space limit a little
// above the size of what it reads, on inputs made to cost far more if the tool were careless.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kord::testing
