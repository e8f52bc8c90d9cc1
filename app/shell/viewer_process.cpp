#include "app/shell/viewer_process.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "app/shell/main_form.h"
#include "data/data_module.h"
#include "platform/ui/shell/screen_cursor.h"

namespace kord {

int RunViewer(QApplication& application, const ResourceDirectory& resources) {
    SetScreenCursor(crSQLWait);
    QApplication::processEvents();
    // The program's name on the desktop: its windows' class on X11 (a Latin-1 property, so a
    // plain ASCII name) and the desktop file it belongs to on Wayland, both the name of its menu
    // entry (kord-viewer.desktop, whose StartupWMClass says the same), where the desktop reads
    // the title "КОРД 2010" it shows. No display name: Qt would append that to every window's
    // caption ("Про проект...").
    QApplication::setApplicationName(QStringLiteral("kord-viewer"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kord-viewer"));
    TDataM dataM;
    TMainForm mainForm(dataM, resources);
    SetScreenCursor(crDefault);
    // Ending with a status of its own tells whoever started the program that it did not start.
    if (mainForm.TerminateRequested()) return kLoadFailureExitCode;
    // Restored, the window stands in the middle of the desktop.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect restored(QPoint(), mainForm.size().expandedTo(mainForm.minimumSize()));
        restored.moveCenter(screen->availableGeometry().center());
        mainForm.move(restored.topLeft());
    }
    mainForm.showMaximized();
    return application.exec();
}

bool WriteMainFormPicture(const TMainFormPicture& picture, const ResourceDirectory& resources) {
    // Nobody answers a dialog in a picture run, where it may not even be on a screen: the load
    // failure's dialog is closed as soon as it shows, and the failure is told on stderr.
    QTimer dialogCloser;
    QObject::connect(&dialogCloser, &QTimer::timeout, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    dialogCloser.start(0);
    TDataM dataM;
    TMainForm mainForm(dataM, resources);
    dialogCloser.stop();
    if (mainForm.TerminateRequested()) {
        std::fputs("kord-viewer: the tables do not load\n", stderr);
        return false;
    }
    mainForm.resize(picture.size);
    // No button is under the pointer in the picture.
    QCursor::setPos(QPoint(picture.size.width() + 100, picture.size.height() + 100));
    mainForm.show();
    if (!picture.territory.empty() && !mainForm.FocusTerritory(picture.territory)) {
        std::fprintf(stderr, "kord-viewer: no territory '%s'\n", picture.territory.c_str());
        return false;
    }
    if (picture.page < 0 || picture.page >= static_cast<int>(kSubjectCount)) {
        std::fprintf(stderr, "kord-viewer: no page %d\n", picture.page);
        return false;
    }
    mainForm.ActivatePage(picture.page);
    QApplication::processEvents();
    if (!mainForm.grab().save(picture.file, "PNG")) {
        std::fprintf(stderr, "kord-viewer: cannot write '%s'\n", picture.file.toLocal8Bit().data());
        return false;
    }
    return true;
}

}  // namespace kord
