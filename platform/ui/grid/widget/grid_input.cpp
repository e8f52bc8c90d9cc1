/*
 * Turns Qt mouse, wheel, key and help events into calls on the active table view, largely by
 * hit-testing the pointer against the view's layout and switching on what was hit. A left press
 * starts a gesture, moves carry it on and the release finishes it: sizing_ marks a column being
 * sized, hot_.pressedColumn a header or grouping button held down, and hot_.drag a column on the
 * move. Drags from outside the grid join the same path through MoveDrag and EndDrag. HotState
 * hands out hot_, so changes to it are followed by a repaint request.
 */
#include "platform/ui/grid/widget/grid_input.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include "platform/core/texts/grid_strings.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/dialogs/custom_filter_dialog.h"
#include "platform/ui/grid/dialogs/filter_builder_dialog.h"
#include "platform/ui/grid/dialogs/filter_popup.h"
#include "platform/ui/grid/view/view_info.h"
#include "platform/ui/grid/widget/grid.h"
#include "platform/ui/grid/widget/grid_column_menu.h"
#include "platform/ui/grid/widget/grid_menus.h"
#include "platform/ui/grid/widget/grid_popup_menu.h"

namespace kord {

namespace {

constexpr int kWheelRows = 3;

QPoint PositionOf(const QMouseEvent& event) {
    return event.position().toPoint();
}

// The menu key, or Shift+F10 for keyboards without one.
bool IsMenuKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Menu ||
           (event.key() == Qt::Key_F10 && (event.modifiers() & Qt::ShiftModifier));
}

// Where a menu asked for from the keyboard belongs: the focused row, or the first column's
// header while no row is focused on screen.
QPoint KeyboardMenuPoint(const TcxGridTableView& view) {
    const TcxGridTableViewInfo& info = view.ViewInfo();
    const int focused = view.FocusedRecord().Index;
    // The point must fall inside the row or header, because ContextMenu hit-tests it to decide
    // which menu to open. A row with Top 40 and height 20 gives y 50. A focused row scrolled out
    // of view matches nothing here, and the header is used.
    for (const TcxGridRowViewInfo& row : info.Rows()) {
        if (row.Record.Index == focused && focused >= 0)
            return QPoint(row.Bounds.Left + TcxGridTableViewInfo::kCellTextMargin,
                          row.Bounds.Top + row.Bounds.Height() / 2);
    }
    if (!info.ColumnHeaders().empty()) {
        const TRect header = info.ColumnHeaders().front().Bounds;
        return QPoint(header.Left + TcxGridTableViewInfo::kHeaderTextMargin,
                      header.Top + header.Height() / 2);
    }
    return QPoint(0, 0);
}

}  // namespace

// Null both when there is no active view and when that view is not a table view, so callers test
// the result before using it.
TcxGridTableView* TcxGridInput::View() const {
    return dynamic_cast<TcxGridTableView*>(grid_.ActiveView());
}

void TcxGridInput::MousePress(QMouseEvent& event) {
    TcxGridTableView* view = View();
    if (view == nullptr) return;
    // Any button takes the focus, so that keys reach the grid after a right click too; the rest is
    // for the left button alone.
    grid_.setFocus(Qt::MouseFocusReason);
    if (event.button() != Qt::LeftButton) return;
    const QPoint at = PositionOf(event);
    const TcxGridHitTest hit = view->ViewInfo().HitTest(at.x(), at.y());
    auto* column = const_cast<TcxGridColumn*>(hit.Column);
    TcxGridDBDataController& data = view->DataController();
    switch (hit.Kind) {
        case TcxGridHitKind::ColumnHeaderEdge:
            // The widths at the press are kept because each move computes the new width from them;
            // working from the current width would pile up rounding, and the edge would drift away
            // from the pointer.
            sizing_ = column;
            sizingStartX_ = at.x();
            sizingStartWidth_ = column->CurrentWidth();
            sizingStartDesignWidth_ = column->Width();
            break;
        case TcxGridHitKind::ColumnHeader:
        case TcxGridHitKind::GroupByBoxItem:
            // Nothing is sorted yet: the press may still become a drag, so MouseRelease decides
            // whether it was a click.
            hot_.pressedColumn = column;
            pressPoint_ = at;
            pressSource_ = hit.Kind == TcxGridHitKind::GroupByBoxItem
                               ? TcxGridDragSource::GroupByBox
                               : TcxGridDragSource::Header;
            grid_.update();
            break;
        case TcxGridHitKind::FilterButton: {
            const QPoint below = grid_.mapToGlobal(QPoint(hit.Bounds.Left, hit.Bounds.Bottom));
            ShowFilterPopup(grid_, *view, *column, below);
            break;
        }
        case TcxGridHitKind::ExpandButton: {
            const TcxGridRecord record = view->Records(hit.RecordIndex);
            if (record.Expanded)
                view->CollapseRecord(hit.RecordIndex);
            else
                view->ExpandRecord(hit.RecordIndex);
            break;
        }
        case TcxGridHitKind::Row:
            view->SetFocusedRecordIndex(hit.RecordIndex);
            break;
        case TcxGridHitKind::FilterBoxClose:
            data.Filter().Clear();
            break;
        case TcxGridHitKind::FilterBoxSwitch:
            data.Filter().SetActive(!data.Filter().Active());
            break;
        case TcxGridHitKind::FilterBoxCustomize:
            ShowFilterBuilder(grid_, *view);
            break;
        default:
            break;
    }
}

// Sizes from the values taken at the press. A column drawn 120 wide with a design width of 80,
// pressed at x 200 and dragged to x 230, gets width 150 and so design width 80 * 150 / 120 = 100.
// A start width of 0 cannot be divided by, and the new width is then used as it is. Both results
// are held at MinWidth or above.
void TcxGridInput::ResizeColumnTo(int x) {
    const int width = std::max(sizing_->MinWidth(), sizingStartWidth_ + x - sizingStartX_);
    // Automatic width keeps the view's width: the design width changes in proportion, and the
    // other columns that may grow give or take the difference.
    const int design =
        sizingStartWidth_ > 0 ? sizingStartDesignWidth_ * width / sizingStartWidth_ : width;
    sizing_->SetWidth(std::max(sizing_->MinWidth(), design));
}

void TcxGridInput::MouseMove(QMouseEvent& event) {
    TcxGridTableView* view = View();
    if (view == nullptr) return;
    const QPoint at = PositionOf(event);
    // Sizing comes first and returns, so the hit test below cannot change the cursor or the hot
    // column while the pointer strays off the edge.
    if (sizing_ != nullptr) {
        ResizeColumnTo(at.x());
        return;
    }
    // A press becomes a drag only after the pointer has moved far enough, which keeps a slightly
    // shaky click a click. With a start distance of 10, moving 6 across and 4 down is enough,
    // because manhattanLength adds the two.
    if (hot_.pressedColumn != nullptr && !hot_.drag.Active() &&
        (at - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
        hot_.drag.Column = hot_.pressedColumn;
        hot_.drag.Source = pressSource_;
    }
    if (hot_.drag.Active()) {
        MoveDrag(at);
        return;
    }
    const TcxGridHitTest hit = view->ViewInfo().HitTest(at.x(), at.y());
    grid_.setCursor(hit.Kind == TcxGridHitKind::ColumnHeaderEdge ? Qt::SplitHCursor
                                                                 : Qt::ArrowCursor);
    // The filter button counts as part of its header, so the header stays hot while the pointer
    // crosses onto it.
    const TcxGridColumn* hotColumn =
        hit.Kind == TcxGridHitKind::ColumnHeader || hit.Kind == TcxGridHitKind::FilterButton
            ? hit.Column
            : nullptr;
    if (hotColumn != hot_.hotColumn) {
        hot_.hotColumn = hotColumn;
        grid_.update();
    }
}

void TcxGridInput::MouseRelease(QMouseEvent& event) {
    TcxGridTableView* view = View();
    if (view == nullptr) return;
    if (sizing_ != nullptr) {
        sizing_ = nullptr;
        return;
    }
    if (hot_.drag.Active()) {
        // The target is worked out again at the release point, which need not be where the last
        // move was reported.
        MoveDrag(PositionOf(event));
        EndDrag(true);
        return;
    }
    // Taken out of hot_ before the click is acted on, so no path below leaves a header marked as
    // pressed.
    TcxGridColumn* pressed = const_cast<TcxGridColumn*>(hot_.pressedColumn);
    hot_.pressedColumn = nullptr;
    if (pressed == nullptr) return;
    grid_.update();
    const QPoint at = PositionOf(event);
    const TcxGridHitTest hit = view->ViewInfo().HitTest(at.x(), at.y());
    if (hit.Column != pressed) return;
    if (event.modifiers() & Qt::ControlModifier) {
        // Ctrl+click drops the column's own sorting. A grouped column keeps its order, and the
        // click does nothing.
        if (pressed->GroupIndex() < 0)
            view->DataController().ChangeSorting(pressed->Index(), TcxDataSortOrder::soNone);
        return;
    }
    view->HeaderClicked(*pressed, (event.modifiers() & Qt::ShiftModifier) != 0);
}

void TcxGridInput::MoveDrag(QPoint at) {
    TcxGridTableView* view = View();
    if (view == nullptr) return;
    TcxGridDragState& drag = hot_.drag;
    drag.X = at.x();
    drag.Y = at.y();
    drag.Target = FindDropTarget(*view, *drag.Column, drag.Source, at.x(), at.y());
    grid_.setCursor(drag.Target.Kind == TcxGridDropKind::None ? Qt::ForbiddenCursor
                                                              : Qt::ArrowCursor);
    grid_.update();
}

bool TcxGridInput::EndDrag(bool drop) {
    // A copy, because the shared state is reset before the drop is applied, while the column and
    // target are still needed. Resetting first also means that repaints caused by the drop no
    // longer see a drag.
    TcxGridDragState drag = hot_.drag;
    hot_.drag = {};
    hot_.pressedColumn = nullptr;
    grid_.setCursor(Qt::ArrowCursor);
    grid_.update();
    TcxGridTableView* view = View();
    // False for a cancelled drag and also when no drag is under way, so DropOutsideDrag may be
    // called without one.
    if (!drop || view == nullptr || !drag.Active()) return false;
    return ApplyDrop(*view, const_cast<TcxGridColumn&>(*drag.Column), drag.Target);
}

void TcxGridInput::DragFromOutside(TcxGridColumn& column, QPoint at) {
    hot_.drag.Column = &column;
    hot_.drag.Source = TcxGridDragSource::FieldChooser;
    MoveDrag(at);
}

bool TcxGridInput::DropOutsideDrag() {
    return EndDrag(true);
}

void TcxGridInput::CancelDrag() {
    EndDrag(false);
}

void TcxGridInput::MouseDoubleClick(QMouseEvent& event) {
    TcxGridTableView* view = View();
    if (view == nullptr || event.button() != Qt::LeftButton) return;
    const QPoint at = PositionOf(event);
    const TcxGridHitTest hit = view->ViewInfo().HitTest(at.x(), at.y());
    if (hit.Kind != TcxGridHitKind::Row) return;
    const TcxGridRecord record = view->Records(hit.RecordIndex);
    if (record.IsGroup()) {
        if (record.Expanded)
            view->CollapseRecord(hit.RecordIndex);
        else
            view->ExpandRecord(hit.RecordIndex);
    }
}

void TcxGridInput::Wheel(QWheelEvent& event) {
    TcxGridTableView* view = View();
    if (view == nullptr) return;
    // Qt reports 120 per notch of a common wheel. One notch up from top record 10 gives 10 - 1 * 3
    // = 7. The horizontal delta is used only when the vertical one makes no whole notch; 120 of it
    // lowers LeftPos by 30.
    const int steps = event.angleDelta().y() / 120;
    if (steps != 0)
        view->SetTopRecordIndex(view->TopRecordIndex() - steps * kWheelRows);
    else if (event.angleDelta().x() != 0)
        view->SetLeftPos(view->LeftPos() - event.angleDelta().x() / 4);
}

bool TcxGridInput::KeyPress(QKeyEvent& event) {
    TcxGridTableView* view = View();
    if (view == nullptr) return false;
    const int count = view->RecordCount();
    const TcxGridRecord focused = view->FocusedRecord();
    const int current = focused.Index;
    // A page is one row less than fits, so a row stays in view as a landmark: 10 full rows move
    // the focus by 9. With one row or none the step is still 1.
    const int page = std::max(1, view->ViewInfo().FullyVisibleRowCount() - 1);
    if (IsMenuKey(event)) {
        // With Ctrl the column menu, else the context menu of the focused row (or the header's).
        if (event.modifiers() & Qt::ControlModifier) {
            ShowColumnMenu(grid_, *view, grid_.mapToGlobal(KeyboardMenuPoint(*view)));
        } else if (grid_.PopupMenu() != nullptr) {
            // The points are left empty because ContextMenu works out its own place for the
            // Keyboard reason.
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint());
            ContextMenu(menu);
        }
        return true;
    }
    const auto focus = [&](int index) {
        // clamp needs a lower bound no greater than the upper, so an empty view is left out. Steps
        // past either end stop there: with 50 records, a page of 9 down from 45 gives 54, clamped
        // to 49.
        if (count > 0) view->SetFocusedRecordIndex(std::clamp(index, 0, count - 1));
    };
    switch (event.key()) {
        case Qt::Key_Up:
            focus(current - 1);
            return true;
        case Qt::Key_Down:
            focus(current + 1);
            return true;
        case Qt::Key_PageUp:
            focus(current - page);
            return true;
        case Qt::Key_PageDown:
            focus(current + page);
            return true;
        case Qt::Key_Home:
            focus(0);
            return true;
        case Qt::Key_End:
            focus(count - 1);
            return true;
        case Qt::Key_Escape:
            if (hot_.drag.Active())
                CancelDrag();
            else
                view->CancelIncSearch();
            return true;
        case Qt::Key_Backspace:
            if (!view->IncSearchBackspace()) QApplication::beep();
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Plus:
        case Qt::Key_Minus:
            // On a group row these keys open and close it. On other rows Left and Right scroll
            // sideways, while plus and minus drop out of the switch and can be typed into the
            // search.
            if (focused.IsGroup()) {
                const bool expand = event.key() == Qt::Key_Right || event.key() == Qt::Key_Plus;
                if (expand)
                    view->ExpandRecord(current);
                else
                    view->CollapseRecord(current);
                return true;
            }
            if (event.key() == Qt::Key_Left || event.key() == Qt::Key_Right) {
                view->SetLeftPos(view->LeftPos() + (event.key() == Qt::Key_Left ? -20 : 20));
                return true;
            }
            break;
        default:
            break;
    }
    const QString typed = event.text();
    // Keys that give no printable text, or that come with Ctrl or Alt, are reported as not the
    // grid's, so a shortcut never ends up in the search text.
    if (typed.isEmpty() || !typed.at(0).isPrint() ||
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    if (!view->OptionsBehavior().IncSearch) return false;
    if (!view->IncSearchAppend(ToAnsi(typed))) QApplication::beep();
    return true;
}

void TcxGridInput::ContextMenu(QContextMenuEvent& event) {
    TcxGridTableView* view = View();
    if (view == nullptr) return;
    const bool keyboard = event.reason() == QContextMenuEvent::Keyboard;
    const QPoint at = keyboard ? KeyboardMenuPoint(*view) : event.pos();
    const QPoint globalAt = keyboard ? grid_.mapToGlobal(at) : event.globalPos();
    const TcxGridHitTest hit = view->ViewInfo().HitTest(at.x(), at.y());
    auto* column = const_cast<TcxGridColumn*>(hit.Column);
    QMenu menu(&grid_);
    switch (hit.Kind) {
        case TcxGridHitKind::ColumnHeader:
        case TcxGridHitKind::FilterButton:
        case TcxGridHitKind::ColumnHeaderEdge:
        case TcxGridHitKind::GroupByBoxItem:
        case TcxGridHitKind::GroupByBox:
        case TcxGridHitKind::BandHeader:
            // FillHeaderMenu accepts a null column and then offers only the items for the view as
            // a whole.
            FillHeaderMenu(menu, *view, column);
            break;
        case TcxGridHitKind::Footer:
            if (column == nullptr) return;
            FillFooterMenu(menu, *view, *column, -1);
            break;
        case TcxGridHitKind::GroupFooter:
            if (column == nullptr) return;
            FillFooterMenu(menu, *view, *column, hit.GroupIndex);
            break;
        case TcxGridHitKind::Row:
            RecordMenu(*view, hit.RecordIndex, keyboard ? std::nullopt : std::optional(globalAt));
            return;
        default:
            return;
    }
    menu.exec(globalAt);
}

void TcxGridInput::RecordMenu(TcxGridTableView& view, int index, std::optional<QPoint> globalAt) {
    TcxGridPopupMenu* owner = grid_.PopupMenu();
    if (owner == nullptr || !owner->OnRecordMenu || index < 0 || index >= view.RecordCount())
        return;
    if (!view.Records(index).IsData()) return;
    // Focused before the handler runs, so that the focused record and the menu's record agree.
    view.SetFocusedRecordIndex(index);
    QMenu menu(&grid_);
    owner->OnRecordMenu(menu, view, view.Records(index));
    // From the keyboard, whose user has no header to click, the row's menu also leads to the
    // columns' menus and filter lists.
    TcxGridColumnMenu columns(grid_, view);
    if (!globalAt) {
        if (!menu.isEmpty()) menu.addSeparator();
        columns.Fill(*menu.addMenu(UiText(scxGridColumnMenuCaption)));
    }
    if (menu.isEmpty()) return;
    if (!globalAt) {
        // The row is looked up after the focus change, which may have scrolled the view; if it is
        // not on screen, the menu opens near the grid's corner.
        const TcxGridRowViewInfo* row = nullptr;
        for (const TcxGridRowViewInfo& shown : view.ViewInfo().Rows())
            if (shown.Record.Index == index) row = &shown;
        globalAt = grid_.mapToGlobal(
            row != nullptr ? QPoint(row->Bounds.Left + 20, row->Bounds.Bottom) : QPoint(20, 20));
    }
    menu.exec(*globalAt);
    // Does nothing after a mouse request, as Fill was not called and no column was chosen.
    columns.OpenChosenFilterList();
}

void TcxGridInput::Leave() {
    // A press or drag is kept, because Qt goes on sending moves to the widget while the button is
    // held.
    if (hot_.hotColumn != nullptr) {
        hot_.hotColumn = nullptr;
        grid_.update();
    }
}

bool TcxGridInput::ToolTip(QHelpEvent& event) {
    TcxGridTableView* view = View();
    if (view == nullptr) return false;
    const TcxGridTableViewInfo& info = view->ViewInfo();
    const QPoint at = event.pos();
    const TcxGridHitTest hit = info.HitTest(at.x(), at.y());
    const TcxGridHitKind kind = hit.Kind;
    if (kind == TcxGridHitKind::ColumnHeader && hit.Column != nullptr &&
        !hit.Column->HeaderHint().empty()) {
        QToolTip::showText(event.globalPos(), ToQString(hit.Column->HeaderHint()), &grid_,
                           ToQRect(hit.Bounds));
        return true;
    }
    if (kind == TcxGridHitKind::FilterBoxClose || kind == TcxGridHitKind::FilterBoxSwitch) {
        QToolTip::showText(event.globalPos(),
                           UiText(kind == TcxGridHitKind::FilterBoxClose ? scxFilterBoxClearHint
                                                                         : scxFilterBoxEnableHint),
                           &grid_);
        return true;
    }
    // Header and filter box hints are dealt with above this test, so the option does not turn them
    // off.
    if (!view->OptionsBehavior().CellHints) return false;
    for (const TcxGridRowViewInfo& row : info.Rows()) {
        if (!row.Bounds.Contains(at.x(), at.y())) continue;
        if (row.Record.IsGroup() && row.TextCut) {
            QToolTip::showText(event.globalPos(), ToQString(row.Text), &grid_);
            return true;
        }
        for (const TcxGridCellViewInfo& cell : row.Cells) {
            // Hints are for text that did not fit; text shown in full gets none.
            if (cell.Bounds.Contains(at.x(), at.y()) && cell.TextCut) {
                QToolTip::showText(event.globalPos(), ToQString(cell.Text), &grid_,
                                   ToQRect(cell.Bounds));
                return true;
            }
        }
    }
    // Nothing here has a hint, so one still showing from another cell is taken down.
    QToolTip::hideText();
    event.ignore();
    return true;
}

}  // namespace kord
