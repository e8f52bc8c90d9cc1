#include "app/grid_print/grid_print.h"

#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

#include "app/texts/feature_texts.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/view/view_info.h"
#include "platform/ui/grid/widget/grid.h"
#include "platform/ui/grid/widget/grid_painter.h"

namespace kord {
namespace {

// The grid is laid out in screen pixels of this resolution, then scaled to the device's.
constexpr int kLayoutResolution = 96;
constexpr int kHeadingHeight = 26;  // layout pixels: the subject and territory, a gap
constexpr int kFootHeight = 18;     // layout pixels: a gap, the page number
constexpr int kPdfResolution = 600;
constexpr int kNoteGap = 24;  // layout pixels between the heading and the note beside it
const QColor kNoteColor(164, 0, 0);

TFont HeadingFont() {
    return MakeFont("Tahoma", 10, {TFontStyle::fsBold});
}

TFont FootFont() {
    return MakeFont("Tahoma", 8);
}

// The grid as it is laid out for paper: its own layout object, never the widget's, in the width
// that shows every column, and without the focused row's selection colours.
class PrintLayout {
public:
    PrintLayout(TcxGridTableView& view, int pageWidth, int pageHeight, int resolution)
        : view_(view), info_(view) {
        info_.SetShowsFocus(false);
        const double layoutPerDevice = static_cast<double>(kLayoutResolution) / resolution;
        int width = std::max(1, static_cast<int>(pageWidth * layoutPerDevice));
        // Automatic width fills the page unless the columns' least widths need more: then the
        // grid keeps those and the page shows it smaller.
        info_.Calculate(width, kLayoutResolution, 0, 0);
        width = std::max(width, info_.DataWidth());
        scale_ = static_cast<double>(pageWidth) / width;
        width_ = width;
        gridHeight_ =
            std::max(1, static_cast<int>(pageHeight / scale_) - kHeadingHeight - kFootHeight);
    }
    ~PrintLayout() {
        // Laying out for paper set the columns' current widths; the screen's layout sets them back.
        view_.LayoutChanged();
    }
    PrintLayout(const PrintLayout&) = delete;
    PrintLayout& operator=(const PrintLayout&) = delete;

    std::vector<int> PageStarts() {
        std::vector<int> starts{0};
        const int count = view_.RecordCount();
        for (int top = 0;;) {
            info_.Calculate(width_, gridHeight_, top, 0);
            // At least one row a page, even one taller than the page (it is cut).
            top += std::max(1, info_.FullyVisibleRowCount());
            if (top >= count) break;
            starts.push_back(top);
        }
        return starts;
    }

    // Lays out the page whose first row is `top`; the bottom of its last whole row.
    int LayOutPage(int top) {
        info_.Calculate(width_, gridHeight_, top, 0);
        const auto& rows = info_.Rows();
        const int whole = std::max(1, info_.FullyVisibleRowCount());
        if (rows.empty()) return info_.DataBounds().Top + info_.DataBounds().Height();
        return rows.at(static_cast<size_t>(std::min<int>(whole, static_cast<int>(rows.size())) - 1))
            .BlockBottom;
    }

    const TcxGridTableViewInfo& Info() const { return info_; }
    double Scale() const { return scale_; }
    int Width() const { return width_; }
    int GridHeight() const { return gridHeight_; }

private:
    TcxGridTableView& view_;
    TcxGridTableViewInfo info_;
    double scale_ = 1;
    int width_ = 0;
    int gridHeight_ = 0;
};

// The subject and territory at the left; at the right, in the dark red of the workbook's note,
// the grid's note about its data (that the tables are the program's made-up samples), so that no
// printed page passes for real results.
void PaintHeading(QPainter& painter, const PrintLayout& layout, const TGridPrintHeading& heading,
                  const QString& note) {
    painter.setFont(ScreenFont(HeadingFont()));
    const QRect line(0, 0, layout.Width(), kHeadingHeight - 6);
    const QFontMetrics metrics = painter.fontMetrics();
    const QString shownNote = metrics.elidedText(note, Qt::ElideRight, layout.Width() / 2);
    painter.setPen(kNoteColor);
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, shownNote);
    const int noteRoom = shownNote.isEmpty() ? 0 : metrics.horizontalAdvance(shownNote) + kNoteGap;
    const QString text = heading.territory.isEmpty()
                             ? heading.subject
                             : heading.subject + QStringLiteral(" — ") + heading.territory;
    painter.setPen(Qt::black);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(text, Qt::ElideRight, layout.Width() - noteRoom));
}

void PaintFoot(QPainter& painter, const PrintLayout& layout, int page, int pages) {
    painter.setFont(ScreenFont(FootFont()));
    painter.setPen(Qt::black);
    const int top = kHeadingHeight + layout.GridHeight() + 4;
    painter.drawText(QRect(0, top, layout.Width(), kFootHeight - 4), Qt::AlignCenter,
                     UiText(sfPrintedPageNumber).arg(page).arg(pages));
}

}  // namespace

QPageLayout GridPrintPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

std::vector<int> GridPrintPageStarts(TcxGridTableView& view, int pageWidth, int pageHeight,
                                     int resolution) {
    PrintLayout layout(view, pageWidth, pageHeight, resolution);
    return layout.PageStarts();
}

void PrintGridView(QPagedPaintDevice& device, TcxGridTableView& view,
                   const TGridPrintHeading& heading, const TGridPrintAppendix& appendix) {
    const int resolution = device.logicalDpiY();
    PrintLayout layout(view, device.width(), device.height(), resolution);
    const std::vector<int> starts = layout.PageStarts();
    const TcxLookAndFeel& look = view.Control().LookAndFeel();
    const QString note = ToQString(view.Control().ExportNote());
    const int pages = static_cast<int>(starts.size()) + (appendix ? 1 : 0);
    QPainter painter(&device);
    painter.scale(layout.Scale(), layout.Scale());
    for (size_t page = 0; page < starts.size(); ++page) {
        if (page > 0) device.newPage();
        const int bottom = layout.LayOutPage(starts[page]);
        PaintHeading(painter, layout, heading, note);
        painter.save();
        painter.translate(0, kHeadingHeight);
        // The rows that wholly fit; the next page begins with the first that does not.
        painter.setClipRect(QRect(0, 0, layout.Info().DataWidth() + 1, bottom + 1));
        PaintGridView(painter, view, layout.Info(), look, TcxGridHotState{});
        painter.restore();
        PaintFoot(painter, layout, static_cast<int>(page) + 1, pages);
    }
    if (appendix) {
        device.newPage();
        PaintHeading(painter, layout, heading, note);
        painter.save();
        const QRect room(0, kHeadingHeight, layout.Width(), layout.GridHeight());
        painter.setClipRect(room);
        appendix(painter, room);
        painter.restore();
        PaintFoot(painter, layout, pages, pages);
    }
}

bool WriteGridPdf(const QString& path, TcxGridTableView& view, const TGridPrintHeading& heading,
                  const TGridPrintAppendix& appendix) {
    // Written beside the target and put in its place when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(kPdfResolution);
        pdf.setPageLayout(GridPrintPageLayout());
        pdf.setTitle(heading.subject + QStringLiteral(" ") + heading.territory);
        pdf.setCreator(QStringLiteral("КОРД 2010"));
        PrintGridView(pdf, view, heading, appendix);
    }
    return file.commit();
}

}  // namespace kord
