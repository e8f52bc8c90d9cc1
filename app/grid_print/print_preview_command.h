// The print command of the main window (Ctrl+P): the preview of the active page's grid as it
// will print, from which it goes to a printer, or as the same pages to a PDF file through
// "Зберегти як PDF".
#pragma once

#include <QString>

#include "app/grid_print/grid_print.h"

class QWidget;

namespace kord {

class TcxGrid;

// Nothing for a grid without a table view; a PDF that cannot be written ends in the program's
// message "Помилка збереження даних!".
void PrintPreviewExecute(QWidget* owner, TcxGrid* grid, const TGridPrintHeading& heading,
                         const TGridPrintAppendix& appendix = {});

// The name proposed for the PDF file: the page's caption, a space and the territory's, ".pdf".
QString ProposedPdfName(const TGridPrintHeading& heading);

}  // namespace kord
