/*
 * Turns drawing routines into icons that render on demand. The image list passes each routine to
 * PaintedIcon, which wraps it in an icon engine, and the engine's paint and pixmap calls meet in
 * Render, which runs the routine at the requested pixel size. Routines therefore run later and
 * repeatedly, so whatever they capture must stay valid as long as the icons are in use.
 */
#include "platform/ui/shell/image_list.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace kord {

namespace {

class PaintedIconEngine : public QIconEngine {
public:
    PaintedIconEngine(TPictureDrawing drawing, int designSize)
        : drawing_(std::move(drawing)), designSize_(designSize) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const qreal scale =
            painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1;
        // A 16-pixel rectangle at ratio 1.5 is rendered with 24 device pixels and drawn back into
        // the same logical rectangle.
        painter->drawPixmap(rect, Render(rect.size() * scale, mode, scale));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        return Render(size, mode, 1);
    }

    // `pixels` is the size in device pixels already.
    QPixmap scaledPixmap(const QSize& pixels, QIcon::Mode mode, QIcon::State,
                         qreal scale) override {
        return Render(pixels, mode, scale);
    }

    QIconEngine* clone() const override { return new PaintedIconEngine(drawing_, designSize_); }

private:
    // Draws at `pixels` device pixels, so that nothing is scaled after drawing.
    QPixmap Render(const QSize& pixels, QIcon::Mode mode, qreal scale) const {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is read below.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            // Maps design pixels to device pixels: 32 pixels for a design size of 16 gives a
            // factor of 2.
            painter.scale(static_cast<qreal>(pixels.width()) / designSize_,
                          static_cast<qreal>(pixels.height()) / designSize_);
            drawing_(painter);
        }
        if (mode == QIcon::Disabled) image = Greyed(image);
        QPixmap pixmap = QPixmap::fromImage(image);
        // Without the ratio Qt would take device pixels for logical ones and show the picture too
        // large.
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    static QImage Greyed(const QImage& image) {
        // The values written below are not multiplied by alpha, so the premultiplied image is
        // converted first.
        QImage grey = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < grey.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
            for (int x = 0; x < grey.width(); ++x) {
                // Squeezes the greys into the light half, black to 128 and white to 255; the next
                // line halves the opacity, 255 to 127.
                const int level = 128 + qGray(line[x]) / 2;
                line[x] = qRgba(level, level, level, qAlpha(line[x]) / 2);
            }
        }
        return grey;
    }

    TPictureDrawing drawing_;
    int designSize_;
};

}  // namespace

QIcon PaintedIcon(TPictureDrawing drawing, int designSize) {
    // The icon takes ownership of the engine.
    return QIcon(new PaintedIconEngine(std::move(drawing), designSize));
}

int TImageList::Add(TPictureDrawing drawing) {
    icons_.push_back(PaintedIcon(std::move(drawing), width_));
    return Count() - 1;
}

QIcon TImageList::Icon(int index) const {
    if (index < 0 || index >= Count()) return {};
    return icons_[static_cast<size_t>(index)];
}

}  // namespace kord
