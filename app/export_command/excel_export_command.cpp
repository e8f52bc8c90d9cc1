#include "app/export_command/excel_export_command.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <exception>

#include "app/export_command/workbook_file_name.h"
#include "dialogs/message_dialog.h"
#include "export/grid/grid_export.h"

namespace kord {

namespace {

const char* const kDialogTitle = "Файл Excel";
const char* const kFilter = "Microsoft Excel 4.0 Worksheet (*.xls)|*.xls";
const char* const kExtension = "xls";

// A "description|pattern|description|pattern" filter as the file dialog lists it: each
// description shows its patterns in parentheses, which is where the dialog reads them from.
QStringList DialogNameFilters(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& pattern = parts[i + 1];
        filters << (description.contains("(" + pattern + ")") ? description
                                                              : description + " (" + pattern + ")");
    }
    return filters;
}

}  // namespace

QString ExcelExportErrorText() {
    return QString::fromUtf8("Помилка збереження даних!\rМожливо файл вже відкритий в Excel!");
}

QString ExportDialogFolder(const QString& executableFolder) {
    const QFileInfo folder(executableFolder);
    if (folder.isDir() && folder.isWritable()) return QDir::cleanPath(executableFolder);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir::cleanPath(documents.isEmpty() ? QDir::homePath() : documents);
}

TExportSaveDialogSetup ExcelExportDialogSetup(const QString& pageCaption,
                                              const QString& territoryCaption) {
    TExportSaveDialogSetup setup;
    setup.Title = QString::fromUtf8(kDialogTitle);
    setup.InitialDir = ExportDialogFolder(QCoreApplication::applicationDirPath());
    setup.Filter = QString::fromUtf8(kFilter);
    setup.DefaultExt = QString::fromUtf8(kExtension);
    setup.ProposedName = QString::fromStdString(
        ProposedExportName(pageCaption.toStdString(), territoryCaption.toStdString()));
    return setup;
}

TcxGrid* GridOfPage(const std::array<TcxGrid*, 11>& grids, int pageIndex) {
    return pageIndex >= 0 && pageIndex < static_cast<int>(grids.size())
               ? grids[static_cast<size_t>(pageIndex)]
               : nullptr;
}

void ExcelExportExecute(QWidget* parent, TcxGrid* grid, const QString& pageCaption,
                        const QString& territoryCaption, const TExportCommandUi& ui) {
    const std::optional<QString> chosen =
        ui.ChooseFile(parent, ExcelExportDialogSetup(pageCaption, territoryCaption));
    if (!chosen) return;
    try {
        ExportGridToWorkbook(WorkbookFileName(chosen->toStdString()), grid, true, true, true,
                             kExtension);
    } catch (const std::exception&) {
        ui.ShowError(parent, ExcelExportErrorText());
    }
}

void ConfigureExportSaveDialog(QFileDialog& dialog, const TExportSaveDialogSetup& setup) {
    dialog.setWindowTitle(setup.Title);
    dialog.setDirectory(setup.InitialDir);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(DialogNameFilters(setup.Filter));
    dialog.setDefaultSuffix(setup.DefaultExt);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(QDir(setup.InitialDir).filePath(setup.ProposedName));
}

std::optional<QString> RunExportSaveDialog(QWidget* parent, const TExportSaveDialogSetup& setup) {
    QFileDialog dialog(parent);
    ConfigureExportSaveDialog(dialog, setup);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

TExportCommandUi ViewerExportCommandUi() {
    return {&RunExportSaveDialog,
            [](QWidget* parent, const QString& text) { ShowError(text, parent); }};
}

}  // namespace kord
