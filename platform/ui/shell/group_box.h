// A group box: a frame with a caption strip across its top and room for child controls below it.
// The Office 2003 look draws the strip with the look's blue gradient and the caption in bold
// navy; the other looks draw a plain strip in the window's face colour.
#pragma once

#include <QString>
#include <QWidget>

#include "platform/ui/common/look_and_feel.h"

namespace kord {

class TcxGroupBox : public QWidget {
public:
    explicit TcxGroupBox(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    const TcxLookAndFeel& LookAndFeel() const { return lookAndFeel_; }
    void SetLookAndFeel(TcxLookAndFeel lookAndFeel);
    // The strip the caption is drawn in, in the box's coordinates.
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateMargins();

    QString caption_;
    TcxLookAndFeel lookAndFeel_;
};

}  // namespace kord
