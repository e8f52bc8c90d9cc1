// The list of hits under the search field: a header with the count, then one row of two lines
// per hit — the name with the typed text marked, and below it what the hit is and where it lies.
// It floats over the window (a child of it, so that it never takes the keyboard from the field);
// the field moves its current row and hands it the result of each keystroke.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "app/search/search_index.h"

class QScrollBar;

namespace kord {

class TSearchHitList : public QWidget {
public:
    explicit TSearchHitList(QWidget* window);

    // The hits to show, with the line under each name.
    void SetResult(TSearchResult result, std::vector<QString> details);
    const TSearchResult& Result() const { return result_; }
    int Count() const { return static_cast<int>(result_.hits.size()); }
    int Current() const { return current_; }
    void SetCurrent(int row);
    const TSearchHit* CurrentHit() const;
    // The name of a hit as shown, and the part of it that is marked.
    QString NameOf(int row) const;
    QString MarkedTextOf(int row) const;
    // Where the marked part of a row's name is drawn (empty when the row leaves it no room).
    QRect MarkedTextRect(int row) const;
    // The row at a point of the list, or -1.
    int RowAt(QPoint at) const;
    QRect RowRect(int row) const;
    // Places the list under `anchor` (its right edges lined up), as tall as its rows need.
    void PlaceUnder(const QWidget& anchor);

    // A click on a row, and a right click (at a global point) or the menu key on the current row.
    std::function<void(int row)> OnActivate;
    std::function<void(int row, QPoint globalAt)> OnMenu;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A piece of a hit's name as drawn: before the marked part, the marked part, after it.
    struct NamePiece {
        QString text;  // elided to the room left in the row
        QRect bounds;
        bool marked;
    };
    std::array<NamePiece, 3> NamePieces(int row) const;
    QFont MarkFont() const;

    int RowHeight() const;
    int HeaderHeight() const;
    int VisibleRows() const;
    void KeepCurrentVisible();
    QString HeaderText() const;

    TSearchResult result_;
    std::vector<QString> details_;
    int current_ = -1;
    QScrollBar* scrollBar_;  // a child
};

}  // namespace kord
