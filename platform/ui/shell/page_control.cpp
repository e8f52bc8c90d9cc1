/*
 * Joins a hand-drawn tab strip to a stack of pages so that one index serves both. AddPage appends
 * to the page list, the stack and the strip, and since nothing here removes or reorders pages,
 * index i means the same page in all three. The strip holds the selection: clicks and
 * SetActivePageIndex both change its current tab, whose signal switches the stack and then raises
 * OnChange. Drawing is shared too, the strip painting the line above the page and the control the
 * lines on its other three sides.
 */
#include "platform/ui/shell/page_control.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/texts/shell_strings.h"
#include "platform/ui/common/qt_conversions.h"

namespace kord {

namespace {

constexpr int kTabPaddingX = 10;
constexpr int kTabPaddingY = 5;

QColor LineColor(const QWidget& widget) {
    return widget.palette().color(QPalette::Dark);
}

}  // namespace

// Paints the tabs itself and never calls the base paintEvent, so what the widget style would draw
// for a tab does not appear.
class TcxPageControl::TabBar : public QTabBar {
public:
    explicit TabBar(TcxPageControl& control) : QTabBar(&control), control_(control) {
        setDrawBase(false);
        setExpanding(false);
        setElideMode(Qt::ElideNone);
        setUsesScrollButtons(true);
        setFocusPolicy(Qt::TabFocus);
        // Without tracking, moves arrive only while a button is held, and the repaint in
        // mouseMoveEvent would not follow a hovering pointer.
        setMouseTracking(true);
    }

protected:
    // The scroll arrows would keep the names Qt gave them when the bar was made, in the language
    // of whatever catalogue was installed then; they take ours whenever the strip shows, since a
    // window replaces the texts only after its controls are made.
    void showEvent(QShowEvent* event) override {
        QTabBar::showEvent(event);
        NameScrollButton("ScrollLeftButton", scxPageControlScrollLeft);
        NameScrollButton("ScrollRightButton", scxPageControlScrollRight);
    }

    QSize tabSizeHint(int index) const override {
        const QFontMetrics metrics(font());
        // A caption 60 pixels wide gets a tab of 60 + 2 * 10 = 80.
        return QSize(metrics.horizontalAdvance(tabText(index)) + 2 * kTabPaddingX,
                     metrics.height() + 2 * kTabPaddingY);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QColor line = LineColor(control_);
        const int current = currentIndex();
        // The hovered tab is looked up afresh at each paint and stored nowhere, which is why
        // mouseMoveEvent and leaveEvent have to ask for a repaint.
        const int hovered = tabAt(mapFromGlobal(QCursor::pos()));
        for (int i = 0; i < count(); ++i) {
            const QRect tab = tabRect(i);
            if (!tab.intersects(rect())) continue;
            const bool active = i == current;
            QRect face = tab.adjusted(0, active ? 0 : 2, -1, 0);
            if (active) {
                painter.fillRect(face, palette().color(QPalette::Base));
            } else if (i == hovered && underMouse()) {
                painter.fillRect(face, palette().color(QPalette::Midlight));
            }
            painter.setPen(line);
            if (active) {
                painter.drawLine(face.topLeft(), face.topRight());
                painter.drawLine(face.topLeft(), face.bottomLeft());
                painter.drawLine(face.topRight(), face.bottomRight());
            } else {
                // Flat tabs are set apart by a short line between them.
                painter.drawLine(face.right(), face.top() + 3, face.right(), face.bottom() - 4);
                // Only inactive tabs get the line along the bottom; its absence under the active
                // tab is what opens that tab to the page.
                painter.drawLine(tab.left(), tab.bottom(), tab.right(), tab.bottom());
            }
            QFont font = this->font();
            font.setBold(false);
            painter.setFont(font);
            painter.setPen(palette().color(active ? QPalette::WindowText : QPalette::Text));
            painter.drawText(face.adjusted(0, active ? 0 : -1, 0, 0), Qt::AlignCenter, tabText(i));
            if (active && hasFocus()) {
                painter.setPen(QPen(line, 1, Qt::DotLine));
                painter.drawRect(face.adjusted(3, 3, -3, -3));
            }
        }
        // The base line runs on from the last tab to the right edge.
        const int lastRight = count() > 0 ? tabRect(count() - 1).right() + 1 : 0;
        painter.setPen(line);
        painter.drawLine(lastRight, height() - 1, width(), height() - 1);
    }

    void leaveEvent(QEvent* event) override {
        QTabBar::leaveEvent(event);
        update();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        QTabBar::mouseMoveEvent(event);
        update();
    }

private:
    void NameScrollButton(const char* objectName, const TcxResourceString& name) {
        if (auto* button = findChild<QToolButton*>(QLatin1String(objectName)))
            button->setAccessibleName(UiText(name));
    }

    TcxPageControl& control_;
};

TcxTabSheet::TcxTabSheet(TcxPageControl& control, std::string name, const QString& caption)
    : control_(control), name_(std::move(name)), caption_(caption) {
    setObjectName(QString::fromStdString(name_));
}

// Searches by address and gives -1 for a sheet the control does not list, as during the sheet's
// own construction, before AddPage has stored it.
int TcxTabSheet::PageIndex() const {
    for (int i = 0; i < control_.PageCount(); ++i) {
        if (&control_.Pages(i) == this) return i;
    }
    return -1;
}

TcxPageControl::TcxPageControl(QWidget* parent)
    : QWidget(parent), tabs_(new TabBar(*this)), stack_(new QStackedWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(stack_, 1);
    // The page's frame is drawn by the control around the stack.
    stack_->setContentsMargins(1, 0, 1, 1);
    QObject::connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        stack_->setCurrentIndex(index);
        if (OnChange) OnChange(*this);
    });
}

TcxTabSheet& TcxPageControl::AddPage(std::string name, const QString& caption) {
    auto* page = new TcxTabSheet(*this, std::move(name), caption);
    pages_.push_back(page);
    stack_->addWidget(page);
    // The page must be in the list and the stack before this call: the first tab becomes current
    // at once, and its signal selects page 0 and may run an OnChange handler that asks for
    // ActivePage.
    tabs_->addTab(caption);
    return *page;
}

int TcxPageControl::ActivePageIndex() const {
    return tabs_->currentIndex();
}

void TcxPageControl::SetActivePageIndex(int index) {
    // With three pages, 0 to 2 are taken; -1 or 3 leaves the selection as it is.
    if (index >= 0 && index < PageCount()) tabs_->setCurrentIndex(index);
}

TcxTabSheet* TcxPageControl::ActivePage() const {
    const int index = ActivePageIndex();
    return index >= 0 ? pages_[static_cast<size_t>(index)] : nullptr;
}

void TcxPageControl::SetLookAndFeel(TcxLookAndFeel lookAndFeel) {
    lookAndFeel_ = lookAndFeel;
    update();
}

QRect TcxPageControl::TabRect(int index) const {
    return tabs_->tabRect(index).translated(tabs_->pos());
}

void TcxPageControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(LineColor(*this));
    // The top moves up one row and the side lines start one row below it, so they begin at the
    // stack's first row, under the strip's line.
    const QRect frame = stack_->geometry().adjusted(0, -1, -1, -1);
    painter.drawLine(frame.topLeft() + QPoint(0, 1), frame.bottomLeft());
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.bottomRight(), frame.topRight() + QPoint(0, 1));
}

}  // namespace kord
