/*
 * Draws a scrollable pop-up of hits as a plain child widget and turns mouse events on its rows
 * into callbacks. A result arrives through SetResult, and PlaceUnder then sizes the widget and
 * sets the scroll range for the new count, so the two belong together in that order. The scroll
 * bar's value is the index of the first row shown; painting, hit testing and row rectangles all
 * start from it. The hits point at entries of the search index, so the result has to be replaced
 * before that index is destroyed.
 */
#include "app/search/search_hit_list.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "app/texts/feature_texts.h"
#include "platform/ui/common/contrast.h"
#include "platform/ui/common/qt_conversions.h"

namespace kord {
namespace {

constexpr int kMostRowsShown = 12;
// Keeps the list wider than a narrow anchor: under a field 300 pixels wide it still takes 520 if
// the window has the room.
constexpr int kLeastWidth = 520;
constexpr int kPadding = 6;
// The marked part as the grids mark an incremental search: red text, here also bold. Pure red
// reads 4.0 : 1 on white and 2.2 : 1 on the current row's blue, and the grey of the line below
// 3.9 : 1 there, so both are darkened on each row's background as far as it takes to read
// (ReadableInk).
const QColor kMarkColor(Qt::red);
const QColor kCurrentBackground(171, 197, 216);
const QColor kDetailsColor(90, 90, 90);

}  // namespace

TSearchHitList::TSearchHitList(QWidget* window)
    : QWidget(window), scrollBar_(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("searchHits"));
    // The field closes the list when it loses focus, so neither the list nor its scroll bar may
    // take focus on a click.
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, move events come only while a button is held, and the cursor would not
    // change on hovering.
    setMouseTracking(true);
    // A child widget is transparent by default; the fill keeps the window from showing through and
    // is the background of every row but the current one.
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { update(); });
    hide();
}

int TSearchHitList::RowHeight() const {
    return 2 * fontMetrics().height() + kPadding;
}

int TSearchHitList::HeaderHeight() const {
    return fontMetrics().height() + kPadding;
}

int TSearchHitList::VisibleRows() const {
    // Counts whole rows only, and at least one even when the height leaves no room for it, so that
    // paging and scrolling have a usable step.
    return std::max(1, (height() - HeaderHeight()) / RowHeight());
}

void TSearchHitList::SetResult(TSearchResult result, std::vector<QString> details) {
    result_ = std::move(result);
    details_ = std::move(details);
    // The first hit becomes current at once; -1 stands for no current row and occurs only with an
    // empty result.
    current_ = result_.hits.empty() ? -1 : 0;
    scrollBar_->setValue(0);
    update();
}

void TSearchHitList::SetCurrent(int row) {
    // With no hits the upper bound below would be -1, less than the lower one, which std::clamp
    // does not allow.
    if (result_.hits.empty()) return;
    // Steps past either end stop there: with 12 hits, 10 rows down from row 5 asks for 15 and gets
    // 11.
    current_ = std::clamp(row, 0, Count() - 1);
    KeepCurrentVisible();
    update();
}

const TSearchHit* TSearchHitList::CurrentHit() const {
    return current_ >= 0 && current_ < Count() ? &result_.hits[static_cast<size_t>(current_)]
                                               : nullptr;
}

QString TSearchHitList::NameOf(int row) const {
    return ToQString(result_.hits.at(static_cast<size_t>(row)).entry->name);
}

QFont TSearchHitList::MarkFont() const {
    QFont bold = font();
    bold.setBold(true);
    return bold;
}

// Lays the three pieces out from left to right, each measured in its own font because bold text is
// wider. Painting and MarkedTextRect both use this layout, so they agree. An empty marked range (0
// to 0) leaves the whole name in the last piece, unmarked.
std::array<TSearchHitList::NamePiece, 3> TSearchHitList::NamePieces(int row) const {
    const TSearchHit& hit = result_.hits.at(static_cast<size_t>(row));
    const std::string_view name = hit.entry->name;
    const TMarkedRange marked = MarkedRange(hit, result_.queryLength);
    const std::string_view parts[3] = {name.substr(0, marked.begin),
                                       name.substr(marked.begin, marked.end - marked.begin),
                                       name.substr(marked.end)};
    const QRect bounds = RowRect(row);
    const int top = bounds.top() + kPadding / 2;
    const int right = bounds.right() - kPadding;
    int x = bounds.left() + kPadding;
    std::array<NamePiece, 3> pieces;
    for (int part = 0; part < 3; ++part) {
        NamePiece& piece = pieces[static_cast<size_t>(part)];
        piece.marked = part == 1;
        const QFontMetrics metrics(piece.marked ? MarkFont() : font());
        // Once the room is used up, the remaining pieces keep empty text and get a width of 0.
        if (x < right)
            piece.text = metrics.elidedText(ToQString(parts[part]), Qt::ElideRight, right - x);
        const int width = metrics.horizontalAdvance(piece.text);
        piece.bounds = QRect(x, top, width, metrics.height());
        x += width;
    }
    return pieces;
}

QRect TSearchHitList::MarkedTextRect(int row) const {
    return NamePieces(row)[1].bounds;
}

// Cut from the stored name, so it is the full marked text even where the drawn piece is elided.
QString TSearchHitList::MarkedTextOf(int row) const {
    const TSearchHit& hit = result_.hits.at(static_cast<size_t>(row));
    const TMarkedRange range = MarkedRange(hit, result_.queryLength);
    return ToQString(
        std::string_view(hit.entry->name).substr(range.begin, range.end - range.begin));
}

void TSearchHitList::KeepCurrentVisible() {
    const int first = scrollBar_->value();
    const int rows = VisibleRows();
    if (current_ < first) scrollBar_->setValue(current_);
    // Scrolls just far enough to make the current row the last whole one: with 12 rows from row 0,
    // moving to row 12 sets the value to 1.
    if (current_ >= first + rows) scrollBar_->setValue(current_ - rows + 1);
}

QRect TSearchHitList::RowRect(int row) const {
    // Rows scrolled off the top get a position above the first row's place, so the result may lie
    // outside the visible area.
    const int top = HeaderHeight() + (row - scrollBar_->value()) * RowHeight();
    const int right = scrollBar_->isVisible() ? scrollBar_->x() : width();
    return QRect(0, top, right, RowHeight());
}

int TSearchHitList::RowAt(QPoint at) const {
    // Tested first because a point in the header would give a small negative offset, which integer
    // division rounds to 0, the first row shown.
    if (at.y() < HeaderHeight()) return -1;
    const int row = scrollBar_->value() + (at.y() - HeaderHeight()) / RowHeight();
    return row < Count() ? row : -1;
}

// The parent must be an ancestor of `anchor`, since mapTo converts only to one.
void TSearchHitList::PlaceUnder(const QWidget& anchor) {
    QWidget* window = parentWidget();
    const int rows = std::min(kMostRowsShown, std::max(1, Count()));
    const int width = std::min(std::max(kLeastWidth, anchor.width()), window->width() - 4);
    const int height = HeaderHeight() + (Count() == 0 ? 0 : rows * RowHeight()) + 2;
    const QPoint anchorRight = anchor.mapTo(window, QPoint(anchor.width(), anchor.height()));
    // Lines up the right edges but stays 2 pixels inside the window: with a width of 520 in a
    // window of 1000, an anchor ending at 900 gives 380, one ending at 400 gives 2. The inner max
    // keeps the bounds in order in a very narrow window.
    const int left =
        std::clamp(anchorRight.x() - width, 2, std::max(2, window->width() - width - 2));
    setGeometry(left, anchorRight.y() + 1, width,
                std::min(height, window->height() - anchorRight.y() - 4));
    // Computed after setGeometry, as a low window may have cut the height to fewer rows. With 100
    // hits and 12 rows it is 88, the last value the bar can take, which shows rows 88 to 99.
    const int hidden = Count() - VisibleRows();
    scrollBar_->setVisible(hidden > 0);
    scrollBar_->setRange(0, std::max(0, hidden));
    scrollBar_->setPageStep(VisibleRows());
    // Comes after setRange because the bar clamps its value to the range it has at that moment.
    KeepCurrentVisible();
    raise();
    show();
}

void TSearchHitList::resizeEvent(QResizeEvent*) {
    const int barWidth = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(width() - barWidth - 1, HeaderHeight(), barWidth,
                            height() - HeaderHeight() - 1);
}

QString TSearchHitList::HeaderText() const {
    if (result_.total == 0) return UiText(sfSearchNothingFound);
    if (result_.total == result_.hits.size()) return UiText(sfSearchFound).arg(result_.total);
    // The total fills the lowest-numbered placeholder and the number listed the next: 250 matches
    // cut to 100 pass 250, then 100.
    return UiText(sfSearchShownOf).arg(result_.total).arg(result_.hits.size());
}

void TSearchHitList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    painter.setPen(kDetailsColor);
    painter.drawText(QRect(kPadding, 0, width() - 2 * kPadding, HeaderHeight()),
                     Qt::AlignVCenter | Qt::AlignLeft, HeaderText());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, HeaderHeight() - 1, width(), HeaderHeight() - 1);
    // One row beyond the whole ones, to fill a partly visible strip at the bottom.
    const int last = std::min(Count(), scrollBar_->value() + VisibleRows() + 1);
    for (int row = scrollBar_->value(); row < last; ++row) {
        const QRect bounds = RowRect(row);
        const QColor background =
            row == current_ ? kCurrentBackground : palette().color(QPalette::Window);
        if (row == current_) painter.fillRect(bounds, background);
        // All pieces share the regular font's baseline, so bold and plain text line up.
        const int baseline = bounds.top() + kPadding / 2 + metrics.ascent();
        const int right = bounds.right() - kPadding;
        for (const NamePiece& piece : NamePieces(row)) {
            painter.setFont(piece.marked ? MarkFont() : font());
            painter.setPen(piece.marked ? ReadableInk(kMarkColor, background)
                                        : palette().color(QPalette::Text));
            painter.drawText(piece.bounds.left(), baseline, piece.text);
        }
        painter.setFont(font());
        painter.setPen(ReadableInk(kDetailsColor, background));
        const QString details = static_cast<size_t>(row) < details_.size()
                                    ? details_[static_cast<size_t>(row)]
                                    : QString();
        painter.drawText(
            bounds.left() + kPadding, baseline + metrics.height(),
            metrics.elidedText(details, Qt::ElideRight, right - bounds.left() - kPadding));
    }
    painter.setPen(palette().color(QPalette::Shadow));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so it is
    // shrunk to keep the right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TSearchHitList::mousePressEvent(QMouseEvent* event) {
    const int row = RowAt(event->position().toPoint());
    if (row < 0 || event->button() != Qt::LeftButton) return;
    SetCurrent(row);
    if (OnActivate) OnActivate(row);
}

void TSearchHitList::mouseMoveEvent(QMouseEvent* event) {
    setCursor(RowAt(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TSearchHitList::wheelEvent(QWheelEvent* event) {
    // An ordinary wheel notch is 120 units, which moves the list by 3 rows; turning the wheel away
    // from the user lowers the value.
    scrollBar_->setValue(scrollBar_->value() - event->angleDelta().y() / 40);
}

void TSearchHitList::contextMenuEvent(QContextMenuEvent* event) {
    const int row = event->reason() == QContextMenuEvent::Mouse ? RowAt(event->pos()) : current_;
    if (row < 0) return;
    // Made before the position is worked out, since it may scroll the row and so move the
    // rectangle the menu opens under.
    SetCurrent(row);
    if (OnMenu)
        OnMenu(row, mapToGlobal(event->reason() == QContextMenuEvent::Mouse
                                    ? event->pos()
                                    : RowRect(row).bottomLeft()));
}

}  // namespace kord
