// A panel whose lines of text scroll upwards, one pixel a step, from below its bottom edge until
// the last line has left the top; cycled, it starts again from the bottom. The lines are drawn
// plain or lowered (engraved: a light copy a pixel below and to the right).
#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdint>

namespace kord {

enum class TPanelBevel : uint8_t { bvNone, bvLowered };

class TSecretPanel : public QWidget {
public:
    explicit TSecretPanel(QWidget* parent);

    void SetLines(const QStringList& lines);
    void SetAlignment(Qt::Alignment horizontal) { alignment_ = horizontal; }
    void SetTextStyle(TPanelBevel style) { textStyle_ = style; }
    void SetCycled(bool cycled) { cycled_ = cycled; }
    void SetInterval(int milliseconds) { timer_.setInterval(milliseconds); }
    void SetActive(bool active);

    bool Active() const { return timer_.isActive(); }
    const QTimer& StepTimer() const { return timer_; }
    // Where the first line's top is now, in the panel's coordinates.
    int TextTop() const { return height() - scrolled_; }
    int TextHeight() const;

    // Moves the text one pixel up, as each tick of the timer does.
    void Step();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList lines_;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
    TPanelBevel textStyle_ = TPanelBevel::bvNone;
    bool cycled_ = false;
    int scrolled_ = 0;
    QTimer timer_;
};

}  // namespace kord
