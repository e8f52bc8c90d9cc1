/*
 * Paints a captioned box in one of two looks and keeps its contents margins in step with what it
 * paints. CaptionRect() is the shared measure: UpdateMargins() turns its height into the top
 * margin, the painters draw the caption in it, and NoticeRect() takes its strip in the Office 2003
 * look. That height depends on the font and the look, not on the caption's text. A change of font
 * or look therefore has to run UpdateMargins() again, while a new caption or notice only needs a
 * repaint.
 */
#include "platform/ui/controls/group_box.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "platform/ui/common/contrast.h"

namespace kord {
namespace {

constexpr int kCaptionIndent = 8;
constexpr int kCaptionPadding = 2;
constexpr int kStripPadding = 4;
constexpr int kInnerMargin = 3;
// The Office 2003 caption strip's gradient, top to bottom.
const QColor kStripTop(227, 239, 255);
const QColor kStripBottom(158, 191, 236);
// A warning's dark red reads 8 : 1 on white but about 4.2 : 1 on the strip's lower blue, so it is
// darkened on each background as far as it takes to read (ReadableInk).
const QColor kWarningInk(164, 0, 0);

}  // namespace

TcxGroupBox::TcxGroupBox(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption) {
    UpdateMargins();
}

void TcxGroupBox::SetCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    setAccessibleName(caption);  // the painted caption, for screen readers
    update();
}

void TcxGroupBox::SetNotice(const QString& notice, bool warning) {
    if (notice == notice_ && warning == noticeWarning_) return;
    notice_ = notice;
    noticeWarning_ = warning;
    update();
}

// Measured in bold because PaintNotice() draws in bold; the two must use the same font or the text
// would not fit its place.
QRect TcxGroupBox::NoticeRect() const {
    if (notice_.isEmpty()) return {};
    QFont noticeFont = font();
    noticeFont.setBold(true);
    const QFontMetrics metrics(noticeFont);
    const QRect strip = Office2003() ? CaptionRect() : QRect(0, 0, width(), metrics.height());
    // At most half the box goes to the notice. In a box 300 wide an 80-pixel notice starts at 299
    // - 8 - 80 = 211, while a 200-pixel one gets 150 pixels and is elided when painted.
    const int textWidth = std::min(metrics.horizontalAdvance(notice_), width() / 2);
    return QRect(strip.right() - kCaptionIndent - textWidth, strip.top(), textWidth,
                 strip.height());
}

void TcxGroupBox::PaintNotice(QPainter& painter, const QColor& plain, const QColor& background) {
    const QRect place = NoticeRect();
    if (place.isEmpty()) return;
    QFont noticeFont = font();
    noticeFont.setBold(true);
    painter.setFont(noticeFont);
    // Only a warning is adjusted to the background; the plain colour is used as given, so the
    // caller picks one that reads there.
    painter.setPen(noticeWarning_ ? ReadableInk(kWarningInk, background) : plain);
    painter.drawText(place, Qt::AlignRight | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(notice_, Qt::ElideRight, place.width()));
}

void TcxGroupBox::SetLookAndFeel(TcxLookAndFeel lookAndFeel) {
    lookAndFeel_ = lookAndFeel;
    UpdateMargins();
    update();
}

QFont TcxGroupBox::CaptionFont() const {
    QFont captionFont = font();
    captionFont.setBold(Office2003());
    return captionFont;
}

QRect TcxGroupBox::CaptionRect() const {
    const QFontMetrics metrics(CaptionFont());
    // The strip spans the box: a font 14 pixels high gives a height of 14 + 2 * 4 = 22. The native
    // rectangle hugs its text instead, so a 60-pixel caption takes 64 pixels from x = 8.
    if (Office2003()) return QRect(0, 0, width(), metrics.height() + 2 * kStripPadding);
    return QRect(kCaptionIndent, 0, metrics.horizontalAdvance(caption_) + 2 * kCaptionPadding,
                 metrics.height());
}

void TcxGroupBox::UpdateMargins() {
    const int top = CaptionRect().height() + kInnerMargin;
    // The Office 2003 border is one line thick, the etched frame two. With a 14-pixel font the
    // margins are 25 on top and 4 at the sides in the first look, 17 and 5 in the second.
    const int side = Office2003() ? 1 + kInnerMargin : 2 + kInnerMargin;
    setContentsMargins(side, top, side, side);
}

void TcxGroupBox::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new font changes the caption's height, and without this children in a layout would run
    // into the caption or leave a gap.
    if (event->type() == QEvent::FontChange) UpdateMargins();
}

void TcxGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (Office2003()) {
        PaintOffice2003(painter);
    } else {
        PaintEtched(painter);
    }
}

void TcxGroupBox::PaintEtched(QPainter& painter) {
    const QFontMetrics metrics = fontMetrics();
    // Half the font's height puts the top line through the middle of the caption: 7 pixels down
    // for a height of 14.
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
    // Etched: a shadow line with a light one a pixel to the right and below.
    painter.setPen(palette().color(QPalette::Light));
    // A one-pixel pen draws a rectangle one pixel past its right and bottom edges, hence the extra
    // -1. In a box 100 wide the light line ends at x = 99, the last pixel, and the shadow line at
    // 98.
    painter.drawRect(frame.translated(1, 1).adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));

    if (!notice_.isEmpty()) {
        painter.fillRect(NoticeRect().adjusted(-kCaptionPadding, 0, kCaptionPadding, 0),
                         palette().color(QPalette::Window));
        PaintNotice(painter, palette().color(QPalette::WindowText),
                    palette().color(QPalette::Window));
    }
    if (caption_.isEmpty()) return;
    const QRect caption = CaptionRect();
    // Wipes out the frame's top line behind the caption, so it has to come after the frame is
    // drawn.
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

void TcxGroupBox::PaintOffice2003(QPainter& painter) {
    const QRect strip = CaptionRect();
    // Painted from the back forwards: the background, the strip over it, then the border and the
    // strip's lower line, which the fills would otherwise cover.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    QLinearGradient gradient(strip.topLeft(), strip.bottomLeft());
    gradient.setColorAt(0, kStripTop);
    gradient.setColorAt(1, kStripBottom);
    painter.fillRect(strip, gradient);
    painter.setPen(QColor(59, 97, 156));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawLine(strip.bottomLeft(), strip.bottomRight());

    painter.setFont(CaptionFont());
    painter.setPen(QColor(0, 21, 110));
    // With a notice starting at x = 211 the caption's room ends at 211 - 24 = 187, and a longer
    // caption is elided there.
    QRect text = strip.adjusted(kCaptionIndent, 0, -kCaptionIndent, 0);
    // The caption gives way to the notice, a gap apart.
    if (const QRect notice = NoticeRect(); !notice.isEmpty())
        text.setRight(notice.left() - 3 * kCaptionIndent);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(caption_, Qt::ElideRight, text.width()));
    // Measured against the strip's darker end, where the text reads worst.
    PaintNotice(painter, QColor(0, 21, 110), kStripBottom);
}

}  // namespace kord
