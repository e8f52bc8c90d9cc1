// The keys of the main window beyond its commands' own: Ctrl+E exports, F1 shows the About box,
// Ctrl+P shows the print preview of the active page's grid (and of the chart, while its panel is
// open), Ctrl+Tab and Ctrl+Shift+Tab switch subject pages from wherever the focus is, and F6 and
// Shift+F6 move the focus round the window's panes (the tree, the active page's grid, the search
// field). F10 stays the command that does nothing; Shift+F10 opens the focused pane's menu as the
// menu key does; PageUp and PageDown stay the grid's.
#include <QApplication>
#include <QContextMenuEvent>
#include <QPainter>
#include <QShortcut>
#include <algorithm>
#include <vector>

#include "app/grid_print/print_preview_command.h"
#include "app/shell/main_form.h"
#include "app/shell/main_form_features.h"

namespace kord {

namespace {

QShortcut& AddShortcut(QWidget& window, const QKeySequence& keys) {
    auto* shortcut = new QShortcut(keys, &window);
    shortcut->setContext(Qt::WindowShortcut);
    return *shortcut;
}

}  // namespace

// The chart panel's chart, when the panel is open, for a page of its own after the grid's:
// as wide as the page and half as high, or as high as the page leaves.
TGridPrintAppendix TMainForm::PrintedChart() {
    TMainFormFeatures& features = Features();
    if (features.ChartSplitter().State() != TcxSplitterState::ssOpened) return {};
    TBandChart& chart = features.Chart();
    return [&chart](QPainter& painter, const QRect& room) {
        const QSize size(room.width(), std::min(room.height(), room.width() / 2));
        const TBandChartLayout layout = LayOutBandChart(chart.Data(), size, chart.font());
        painter.save();
        painter.translate(room.topLeft());
        PaintBandChart(painter, layout);
        painter.restore();
    };
}

void TMainForm::CreateKeys() {
    acExcel.SetShortCut(QKeySequence(Qt::CTRL | Qt::Key_E));
    acAbout.SetShortCut(QKeySequence(Qt::Key_F1));
    connect(&AddShortcut(*this, QKeySequence(Qt::CTRL | Qt::Key_P)), &QShortcut::activated, this,
            [this] {
                const TcxTabSheet* page = pcGrid.ActivePage();
                PrintPreviewExecute(this, &ActiveGrid(),
                                    {page != nullptr ? page->Caption() : QString(), gb.Caption()},
                                    PrintedChart());
            });

    const auto switchPage = [this](int step) {
        const int count = pcGrid.PageCount();
        if (count == 0) return;
        const bool gridHadFocus = ActiveGrid().hasFocus();
        ActivatePage((pcGrid.ActivePageIndex() + step + count) % count);
        if (gridHadFocus) ActiveGrid().setFocus(Qt::TabFocusReason);
    };
    connect(&AddShortcut(*this, QKeySequence(Qt::CTRL | Qt::Key_Tab)), &QShortcut::activated, this,
            [switchPage] { switchPage(1); });
    // Shift turns Tab into Backtab.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)}) {
        connect(&AddShortcut(*this, keys), &QShortcut::activated, this,
                [switchPage] { switchPage(-1); });
    }

    const auto movePane = [this](int step) {
        const std::vector<QWidget*> panes = {&tlRegions, &ActiveGrid(), &SearchField()};
        const int count = static_cast<int>(panes.size());
        int current = -1;
        for (int i = 0; i < count; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (focus != nullptr && (focus == panes[i] || panes[i]->isAncestorOf(focus)))
                current = i;
        }
        const int next = current < 0 ? 0 : (current + step + count) % count;
        panes[static_cast<size_t>(next)]->setFocus(Qt::OtherFocusReason);
    };
    // Shift+F10 is the menu key of keyboards without one. Left to itself it would end in F10's
    // command, whose key Qt finds in it.
    connect(&AddShortcut(*this, QKeySequence(Qt::SHIFT | Qt::Key_F10)), &QShortcut::activated, this,
            [] {
                if (QWidget* focus = QApplication::focusWidget()) {
                    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint());
                    QApplication::sendEvent(focus, &menu);
                }
            });

    connect(&AddShortcut(*this, QKeySequence(Qt::Key_F6)), &QShortcut::activated, this,
            [movePane] { movePane(1); });
    connect(&AddShortcut(*this, QKeySequence(Qt::SHIFT | Qt::Key_F6)), &QShortcut::activated, this,
            [movePane] { movePane(-1); });
}

}  // namespace kord
