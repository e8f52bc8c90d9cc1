// A group box: a frame with a caption and room for child controls inside it. The native look draws
// the desktop's etched frame whose top line runs through the middle of the caption, set in a
// little from the left edge; the Office 2003 look draws a caption strip across the top in the
// look's blue gradient with the caption in bold navy. The contents margins leave the frame and the
// caption clear, so a layout set on the box fills the rest; children may also be placed by hand.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/ui/common/look_and_feel.h"

namespace kord {

class TcxGroupBox : public QWidget {
public:
    explicit TcxGroupBox(const QString& caption = {}, QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // A short text at the right end of the caption, beside it and apart from it: what the box
    // shows (in the Office 2003 look, at the right end of the caption strip; the caption gives way
    // to it where both do not fit). A warning stands out in dark red.
    QString Notice() const { return notice_; }
    bool NoticeIsWarning() const { return noticeWarning_; }
    void SetNotice(const QString& notice, bool warning = false);
    // Where the notice is drawn, in the box's coordinates; empty without one.
    QRect NoticeRect() const;
    const TcxLookAndFeel& LookAndFeel() const { return lookAndFeel_; }
    void SetLookAndFeel(TcxLookAndFeel lookAndFeel);
    // Where the caption is drawn, in the box's coordinates.
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool Office2003() const { return lookAndFeel_.Kind == TcxLookAndFeelKind::lfOffice11; }
    QFont CaptionFont() const;
    void UpdateMargins();
    void PaintEtched(QPainter& painter);
    void PaintOffice2003(QPainter& painter);
    void PaintNotice(QPainter& painter, const QColor& plain, const QColor& background);

    QString caption_;
    QString notice_;
    bool noticeWarning_ = false;
    TcxLookAndFeel lookAndFeel_{TcxLookAndFeelKind::lfStandard, true};
};

}  // namespace kord
