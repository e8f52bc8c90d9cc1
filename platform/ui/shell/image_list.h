// A list of pictures of one design size (16 × 16 for the toolbar), addressed by index. Each
// picture is a drawing routine in design pixels, so that it is drawn afresh, sharp, at whatever
// size and device pixel ratio the screen asks for.
#pragma once

#include <QIcon>
#include <functional>
#include <vector>

class QPainter;

namespace kord {

// Draws a picture into the square 0,0 … size,size of design pixels.
using TPictureDrawing = std::function<void(QPainter& painter)>;

// An icon drawn by `drawing` in a design square of `designSize` pixels, scaled to any size.
QIcon PaintedIcon(TPictureDrawing drawing, int designSize);

class TImageList {
public:
    TImageList(int width, int height) : width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(icons_.size()); }
    // Appends a picture drawn in the list's design size; returns its index.
    int Add(TPictureDrawing drawing);
    // The picture at `index`; a null icon for an index outside the list (-1: no picture).
    QIcon Icon(int index) const;

private:
    int width_;
    int height_;
    std::vector<QIcon> icons_;
};

}  // namespace kord
