#include "app/shell/viewer_process.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "app/shell/main_form.h"
#include "app/shell/table_loading.h"
#include "app/shell/tables_option.h"
#include "data/data_module.h"
#include "dialogs/message_dialog.h"
#include "platform/ui/shell/screen_cursor.h"

namespace kord {

int RunViewer(QApplication& application, const ResourceDirectory& resources) {
    return RunViewer(application, std::make_shared<const TTableSource>(resources));
}

int RunViewer(QApplication& application, std::shared_ptr<const TTableSource> tables) {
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
    TMainForm mainForm(dataM, std::move(tables));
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

int RunViewerOnTables(QApplication& application, const std::optional<std::string>& folder) {
    std::shared_ptr<const TTableSource> tables;
    try {
        tables = TablesOf(folder);
    } catch (const ETableFolderError& error) {
        QApplication::setApplicationName(QString::fromUtf8("КОРД 2010"));
        ShowError(QString::fromUtf8("Помилка завантаження даних! Вибачте...\n") +
                  QString::fromStdString(error.what()));
        return kLoadFailureExitCode;
    }
    return RunViewer(application, std::move(tables));
}

bool WriteMainFormPictureOfTables(const TMainFormPicture& picture,
                                  const std::optional<std::string>& folder) {
    try {
        return WriteMainFormPicture(picture, TablesOf(folder));
    } catch (const ETableFolderError& error) {
        std::fprintf(stderr, "kord-viewer: %s\n", error.what());
        return false;
    }
}

bool WriteMainFormPicture(const TMainFormPicture& picture, const ResourceDirectory& resources) {
    return WriteMainFormPicture(picture, std::make_shared<const TTableSource>(resources));
}

bool WriteMainFormPicture(const TMainFormPicture& picture,
                          std::shared_ptr<const TTableSource> tables) {
    // Nobody reads a dialog in a picture run: the failure is told on stderr, in the dialog's words.
    try {
        CheckTables(*tables);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kord-viewer: %s\n",
                     TablesLoadFailureText(error, *tables).toUtf8().constData());
        return false;
    }
    // A dialog may not even be on a screen: should the start fail after all, its dialog is closed
    // as soon as it shows.
    QTimer dialogCloser;
    QObject::connect(&dialogCloser, &QTimer::timeout, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    dialogCloser.start(0);
    TDataM dataM;
    TMainForm mainForm(dataM, std::move(tables));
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
