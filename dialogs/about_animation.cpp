/*
 * Draws the frames of the About box's animation in code. AboutAnimationFrames makes one pixmap per
 * frame, paints the sheet over all of it and then the bars on top, so that order must stay.
 * BarHeight alone makes the frames differ.
 */
#include "dialogs/about_animation.h"

#include <QPainter>
#include <array>
#include <cmath>
#include <numbers>

namespace kord {
namespace {

// The picture's whole palette, darkest first; edges are drawn without smoothing so that no
// other shade appears.
constexpr std::array<int, 8> kGreys = {0x28, 0x48, 0x68, 0x88, 0xA8, 0xC4, 0xDC, 0xF0};

QColor Grey(int index) {
    return QColor(kGreys[index], kGreys[index], kGreys[index]);
}

constexpr int kBars = 5;
constexpr int kBarWidth = 7;
constexpr int kBarGap = 3;
constexpr int kBarsLeft = 4;
constexpr int kBaseline = 79;
constexpr int kLowestBar = 8;
constexpr int kBarRise = 34;

// Each bar runs two frames behind its left neighbour: bar 0 in frame 0 and bar 1 in frame 2 both
// have phase 0 and height 8 + 17 = 25. Over the ten frames the heights stay between 9 and 41.
int BarHeight(int bar, int frame) {
    const double phase =
        2 * std::numbers::pi *
        (static_cast<double>(frame) / kAboutAnimationFrames - static_cast<double>(bar) / kBars);
    return kLowestBar + static_cast<int>(std::lround(kBarRise * (0.5 + 0.5 * std::sin(phase))));
}

void PaintSheet(QPainter& painter) {
    painter.fillRect(0, 0, kAboutAnimationWidth, kAboutAnimationHeight, Grey(2));
    painter.fillRect(1, 1, kAboutAnimationWidth - 2, kAboutAnimationHeight - 2, Grey(7));
    // Header lines of a results sheet.
    painter.fillRect(5, 6, 33, 3, Grey(3));
    painter.fillRect(5, 12, 45, 2, Grey(5));
    painter.fillRect(5, 17, 38, 2, Grey(5));
    painter.fillRect(5, 22, 41, 2, Grey(5));
    painter.fillRect(3, kBaseline, kAboutAnimationWidth - 6, 2, Grey(0));
    for (int bar = 0; bar < kBars; ++bar) {
        const int x = kBarsLeft + bar * (kBarWidth + kBarGap) + kBarWidth / 2;
        painter.fillRect(x, kBaseline + 3, 1, 3, Grey(4));
    }
}

void PaintBars(QPainter& painter, int frame) {
    for (int bar = 0; bar < kBars; ++bar) {
        const int height = BarHeight(bar, frame);
        // The bars start at 4, 14, 24, 34 and 44, so the last one with its shadow ends inside the
        // sheet's border.
        const int x = kBarsLeft + bar * (kBarWidth + kBarGap);
        const int top = kBaseline - height;
        painter.fillRect(x, top, kBarWidth, height, Grey(1));
        painter.fillRect(x + 1, top + 1, 2, height - 1, Grey(3));
        // Drawn after the bar's face, whose first row it covers.
        painter.fillRect(x, top, kBarWidth, 1, Grey(0));
        // Where the bar's shadow falls on the sheet.
        painter.fillRect(x + kBarWidth, top + 2, 1, height - 2, Grey(6));
    }
}

}  // namespace

std::vector<TAnimationFrame> AboutAnimationFrames(qreal devicePixelRatio) {
    std::vector<TAnimationFrame> frames;
    for (int frame = 0; frame < kAboutAnimationFrames; ++frame) {
        // The pixmap is sized in device pixels, 110 by 178 at ratio 2, while the painting keeps to
        // 55 by 89 logical units.
        QPixmap picture(QSize(kAboutAnimationWidth, kAboutAnimationHeight) * devicePixelRatio);
        picture.setDevicePixelRatio(devicePixelRatio);
        QPainter painter(&picture);
        PaintSheet(painter);
        PaintBars(painter, frame);
        painter.end();
        frames.push_back({picture, kAboutAnimationDelayMs});
    }
    return frames;
}

}  // namespace kord
