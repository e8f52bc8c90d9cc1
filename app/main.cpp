// kord-viewer: the results viewer. Without arguments it is the program a user starts; with
//
//   kord-viewer --shot FILE.png [--territory ID] [--page N] [--size WxH]
//
// it writes a picture of its main window (on the offscreen platform too) and exits. --help and
// --version answer without a display.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "app/shell/viewer_process.h"
#include "app/viewer_options.h"
#include "platform/core/program_version.h"
#include "platform/ui/common/platform_metrics.h"
#include "platform/ui/common/runtime_directory_notice.h"

int main(int argc, char* argv[]) {
    if (kord::PrintVersionIfAsked(argc, argv, "kord-viewer")) return 0;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kord::kViewerUsage, stdout);
        std::fputs(kord::kViewerHelp, stdout);
        return 0;
    }
    kord::QuietRuntimeDirectoryNotice();
    QApplication application(argc, argv);
    kord::ApplyPlatformMetrics(application);
    if (argc == 1) return kord::RunViewer(application);
    kord::TMainFormPicture picture;
    if (!kord::ParseViewerOptions(argc, argv, picture)) {
        std::fputs(kord::kViewerUsage, stderr);
        return 2;
    }
    return kord::WriteMainFormPicture(picture) ? 0 : 1;
}
