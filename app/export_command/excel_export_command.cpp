/*
 * Runs the export command from the question to the file: it prepares the dialog's setup, asks for
 * a name through the caller's functions, settles the workbook format and writes the grid. Dialog
 * and error message are reached only through TExportCommandUi; SaveDialogExportCommandUi builds
 * the one that works on a real save dialog.
 */
#include "app/export_command/excel_export_command.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <exception>

#include "app/export_command/workbook_file_name.h"
#include "app/export_command/workbook_formats.h"
#include "dialogs/message_dialog.h"
#include "export/grid/grid_export.h"

namespace kord {

namespace {

const char* const kFilter =
    "Microsoft Excel 4.0 Worksheet (*.xls)|*.xls|Книга Excel 2007–365 (*.xlsx)|*.xlsx";
const char* const kExtension = "xls";
// The place of the .xlsx entry in kFilter, counted from 1; reordering the filter means changing
// this as well.
constexpr int kXlsxFilterIndex = 2;

}  // namespace

QString ExcelExportErrorText() {
    return QString::fromUtf8("Помилка збереження даних!\rМожливо файл вже відкритий в Excel!");
}

namespace {

bool IsSystemFolder(const QString& path) {
    for (const char* root : {"/usr", "/opt", "/bin"}) {
        const QString system = QString::fromLatin1(root);
        // The slash is added before comparing so that "/usr/bin" matches but "/usrdata" does not.
        if (path == system || path.startsWith(system + QLatin1Char('/'))) return true;
    }
    return false;
}

}  // namespace

QString ExportDialogFolder(const QString& executableFolder) {
    const QFileInfo folder(executableFolder);
    // Made absolute and cleaned before the test, so that "/home/../usr/bin" is recognised as
    // "/usr/bin".
    const QString clean = QDir::cleanPath(folder.absoluteFilePath());
    if (folder.isDir() && folder.isWritable() && !IsSystemFolder(clean)) return clean;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir::cleanPath(documents.isEmpty() ? QDir::homePath() : documents);
}

TExportSaveDialogSetup ExcelExportDialogSetup(const QString& pageCaption,
                                              const QString& territoryCaption) {
    TExportSaveDialogSetup setup;
    setup.InitialDir = ExportDialogFolder(QCoreApplication::applicationDirPath());
    setup.Filter = QString::fromUtf8(kFilter);
    setup.DefaultExt = QString::fromUtf8(kExtension);
    setup.ProposedName = QString::fromStdString(
        ProposedExportName(pageCaption.toStdString(), territoryCaption.toStdString()));
    return setup;
}

TcxGrid* GridOfPage(const std::array<TcxGrid*, kSubjectCount>& grids, int pageIndex) {
    // The lower bound is tested before the cast, because -1 as a size_t would be a huge index.
    return pageIndex >= 0 && pageIndex < static_cast<int>(grids.size())
               ? grids[static_cast<size_t>(pageIndex)]
               : nullptr;
}

void ExcelExportExecute(QWidget* parent, TcxGrid* grid, const QString& pageCaption,
                        const QString& territoryCaption, const TExportCommandUi& ui) {
    const std::optional<TChosenExportFile> chosen =
        ui.ChooseFile(parent, ExcelExportDialogSetup(pageCaption, territoryCaption));
    if (!chosen) return;
    // A typed ".xls" or ".xlsx" chooses the format; otherwise the chosen entry does.
    const std::string name = chosen->FileName.toStdString();
    // With the second entry chosen, "звіт" becomes "звіт.xlsx", while a typed "звіт.xls" stays an
    // Excel 97–2003 workbook. Any index other than 2 falls back to that format.
    const TWorkbookFormat format = FormatTypedInName(name).value_or(
        chosen->FilterIndex == kXlsxFilterIndex ? kXlsxWorkbook : kXlsWorkbook);
    try {
        ExportGridAsWorkbook(WorkbookFileName(name, format.extension), grid, format);
    } catch (const std::exception&) {
        ui.ShowError(parent, ExcelExportErrorText());
    }
}

// Title and FilterIndex are left as they are; the caller sets them.
void ApplyExportDialogSetup(TSaveDialog& dialog, const TExportSaveDialogSetup& setup) {
    dialog.InitialDir = setup.InitialDir;
    dialog.Filter = setup.Filter;
    dialog.DefaultExt = setup.DefaultExt;
    dialog.FileName = setup.ProposedName;
}

TExportCommandUi SaveDialogExportCommandUi(TSaveDialog& dialog) {
    return {[&dialog](QWidget* parent,
                      const TExportSaveDialogSetup& setup) -> std::optional<TChosenExportFile> {
                ApplyExportDialogSetup(dialog, setup);
                // The dialog object is used again for each export, so the entry chosen last time
                // is reset to the first one.
                dialog.FilterIndex = 1;
                if (!dialog.Execute(parent)) return std::nullopt;
                // Both are read after Execute, when the dialog holds the user's choice in place of
                // the proposal.
                return TChosenExportFile(dialog.FileName, dialog.FilterIndex);
            },
            [](QWidget* parent, const QString& text) { ShowError(text, parent); }};
}

}  // namespace kord
