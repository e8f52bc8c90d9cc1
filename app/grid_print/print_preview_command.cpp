/*
 * Shows a table view in a print preview and lets the user save the same pages as a PDF. The
 * preview dialog asks for its pages through paintRequested, answered by PrintGridView on the
 * dialog's printer; the action added to its toolbar asks for a file name and calls WriteGridPdf.
 * Both get the same view, heading and appendix, so the two outputs show the same data.
 */
#include "app/grid_print/print_preview_command.h"

#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QToolBar>

#include "app/texts/feature_texts.h"
#include "dialogs/message_dialog.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/view/table_view.h"
#include "platform/ui/grid/widget/grid.h"

namespace kord {
namespace {

// Asks for the PDF file's name and writes it; the preview stays open either way.
void SaveAsPdf(QWidget& owner, TcxGridTableView& view, const TGridPrintHeading& heading,
               const TGridPrintAppendix& appendix) {
    QFileDialog dialog(&owner, UiText(sfSaveAsPdf));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog.selectFile(ProposedPdfName(heading));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString path = dialog.selectedFiles().front();
    // The default suffix is added only to a name without one, so "report.txt" becomes
    // "report.txt.pdf" here, while "report.PDF" stays as typed.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    if (!WriteGridPdf(path, view, heading, appendix))
        ShowError(QString::fromUtf8("Помилка збереження даних!"));
}

}  // namespace

QString ProposedPdfName(const TGridPrintHeading& heading) {
    return heading.subject + QStringLiteral(" ") + heading.territory + QStringLiteral(".pdf");
}

void PrintPreviewExecute(QWidget* owner, TcxGrid* grid, const TGridPrintHeading& heading,
                         const TGridPrintAppendix& appendix) {
    // A null grid, a grid without an active view and a view that is not a table all give null
    // here, and the command ends silently.
    auto* view = grid != nullptr ? dynamic_cast<TcxGridTableView*>(grid->ActiveView()) : nullptr;
    if (view == nullptr) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(GridPrintPageLayout());
    printer.setDocName(heading.subject + QStringLiteral(" ") + heading.territory);
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(UiText(sfPrintPreviewCaption));
    // The lambdas keep references to the heading and the appendix. They stay valid because exec()
    // below returns only once the dialog is closed; a preview shown without waiting would need
    // copies.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [view, &heading, &appendix](QPrinter* target) {
                         PrintGridView(*target, *view, heading, appendix);
                     });
    if (auto* toolbar = preview.findChild<QToolBar*>()) {
        toolbar->addSeparator();
        QAction* pdf = toolbar->addAction(UiText(sfSaveAsPdf));
        pdf->setObjectName(QStringLiteral("acSaveAsPdf"));
        QObject::connect(pdf, &QAction::triggered, &preview, [&preview, view, &heading, &appendix] {
            SaveAsPdf(preview, *view, heading, appendix);
        });
    }
    preview.resize(1000, 700);
    preview.exec();
}

}  // namespace kord
