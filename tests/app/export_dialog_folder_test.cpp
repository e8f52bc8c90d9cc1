// The folder the export dialog opens in, as a user without privileges sees it: the program's own
// folder when the user can write there, else the user's documents folder. The program runs as
// such a user (as root every folder would be writable), from a copy in a folder of the test's
// and with a home folder of the test's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/tools/tool_copy.h"
#include "tests/tools/unprivileged_run.h"

namespace kord::testing {
namespace {

namespace fs = std::filesystem;

class ExportDialogFolder : public ::testing::Test {
protected:
    ExportDialogFolder() {
        fs::create_directories(documents_);
        for (const fs::path& folder : {home_, documents_}) Own(folder);
        fs::permissions(home_, fs::perms::owner_all);
    }
    ~ExportDialogFolder() override {
        fs::permissions(installed_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root_);
    }

    // The folder the dialog opens in for the program installed where the copy lies, as the user.
    std::string DialogFolder(bool userMayWrite) {
        if (userMayWrite) {
            Own(installed_);
        } else {
            using enum fs::perms;
            fs::permissions(installed_, owner_read | owner_exec | group_read | group_exec |
                                            others_read | others_exec);
        }
        const ToolRun run = RunTool(
            {probe_.Path()},
            AsUser(user_, root_, {"HOME=" + home_.string(), "PATH=/usr/bin:/bin", "LANG=C.UTF-8"}));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }

    void Own(const fs::path& folder) const {
        if (::geteuid() == 0) {
            EXPECT_EQ(::chown(folder.c_str(), user_.uid, user_.gid), 0);
        }
    }

    const UnprivilegedUser user_ = TestUser();
    const ToolCopyForAnyUser probe_{KORD_EXPORT_FOLDER_PROBE};
    const fs::path installed_ = fs::path(probe_.Path()).parent_path();
    const fs::path root_ = ReachableFolder("kord_export_dialog_folder");
    const fs::path home_ = root_ / "home";
    const fs::path documents_ = home_ / "Documents";
};

TEST_F(ExportDialogFolder, AProgramsFolderTheUserCannotWriteGivesWayToTheirDocuments) {
    EXPECT_EQ(DialogFolder(false), documents_.string() + "\n");
}

TEST_F(ExportDialogFolder, AProgramsFolderTheUserCanWriteIsWhereTheDialogOpens) {
    EXPECT_EQ(DialogFolder(true), installed_.string() + "\n");
}

}  // namespace
}  // namespace kord::testing
