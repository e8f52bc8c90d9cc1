// kord-viewer: the results viewer. Without arguments it is the program a user starts; with
//
//   kord-viewer [--tables DIR] --shot FILE.png [--territory ID] [--page N] [--size WxH]
//
// it writes a picture of its main window (on the offscreen platform too) and exits. --tables DIR,
// or a folder alone (as the desktop's menu entry passes one), shows the tables of that folder
// instead of the program's own. --help and --version answer without a display.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "app/shell/tables_option.h"
#include "app/shell/viewer_process.h"
#include "app/viewer_options.h"
#include "platform/core/program_version.h"
#include "platform/ui/common/platform_metrics.h"
#include "platform/ui/common/runtime_directory_notice.h"

namespace {

// The folder of tables the command line names: after --tables, or alone.
std::optional<std::string> TablesFolder(int& argc, char* argv[]) {
    if (argc == 2 && argv[1][0] != '-') {
        argc = 1;
        return std::string(argv[1]);
    }
    return kord::TakeTablesOption(argc, argv);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (kord::PrintVersionIfAsked(argc, argv, "kord-viewer")) return 0;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kord::kViewerUsage, stdout);
        std::fputs(kord::kViewerHelp, stdout);
        return 0;
    }
    std::optional<std::string> folder;
    try {
        folder = TablesFolder(argc, argv);
    } catch (const kord::ETablesOptionError&) {
        std::fputs(kord::kViewerUsage, stderr);
        return 2;
    }
    kord::QuietRuntimeDirectoryNotice();
    QApplication application(argc, argv);
    kord::ApplyPlatformMetrics(application);
    const bool picture = argc > 1;
    kord::TMainFormPicture options;
    if (picture && !kord::ParseViewerOptions(argc, argv, options)) {
        std::fputs(kord::kViewerUsage, stderr);
        return 2;
    }
    if (!picture) return kord::RunViewerOnTables(application, folder);
    return kord::WriteMainFormPictureOfTables(options, folder) ? 0 : 1;
}
