// The output file: written beside the target and put in place only by a finished export, so that a
// failed or abandoned export leaves the user's file as it was and nothing else behind.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "export/core/export_registry.h"
#include "platform/core/exceptions.h"
#include "workbook_test.h"

namespace kord::testing {
namespace {

using ::testing::ElementsAre;

// Runs exports onto files in the test's own folder and checks what remains there when an export is
// dropped, fails, finishes or is refused at creation. The helpers put known text in a target, read
// it back and list the folder, where a leftover temporary file would show up as an extra name.
// Some checks run while the provider is still alive, so the place of a check relative to the
// provider's scope matters.
class OutputFileTest : public WorkbookTest {
protected:
    void WriteText(const std::string& path, const std::string& text) {
        std::ofstream(path) << text;
    }
    std::string ReadText(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Support for O_TMPFILE depends on the kernel and the file system, so the probe opens one in
    // the very folder the exports use. The file has no name and is gone once closed.
    bool UnnamedTemporaryFilesWork() {
        const int fd = ::open(folder_.c_str(), O_TMPFILE | O_RDWR, 0600);
        if (fd >= 0) ::close(fd);
        return fd >= 0;
    }
    std::vector<std::string> FolderEntries() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        // The iterator's order is unspecified, and it lists dot files too; sorting lets the tests
        // name the expected entries in a fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(OutputFileTest, AnExportDroppedBeforeFinishLeavesTheFileAsItWas) {
    const std::string target = PathOf("report.xls");
    WriteText(target, "the user's data");
    {
        // The provider is destroyed at the end of this block without Finish, which is what makes
        // the export an abandoned one.
        auto sheet = StartSheet("report.xls", 2, 2);
        sheet->PutFloat(0, 0, 1);
        // An unnamed temporary file is not seen at all; a named one is hidden beside the file.
        EXPECT_EQ(FolderEntries().size(), UnnamedTemporaryFilesWork() ? 1u : 2u);
    }
    EXPECT_EQ(ReadText(target), "the user's data");
    EXPECT_THAT(FolderEntries(), ElementsAre("report.xls"));

    { auto unused = StartSheet("new.xls", 1, 1); }
    EXPECT_THAT(FolderEntries(), ElementsAre("report.xls")) << "no empty file for a new name";
}

TEST_F(OutputFileTest, AFailedFinishLeavesTheFileAsItWas) {
    const std::string target = PathOf("failed.xls");
    WriteText(target, "the user's data");
    auto provider = TcxExport::NewProvider(1, target);
    provider->SetSheetExtent(1, 1, false);  // a cell, but no style in the pool for it
    EXPECT_THROW(provider->Finish(), EListError);
    // The provider is still in scope here, so these checks see what the failed Finish itself left,
    // before the destructor has run.
    EXPECT_EQ(ReadText(target), "the user's data");
    EXPECT_THAT(FolderEntries(), ElementsAre("failed.xls"));
}

TEST_F(OutputFileTest, AFinishedExportReplacesTheFileAndKeepsItsPermissions) {
    const std::string target = PathOf("replaced.xls");
    WriteText(target, "old");
    // Under the common mask 022 a new file would get 0644, so finding 0640 afterwards shows that
    // the old mode was carried over.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    auto sheet = StartSheet("replaced.xls", 1, 1);
    sheet->PutAnsiText(0, 0, "new");
    const WorkbookReading reading = FinishAndRead(sheet);
    EXPECT_EQ(reading.One("cell 0 0"), "text new");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_THAT(FolderEntries(), ElementsAre("replaced.xls"));

    auto fresh = StartSheet("fresh.xls", 1, 1);
    FinishAndRead(fresh);
    // umask returns the mask only while setting another, so it is put back at once. With 022 the
    // expected mode is 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_EQ(::stat(PathOf("fresh.xls").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0666u & ~mask);
}

TEST_F(OutputFileTest, ASymbolicLinkHasTheFileItPointsToReplaced) {
    std::filesystem::create_directories(folder_ / "real");
    WriteText(PathOf("real/data.xls"), "old");
    std::filesystem::create_symlink("real/data.xls", folder_ / "link.xls");
    auto sheet = StartSheet("link.xls", 1, 1);
    sheet->PutAnsiText(0, 0, "through the link");
    const WorkbookReading reading = FinishAndRead(sheet);
    EXPECT_EQ(reading.One("cell 0 0"), "text through the link");
    // Renaming onto the link's own path would turn it into a plain file and leave the old data in
    // real/data.xls.
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "link.xls"));
    EXPECT_NE(ReadText(PathOf("real/data.xls")), "old");
    EXPECT_THAT(FolderEntries(), ElementsAre("link.xls", "real"));
}

TEST_F(OutputFileTest, ALoopOfLinksIsRefusedAndLeftAsItIs) {
    std::filesystem::create_symlink("b.xls", folder_ / "a.xls");
    std::filesystem::create_symlink("a.xls", folder_ / "b.xls");
    try {
        TcxExport::NewProvider(1, PathOf("a.xls"));
        FAIL();
    } catch (const EFCreateError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot create file \"" + PathOf("a.xls") + "\". " + std::strerror(ELOOP));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "a.xls"));
    EXPECT_THAT(FolderEntries(), ElementsAre("a.xls", "b.xls"));
}

TEST_F(OutputFileTest, AFolderThatCannotBeWrittenFailsAtCreation) {
    try {
        TcxExport::NewProvider(1, PathOf("missing/report.xls"));
        FAIL();
    } catch (const EFCreateError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("missing/report.xls"));
    }
}

TEST_F(OutputFileTest, SomethingOtherThanAFileIsWrittenDirectly) {
    auto provider = TcxExport::NewProvider(1, "/dev/null");
    CellStyle base = DefaultCellStyle();
    // The one cell needs a style in the pool; without it Finish would throw EListError, as in the
    // failed export above.
    provider->AddStyle(base);
    provider->SetSheetExtent(1, 1, false);
    provider->Finish();
    // A regular file renamed onto this path would no longer be a character device.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace kord::testing
