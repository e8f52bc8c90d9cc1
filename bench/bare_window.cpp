// The baseline of the viewer's start-up: a bare Qt window of the same size, shown and written as
// a picture the way kord-viewer --shot writes its window, so that the difference of the two is
// the viewer's own part. bench/viewer_startup.bench.sh runs both.
//     kord-bench-bare-window PICTURE.png WIDTHxHEIGHT
#include <QApplication>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: kord-bench-bare-window PICTURE.png WIDTHxHEIGHT\n", stderr);
        return 2;
    }
    int width = 0;
    int height = 0;
    if (std::sscanf(argv[2], "%dx%d", &width, &height) != 2) return 2;
    QWidget window;
    window.resize(width, height);
    window.show();
    QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
