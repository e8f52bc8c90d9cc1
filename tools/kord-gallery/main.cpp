// kord-gallery: the grid and tree components in the viewer's main window over the embedded
// tables. With --shot it writes a picture of one state and exits:
//
//   kord-gallery --shot FILE.png --state NAME [--width W] [--height H]
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/data_module.h"
#include "gallery_window.h"
#include "platform/ui/common/platform_metrics.h"
#include "platform/ui/common/runtime_directory_notice.h"

namespace {

struct Arguments {
    std::string shot;
    std::string state = "district";
    int width = 1200;
    int height = 700;
};

bool ParseArguments(int argc, char* argv[], Arguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (option == "--shot") {
            arguments.shot = value;
        } else if (option == "--state") {
            arguments.state = value;
        } else if (option == "--width" || option == "--height") {
            const int pixels = std::atoi(value.c_str());
            if (pixels < 200 || pixels > 8000) return false;
            (option == "--width" ? arguments.width : arguments.height) = pixels;
        } else {
            return false;
        }
    }
    return true;
}

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: kord-gallery [--shot FILE.png] [--state NAME] [--width W] [--height H]\n"
                 "states:");
    for (const std::string& name : kord::gallery::GalleryWindow::StateNames())
        std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
}

}  // namespace

int main(int argc, char* argv[]) {
    kord::QuietRuntimeDirectoryNotice();
    QApplication application(argc, argv);
    Arguments arguments;
    if (!ParseArguments(argc, argv, arguments)) {
        PrintUsage();
        return 1;
    }
    kord::ApplyPlatformMetrics(application);
    // The data module installs the interface texts at its creation, as in the viewer.
    kord::TDataM dataModule;
    kord::gallery::GalleryWindow gallery(dataModule);
    kord::TMainForm& window = gallery.Window();
    window.resize(arguments.width, arguments.height);
    window.show();
    if (!gallery.ApplyState(arguments.state, QSize(arguments.width, arguments.height))) {
        std::fprintf(stderr, "kord-gallery: unknown state '%s'\n", arguments.state.c_str());
        PrintUsage();
        return 1;
    }
    if (arguments.shot.empty()) return application.exec();
    if (!gallery.Picture().save(QString::fromStdString(arguments.shot), "PNG")) {
        std::fprintf(stderr, "kord-gallery: cannot write '%s'\n", arguments.shot.c_str());
        return 1;
    }
    return 0;
}
