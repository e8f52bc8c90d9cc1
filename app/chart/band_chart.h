// The band chart as a widget: it asks its source for what to show when it is painted after a
// change was announced (Invalidate), so that following the grid's focus costs one paint; it tells
// a bar's counts in its hint, and its context menu (a right click or the menu key) saves it as a
// PNG picture or an SVG drawing, with whatever its owner adds to the menu.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "app/chart/band_chart_data.h"
#include "app/chart/band_chart_layout.h"

class QMenu;

namespace kord {

enum class TChartFileFormat : uint8_t { Png, Svg };

class TBandChart : public QWidget {
public:
    explicit TBandChart(QWidget* parent = nullptr);

    // What to show, asked for at the next paint after Invalidate.
    std::function<TBandChartData()> Source;
    // Adds the owner's commands to the context menu, after the chart's own.
    std::function<void(QMenu& menu)> OnFillMenu;
    // Asks for the file to save to (none: cancelled); the viewer's save dialog by default.
    std::function<std::optional<QString>(QWidget* parent, TChartFileFormat format,
                                         const QString& proposedName)>
        ChooseFile;
    // Shows a failure to save; the program's message dialog by default.
    std::function<void(QWidget* parent, const QString& text)> ShowError;

    void Invalidate();
    // The data as shown (asked for now if a change is pending) and its layout at the widget's size.
    const TBandChartData& Data();
    const TBandChartLayout& Layout();

    // The chart at `size` (when empty, the widget's own, but at least 600 × 300) written to a
    // file; false on failure.
    bool Save(const QString& fileName, TChartFileFormat format, QSize size = {});
    // Asks for a file and saves there, telling a failure.
    void SaveAs(TChartFileFormat format);
    void FillMenu(QMenu& menu);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Refresh();
    QSize PictureSize(QSize size) const;

    TBandChartData data_;
    TBandChartLayout layout_;
    bool dataStale_ = true;
    bool layoutStale_ = true;
};

}  // namespace kord
