// The batch's own rules, without running it: how many workers the memory holds, the staged files'
// report line, and the commit that names them (the later of two jobs naming one file wins, a file
// that cannot be named is a failure and leaves nothing staged).
#include "tools/kord-export/batch_commit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/tools/tool_folder.h"
#include "tools/kord-export/batch_worker_count.h"

namespace kord::testing {
namespace {

namespace fs = std::filesystem;

TEST(BatchWorkerCount, OnePerCoreUnlessTheMemoryHoldsFewerAndThenSaysSo) {
    constexpr int64_t kTables = int64_t{400} << 20;
    const int64_t each = WorkerMemoryEstimate(kTables);
    struct Case {
        int cores;
        int64_t available;
        int workers;
        bool said;
    } cases[] = {
        {15, 0, 15, false},          // the system does not tell
        {15, 20 * each, 15, false},  // room for more than the cores
        {15, 4 * each + each / 2, 4, true},
        {15, each / 3, 1, true},  // never none
        {0, 20 * each, 1, false},
    };
    for (const Case& c : cases) {
        char said[512] = {};
        std::FILE* notes = fmemopen(said, sizeof said - 1, "w");
        EXPECT_EQ(DefaultWorkerCount(c.cores, c.available, kTables, notes), c.workers);
        std::fclose(notes);
        EXPECT_EQ(std::string(said).find("kord-export: процесів") == 0, c.said) << said;
    }
}

class BatchCommit : public ToolFolderTest {
protected:
    TStagedFile Staged(size_t job, const std::string& name, const std::string& bytes) {
        const std::string target = PathOf("out/" + name);
        TStagedFile file{job, bytes.size(), StagingPathFor(target, job % 2), target};
        fs::create_directories(fs::path(file.staging).parent_path());
        std::ofstream(file.staging, std::ios::binary) << bytes;
        return file;
    }
};

TEST_F(BatchCommit, AStagedFileLineReadsBackAsWritten) {
    const TStagedFile file{17, 4608, "/a/.kord-batch/Б в.xls", "/a/Б в.xls"};
    TStagedFile read;
    ASSERT_TRUE(ParseStagedFileLine(StagedFileLine(file), read));
    EXPECT_EQ(read.job, 17u);
    EXPECT_EQ(read.bytes, 4608u);
    EXPECT_EQ(read.staging, file.staging);
    EXPECT_EQ(read.target, file.target);
    EXPECT_FALSE(ParseStagedFileLine("fail\t/a/x.xls\tno room", read));
    EXPECT_FALSE(ParseStagedFileLine("staged\tx\t1\ta\tb", read));
}

TEST_F(BatchCommit, NamesEveryFileTheLaterOfTwoJobsWinningAndLeavesNoStagingFolder) {
    fs::create_directories(PathOf("out/taken.xls"));  // a folder where a file should go
    std::vector<TStagedFile> staged = {Staged(3, "b.xls", "later"), Staged(0, "a.xls", "a")};
    staged.push_back(Staged(5, "taken.xls", "t"));
    TStagedFile earlier = staged[0];
    earlier.job = 1;
    earlier.bytes = 7;  // written first, then written over by job 3
    staged.push_back(earlier);
    const TCommitOutcome outcome = CommitStagedFiles(PathOf("out"), staged);
    EXPECT_EQ(outcome.files, 3);
    EXPECT_EQ(outcome.bytes, 1u + 5u + 7u);
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].rfind(PathOf("out/taken.xls") + ": ", 0), 0u);
    EXPECT_EQ(ReadFile("out/a.xls"), "a");
    EXPECT_EQ(ReadFile("out/b.xls"), "later");
    EXPECT_FALSE(fs::exists(PathOf("out/.kord-batch")));
}

}  // namespace
}  // namespace kord::testing
