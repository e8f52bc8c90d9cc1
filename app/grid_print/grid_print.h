// A page's grid on paper or in a PDF file: landscape, the grid laid out as wide as it must be to
// show every column and scaled to the page width, its band and column captions repeated at the
// top of every page, the subject and the territory above them (and the grid's note about its
// data, as its workbook ends in it), the page number and count at the foot; painted by the grid's
// own painter, so the colours, fonts and bold are the screen's (the focused row in its even or odd
// colours, as the export writes it).
#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QRect;

namespace kord {

class TcxGridTableView;

struct TGridPrintHeading {
    QString subject;    // the page's caption
    QString territory;  // the panel's caption
};

// What is printed on a page of its own after the grid's pages (the chart of the focused row):
// painted into `room`, in layout pixels, below the page's heading.
using TGridPrintAppendix = std::function<void(QPainter& painter, const QRect& room)>;

// The page layout the grid is printed on: A4 landscape with 10 mm margins.
QPageLayout GridPrintPageLayout();

// The first row of each printed page, for a paint area of `pageWidth` × `pageHeight` device
// pixels at `resolution` dots per inch; one page without rows for an empty grid.
std::vector<int> GridPrintPageStarts(TcxGridTableView& view, int pageWidth, int pageHeight,
                                     int resolution);

// Paints the view on `device`, one page after another (the device's page layout is kept), and
// the appendix, if any, on a last page.
void PrintGridView(QPagedPaintDevice& device, TcxGridTableView& view,
                   const TGridPrintHeading& heading, const TGridPrintAppendix& appendix = {});

// Writes the printed pages to a PDF file at `path`; false when the file cannot be written (an
// existing file is then left as it was).
bool WriteGridPdf(const QString& path, TcxGridTableView& view, const TGridPrintHeading& heading,
                  const TGridPrintAppendix& appendix = {});

}  // namespace kord
