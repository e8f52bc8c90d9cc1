// A group box as the desktop draws one: an etched frame whose top line runs through the middle
// of the caption, the caption set in a little from the left edge. Children are placed by hand.
#pragma once

#include <QGroupBox>

namespace kord {

class TcxGroupBox : public QGroupBox {
public:
    TcxGroupBox(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kord
