// The folder the export dialog opens in, as a user without privileges sees it: the program's own
// folder when the user can write there, else the user's documents folder. The program runs as
// such a user (as root every folder would be writable), with a home folder of the test's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/tools/unprivileged_run.h"

namespace kord::testing {
namespace {

namespace fs = std::filesystem;

class ExportDialogFolder : public ::testing::Test {
protected:
    ExportDialogFolder() : root_(ReachableFolder("kord_export_dialog_folder")) {
        fs::create_directories(documents_);
        for (const fs::path& folder : {home_, documents_}) Own(folder);
        fs::permissions(home_, fs::perms::owner_all);
    }
    ~ExportDialogFolder() override {
        for (const fs::directory_entry& entry : fs::directory_iterator(root_))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root_);
    }

    // The folder the dialog opens in for the program installed in `installed`, as the user.
    std::string DialogFolderOf(const fs::path& installed) {
        const std::string copy = CopyWithItsLibraries(KORD_EXPORT_FOLDER_PROBE, installed);
        if (copy.empty()) return "(not copied)";
        if (writable_) Own(installed);
        fs::permissions(installed, writable_ ? fs::perms::owner_all : ReadAndEnter());
        const ToolRun run = RunTool(
            {copy}, AsUser(user_, copy, root_,
                           {"HOME=" + home_.string(), "PATH=/usr/bin:/bin", "LANG=C.UTF-8"}));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }

    void Own(const fs::path& folder) const {
        if (::geteuid() == 0) {
            EXPECT_EQ(::chown(folder.c_str(), user_.uid, user_.gid), 0);
        }
    }
    static fs::perms ReadAndEnter() {
        using enum fs::perms;
        return owner_read | owner_exec | group_read | group_exec | others_read | others_exec;
    }

    const UnprivilegedUser user_ = TestUser();
    const fs::path root_;
    const fs::path home_ = root_ / "home";
    const fs::path documents_ = home_ / "Documents";
    bool writable_ = false;
};

TEST_F(ExportDialogFolder, AProgramsFolderTheUserCannotWriteGivesWayToTheirDocuments) {
    EXPECT_EQ(DialogFolderOf(root_ / "installed"), documents_.string() + "\n");
}

TEST_F(ExportDialogFolder, AProgramsFolderTheUserCanWriteIsWhereTheDialogOpens) {
    writable_ = true;
    EXPECT_EQ(DialogFolderOf(root_ / "portable"), (root_ / "portable").string() + "\n");
}

}  // namespace
}  // namespace kord::testing
