/*
 * Keeps the chart in two stages, each with its own stale flag: Refresh fetches the data from
 * Source, and Layout turns it into shapes for the widget's size. Painting and the bar hints go
 * through Layout, while saving takes the same data but lays it out separately for the picture. The
 * menu leads to SaveAs, which asks for a file name, calls Save and reports a failure.
 */
#include "app/chart/band_chart.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QToolTip>

#include "app/chart/band_chart_svg.h"
#include "app/subject_view/subject_view.h"
#include "app/texts/feature_texts.h"
#include "dialogs/message_dialog.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/shell/save_dialog.h"

namespace kord {
namespace {

// A chart saved from a panel shut or squeezed still makes a readable picture, title included.
const QSize kLeastPictureSize(600, 300);

std::optional<QString> ChooseChartFile(QWidget* parent, TChartFileFormat format,
                                       const QString& proposedName) {
    TSaveDialog dialog;
    dialog.Title = UiText(sfChartFileTitle);
    const bool png = format == TChartFileFormat::Png;
    dialog.Filter = UiText(png ? sfChartPngFilter : sfChartSvgFilter);
    dialog.DefaultExt = png ? QStringLiteral("png") : QStringLiteral("svg");
    dialog.FileName = proposedName;
    if (!dialog.Execute(parent)) return std::nullopt;
    return dialog.FileName;
}

}  // namespace

TBandChart::TBandChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chBands"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumHeight(0);
    ChooseFile = ChooseChartFile;
    // Inside the class the plain name means the member being set here, so the function of the same
    // name needs its namespace.
    ShowError = [](QWidget* owner, const QString& text) { kord::ShowError(text, owner); };
}

// Repeated calls before the next paint cost one fetch, since they just set the flags again and
// update() merges the paint requests.
void TBandChart::Invalidate() {
    dataStale_ = true;
    layoutStale_ = true;
    update();
}

void TBandChart::Refresh() {
    if (dataStale_) {
        // The flag is cleared after Source has returned. Without a Source the chart falls back to
        // empty data.
        data_ = Source ? Source() : TBandChartData{};
        dataStale_ = false;
        setAccessibleName(data_.title);
    }
}

const TBandChartData& TBandChart::Data() {
    Refresh();
    return data_;
}

const TBandChartLayout& TBandChart::Layout() {
    // The data comes first, as the layout is made from it. Data() or Save may already have cleared
    // dataStale_, which is why the layout has a flag of its own.
    Refresh();
    if (layoutStale_ || layout_.size != size()) {
        layout_ = LayOutBandChart(data_, size(), font());
        layoutStale_ = false;
    }
    return layout_;
}

void TBandChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintBandChart(painter, Layout());
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // A one-pixel outline reaches a pixel past the rectangle at the right and the bottom, so
        // the rectangle is made smaller by one to keep the focus frame inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TBandChart::resizeEvent(QResizeEvent*) {
    layoutStale_ = true;
}

QSize TBandChart::PictureSize(QSize wanted) const {
    if (!wanted.isEmpty()) return wanted;
    // Width and height are raised separately: a panel of 900 × 120 is saved at 900 × 300.
    return size().expandedTo(kLeastPictureSize);
}

bool TBandChart::Save(const QString& fileName, TChartFileFormat format, QSize size) {
    Refresh();
    // A local layout leaves the one on screen untouched, whatever size the picture has.
    const TBandChartLayout layout = LayOutBandChart(data_, PictureSize(size), font());
    // QSaveFile writes to a temporary file and replaces the target at commit, so a save that fails
    // leaves an earlier file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (format == TChartFileFormat::Svg) {
        file.write(BandChartSvg(layout));
    } else {
        QImage image(layout.size, QImage::Format_RGB32);
        QPainter painter(&image);
        PaintBandChart(painter, layout);
        // The painter has to let go of the image before the image is written out.
        painter.end();
        if (!image.save(&file, "PNG")) {
            file.cancelWriting();
            return false;
        }
    }
    // commit() also reports errors of the earlier writes, so the result of write() above needs no
    // check of its own.
    return file.commit();
}

void TBandChart::SaveAs(TChartFileFormat format) {
    if (!ChooseFile) return;
    // The proposed name is the title, which has to be that of the current data.
    Refresh();
    const QString proposed = data_.title.isEmpty() ? UiText(sfChartProposedName) : data_.title;
    const std::optional<QString> chosen = ChooseFile(this, format, proposed);
    if (!chosen) return;
    if (!Save(*chosen, format)) ShowError(this, UiText(sfChartSaveError).arg(*chosen));
}

void TBandChart::FillMenu(QMenu& menu) {
    menu.addAction(UiText(sfSaveChartPng), this, [this] { SaveAs(TChartFileFormat::Png); });
    menu.addAction(UiText(sfSaveChartSvg), this, [this] { SaveAs(TChartFileFormat::Svg); });
    if (OnFillMenu) {
        menu.addSeparator();
        OnFillMenu(menu);
    }
}

void TBandChart::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    FillMenu(menu);
    // A menu opened from the keyboard has no pointer position to go by, so it appears near the
    // chart's top left corner.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                  : mapToGlobal(QPoint(8, 8));
    menu.exec(at);
}

bool TBandChart::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    // Layout() also brings the data up to date, so the bar's series and band are valid indexes
    // into data_ below.
    const TChartShape* bar = BarAt(Layout(), help->pos());
    if (bar == nullptr) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    const TChartSeries& series = data_.series.at(static_cast<size_t>(bar->series));
    // Shares are ten-thousandths of a percent: 237300 becomes 23.73.
    const double percent =
        static_cast<double>(series.shares[static_cast<size_t>(bar->band)]) / 10000.0;
    QToolTip::showText(help->globalPos(),
                       UiText(sfChartBarHint)
                           .arg(series.label, QString::fromUtf8(BandCaption(bar->band)),
                                QString::number(percent, 'f', 2))
                           .arg(series.BandCandidates(bar->band))
                           .arg(series.candidates),
                       this, bar->rect.toAlignedRect());
    return true;
}

}  // namespace kord
