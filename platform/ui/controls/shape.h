// A rectangle filled with a brush colour inside a frame of a pen colour and width, as a form's
// background or a coloured border.
#pragma once

#include <QColor>
#include <QWidget>

namespace kord {

class TShape : public QWidget {
public:
    explicit TShape(QWidget* parent);

    void SetBrushColor(const QColor& color);
    void SetPen(const QColor& color, int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brushColor_ = Qt::white;
    QColor penColor_ = Qt::black;
    int penWidth_ = 1;
};

}  // namespace kord
