// Rectangles of the layout, in pixels relative to the grid or tree: left and top inclusive, right
// and bottom exclusive, so a rectangle's width is right minus left and touching rectangles share
// an edge value. This is the form the export reads edges in.
#pragma once

namespace kord {

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(int x, int y) const {
        return x >= Left && x < Right && y >= Top && y < Bottom;
    }
    constexpr TRect Moved(int dx, int dy) const {
        return {Left + dx, Top + dy, Right + dx, Bottom + dy};
    }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect RectOfSize(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}

}  // namespace kord
