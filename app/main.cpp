// kord-viewer: the results viewer. Without arguments it is the program a user starts; with
//
//   kord-viewer --shot FILE.png [--territory ID] [--page N] [--size WxH]
//
// it writes a picture of its main window (on the offscreen platform too) and exits.
#include <QApplication>
#include <cstdio>

#include "app/shell/viewer_process.h"
#include "app/viewer_options.h"
#include "platform/ui/common/platform_metrics.h"

int main(int argc, char* argv[]) {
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
