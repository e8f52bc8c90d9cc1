// The command "Експорт в MS EXCEL" (acExcel): the save dialog set up as the viewer sets it, the
// proposed name, the export of the active page's grid with the command's fixed arguments, and the
// one message for every failure. The main window wires its action to ExcelExportExecute with the
// active page's grid and captions; the dialog and the message box are passed in, so that the
// command runs the same with the real ones and with those a test provides.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "data/subjects.h"
#include "platform/ui/grid/widget/grid.h"
#include "platform/ui/shell/save_dialog.h"

class QWidget;

namespace kord {

// What the save dialog is opened with (its title is the dialog's own).
struct TExportSaveDialogSetup {
    QString InitialDir;    // without a trailing separator
    QString Filter;        // in the "description|pattern" form the command declares: the
                           // Excel 97–2003 entry first, the default, then the 2007+ one
    QString DefaultExt;    // "xls"
    QString ProposedName;  // page caption, a space, territory caption
};

// What the user chose in the dialog: the file name and the entry of the filter list (from 1),
// which decides the workbook's format and extension.
struct TChosenExportFile {
    TChosenExportFile(QString fileName, int filterIndex = 1)
        : FileName(std::move(fileName)), FilterIndex(filterIndex) {}
    QString FileName;
    int FilterIndex;
};

struct TExportCommandUi {
    // Shows the dialog; the chosen file, or none when the user cancels.
    std::function<std::optional<TChosenExportFile>(QWidget* parent,
                                                   const TExportSaveDialogSetup& setup)>
        ChooseFile;
    // Shows the command's error message.
    std::function<void(QWidget* parent, const QString& text)> ShowError;
};

// "Помилка збереження даних!\rМожливо файл вже відкритий в Excel!": the carriage return breaks
// the line in the message dialog.
QString ExcelExportErrorText();

// The folder the dialog opens in: the folder of the executable, as the program always did, when
// it is one of the user's own, that is when it can be written and lies outside the system's
// folders (/usr, /opt, /bin), where an installed program lives and which root could write;
// else the user's documents folder (or home, without one).
QString ExportDialogFolder(const QString& executableFolder);

// The save dialog's setup for a page and territory, in the executable's folder.
TExportSaveDialogSetup ExcelExportDialogSetup(const QString& pageCaption,
                                              const QString& territoryCaption);

// The grid of page `pageIndex` of the eleven subject pages, or none for any other index.
TcxGrid* GridOfPage(const std::array<TcxGrid*, kSubjectCount>& grids, int pageIndex);

// acExcelExecute: asks for the file name and exports `grid` (expanding its groups, all records,
// native values) to the chosen name. A name that ends in ".xls" or ".xlsx" (letters in any case)
// is written in that format; any other is written in the chosen entry's format, the first an
// Excel 97–2003 workbook, the second an Excel 2007+ one, with the entry's extension appended.
// Cancelling does nothing; any failure shows ExcelExportErrorText and goes no further. No grid:
// nothing is exported.
void ExcelExportExecute(QWidget* parent, TcxGrid* grid, const QString& pageCaption,
                        const QString& territoryCaption, const TExportCommandUi& ui);

// The setup written into a save dialog: folder, filter, extension and proposed file name.
void ApplyExportDialogSetup(TSaveDialog& dialog, const TExportSaveDialogSetup& setup);

// The viewer's own: `dialog` (the main window's SD) set up and shown, and the program's message
// dialog for the error. The dialog must outlive the result.
TExportCommandUi SaveDialogExportCommandUi(TSaveDialog& dialog);

}  // namespace kord
