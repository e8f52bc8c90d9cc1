/*
 * Draws a table view in one pass from a layout worked out beforehand: rectangles, texts and
 * resolved parameters come from the view info, the view adds options and colours, and the hot
 * state adds the pressed header, the filter button under the pointer and the drag. PaintGridView
 * builds a short-lived Painter and calls its Paint, which works from the background up to the drag
 * image, so that later parts cover earlier ones. The parts share one QPainter, so changes made
 * here to its clip, pen or opacity are bracketed by save and restore.
 */
#include "platform/ui/grid/widget/grid_painter.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/core/texts/grid_strings.h"
#include "platform/ui/common/cell_text.h"
#include "platform/ui/common/contrast.h"
#include "platform/ui/common/paint_helpers.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/view/view_info.h"
#include "platform/ui/grid/widget/grid.h"
#include "platform/ui/grid/widget/header_parts.h"

namespace kord {
namespace {

using Info = TcxGridTableViewInfo;

// A colour that converts to an invalid QColor counts as not set, and the caller's fallback takes
// its place; Ink does the same for the text colour.
QColor Fill(const TcxViewParams& params, TColor fallback) {
    const QColor color = ToQColor(params.Color);
    return color.isValid() ? color : ToQColor(fallback);
}

QColor Ink(const TcxViewParams& params, TColor fallback) {
    const QColor color = ToQColor(params.TextColor);
    return color.isValid() ? color : ToQColor(fallback);
}

// Takes `dx` off both sides and `dy` off top and bottom, so a width of 100 with `dx` 4 leaves 92.
QRect Inset(const TRect& bounds, int dx, int dy) {
    return ToQRect(bounds).adjusted(dx, dy, -dx, -dy);
}

// Keeps what a band that scrolls paints out of the fixed bands' room, for its lifetime.
class ScrollingClip {
public:
    // For a fixed band the pointer stays null, and constructor and destructor do nothing.
    // Otherwise the save made here is paired with the destructor's restore, so the object must go
    // out of scope before an outer block restores the painter.
    ScrollingClip(QPainter& painter, const Info& info, TcxGridBandFixedKind kind)
        : painter_(kind == TcxGridBandFixedKind::fkNone ? &painter : nullptr) {
        if (painter_ == nullptr) return;
        painter_->save();
        // Intersecting keeps a clip that is already set: inside PaintRows a cell stays within the
        // data area as well, where a replacing clip would drop that limit.
        painter_->setClipRect(ToQRect(info.ScrollingBounds()), Qt::IntersectClip);
    }
    ~ScrollingClip() {
        if (painter_ != nullptr) painter_->restore();
    }
    // A copy would restore the painter a second time for a single save.
    ScrollingClip(const ScrollingClip&) = delete;
    ScrollingClip& operator=(const ScrollingClip&) = delete;

private:
    QPainter* painter_;
};

class Painter {
public:
    Painter(QPainter& painter, const TcxGridTableView& view, const Info& info,
            const TcxLookAndFeel& lookAndFeel, const TcxGridHotState& hot)
        : p_(painter), view_(view), info_(info), look_(lookAndFeel), hot_(hot) {}

    void Paint() {
        const TcxViewParams background = view_.BackgroundParams();
        p_.fillRect(ToQRect(info_.ClientBounds()), Fill(background, clWindow));
        PaintGroupByBox();
        PaintBands();
        PaintColumnHeaders();
        PaintRows();
        PaintEmptyText(background);
        PaintFooter(info_.Footer(), info_.FooterVisible());
        PaintFilterBox();
        PaintDrag();
    }

private:
    // A text in a cell, in a font from the layout's cache of screen fonts.
    void Text(const QRect& bounds, const QString& text, const TFont& font, const QColor& color,
              const CellTextOptions& options) {
        DrawCellText(p_, bounds, text, info_.ScreenFontOf(font), info_.Metrics(font), color,
                     options);
    }

    void PaintGroupByBox() {
        const TRect box = info_.GroupByBoxBounds();
        if (box.IsEmpty()) return;
        p_.fillRect(ToQRect(box), ToQColor(clBtnShadow));
        // The first column's header font serves both the hint and the item captions; a view
        // without columns gets default parameters, as there is no column 0 to ask.
        const TcxViewParams header =
            view_.ColumnCount() > 0 ? view_.HeaderParams(view_.Columns(0)) : TcxViewParams{};
        if (info_.GroupByBoxItems().empty()) {
            Text(Inset(box, Info::kHeaderTextMargin * 3, 0), UiText(scxGridGroupByBoxCaption),
                 header.Font, ReadableInk(ToQColor(clBtnFace), ToQColor(clBtnShadow)),
                 {TAlignment::taLeftJustify});
            return;
        }
        for (const auto& [column, bounds] : info_.GroupByBoxItems()) {
            const QRect cell = ToQRect(bounds);
            DrawHeaderFace(p_, cell, Fill(view_.HeaderParams(*column), clBtnFace), look_, false);
            DrawFrame(p_, cell, ToQColor(clBtnShadow), true, true, false, false);
            // The caption gives up a sort mark's width on the right. The mark takes that room and
            // ends one pixel short of the cell's last pixel column.
            QRect text = cell.adjusted(Info::kHeaderTextMargin, 0,
                                       -Info::kHeaderTextMargin - Info::kSortMarkWidth, 0);
            Text(text, ToQString(column->Caption()), header.Font,
                 Ink(view_.HeaderParams(*column), clBtnText), {TAlignment::taLeftJustify});
            const QRect mark(cell.right() - Info::kSortMarkWidth, cell.top(), Info::kSortMarkWidth,
                             cell.height());
            // Anything but descending, soNone included, gives the ascending mark here;
            // PaintColumnHeaders differs and draws no mark for soNone.
            DrawSortMark(p_, mark, column->SortOrder() != TcxDataSortOrder::soDescending,
                         ToQColor(clBtnShadow));
        }
    }

    void PaintBands() {
        if (!info_.BandHeadersVisible()) return;
        for (const TcxGridBandViewInfo& band : info_.Bands()) {
            const QRect cell = ToQRect(band.Header.Bounds);
            if (cell.isEmpty()) continue;
            // Declared inside the loop so that the clip ends with this band and does not carry
            // over to the next one, which may be fixed.
            const ScrollingClip clip(p_, info_, band.FixedKind);
            DrawHeaderFace(p_, cell, Fill(band.Header.Params, clBtnFace), look_, false);
            CellTextOptions options{band.Header.AlignmentHorz};
            options.wrap = view_.OptionsView().HeaderAutoHeight;
            Text(Inset(band.Header.Bounds, Info::kHeaderTextMargin, 1), ToQString(band.Header.Text),
                 band.Header.Params.Font, Ink(band.Header.Params, clBtnText), options);
        }
    }

    void PaintColumnHeaders() {
        if (!info_.HeaderVisible()) return;
        for (const TcxGridColumnHeaderViewInfo& header : info_.ColumnHeaders()) {
            const QRect cell = ToQRect(header.Bounds);
            const TcxGridColumn& column = *header.Column;
            const ScrollingClip clip(p_, info_, header.FixedKind);
            DrawHeaderFace(p_, cell, Fill(header.Params, clBtnFace), look_,
                           hot_.pressedColumn == &column);
            const bool sorted = column.SortOrder() != TcxDataSortOrder::soNone;
            // A column with filter items keeps its button when the pointer is elsewhere, so the
            // filtering stays visible; with the Filtering option off, neither case shows a button.
            const bool filtered = view_.DataController().Filter().HasItemsOf(column.Index());
            const bool filterButton =
                column.Options().Filtering && (hot_.hotColumn == &column || filtered);
            // The button and the mark are placed from the whole cell, the caption from the
            // column's own part. The two flags must agree with the tests below, since a part that
            // is not asked for stays an empty rectangle.
            const TcxGridHeaderParts parts =
                HeaderParts(cell, ToQRect(header.OwnBounds()), sorted, filterButton);
            CellTextOptions options{header.AlignmentHorz};
            options.wrap = view_.OptionsView().HeaderAutoHeight;
            Text(parts.Text, ToQString(header.Text), header.Params.Font,
                 Ink(header.Params, clBtnText), options);
            if (sorted) {
                DrawSortMark(p_, parts.SortMark,
                             column.SortOrder() == TcxDataSortOrder::soAscending,
                             ToQColor(clBtnShadow).darker(150));
            }
            if (filterButton) {
                const QRect& button = parts.FilterButton;
                p_.fillRect(button, filtered ? ToQColor(clHighlight).lighter(170)
                                             : Fill(header.Params, clBtnFace).lighter(108));
                DrawFrame(p_, button, ToQColor(clBtnShadow), true, false, false, false);
                DrawDropDownArrow(p_, button,
                                  filtered ? ToQColor(clHighlight) : ToQColor(clBtnText));
            }
        }
    }

    void PaintGridLines(const QRect& cell) {
        const TcxGridLines lines = view_.OptionsView().GridLines;
        const QColor color = ToQColor(view_.EffectiveGridLineColor());
        const bool vertical = lines == TcxGridLines::glBoth || lines == TcxGridLines::glVertical;
        const bool horizontal =
            lines == TcxGridLines::glBoth || lines == TcxGridLines::glHorizontal;
        // Just the right and bottom edges are drawn, so neighbouring cells share one line instead
        // of doubling it. With glVertical, for example, `vertical` is true and `horizontal` false,
        // and the cell gets its right edge alone.
        DrawFrame(p_, cell, color, false, false, vertical, horizontal);
    }

    // The strips left of a row, one per group level above it, in the group rows' colour.
    void PaintIndent(const TcxGridRowViewInfo& row, int levels) {
        // Strips are counted from x 0: with an indent of 20 and two levels they start at 0 and 20.
        // Of `row`, just the record and the vertical bounds are read, which lets PaintRows pass a
        // row that holds little else.
        const int indent = info_.LevelIndent();
        for (int level = 0; level < levels; ++level) {
            const QRect strip(level * indent, row.Bounds.Top, indent, row.Bounds.Height());
            p_.fillRect(strip, Fill(view_.GroupParams(row.Record, level), clBtnFace));
            DrawFrame(p_, strip, ToQColor(view_.EffectiveGridLineColor()), false, false, true,
                      false);
        }
    }

    void PaintGroupRow(const TcxGridRowViewInfo& row) {
        // Levels count from 0, so a group row at level 1 gets one strip, for the group above it,
        // and none for itself.
        PaintIndent(row, row.Record.Level);
        const QRect bounds = ToQRect(row.Bounds);
        p_.fillRect(bounds, Fill(row.Params, clBtnFace));
        DrawExpandButton(p_, ToQRect(row.ExpandButtonBounds), row.Record.Expanded, look_,
                         view_.Control());
        Text(Inset(row.TextBounds, Info::kCellTextMargin, 0), ToQString(row.Text), row.Params.Font,
             Ink(row.Params, clBtnText), {TAlignment::taLeftJustify});
        for (const TcxGridSummaryCellViewInfo& piece : row.SummaryPieces) {
            // The pieces have no fill of their own and lie on the row's colour, so on a focused
            // row they take the row's ink to go with that background.
            Text(Inset(piece.Bounds, Info::kCellTextMargin, 0), ToQString(piece.Text),
                 piece.Params.Font, Ink(row.Record.Focused ? row.Params : piece.Params, clBtnText),
                 {piece.AlignmentHorz});
        }
        // Drawn whatever the GridLines option says, unlike the lines of data cells.
        DrawFrame(p_, bounds, ToQColor(view_.EffectiveGridLineColor()), false, false, false, true);
    }

    void PaintDataRow(const TcxGridRowViewInfo& row) {
        PaintIndent(row, row.Record.Level);
        // The record is compared once per row; the cell loop adds the column test, so the search
        // highlight needs both to agree.
        const bool searched = row.Record.Index == view_.IncSearchRecordIndex();
        const TcxGridColumn* searchColumn = view_.OptionsBehavior().IncSearchItem;
        for (const TcxGridCellViewInfo& cell : row.Cells) {
            const QRect bounds = ToQRect(cell.Bounds);
            const ScrollingClip clip(p_, info_, cell.FixedKind);
            p_.fillRect(bounds, Fill(cell.Params, clWindow));
            // The layout knows how many lines each text takes: one-line texts skip the wrapping.
            CellTextOptions text{cell.AlignmentHorz};
            text.wrap = cell.LineCount > 1;
            text.maxLines = cell.LineCount;
            // A single line that the layout had to cut is not marked as fitting, hence the second
            // condition.
            text.knownToFit = cell.LineCount == 1 && !cell.TextCut;
            // The extra pixel at the right and at the bottom keeps the text off the grid lines: a
            // cell 20 pixels high leaves 17, one taken above and two below.
            const QRect textBounds =
                bounds.adjusted(Info::kCellTextMargin, 1, -Info::kCellTextMargin - 1, -2);
            const QString shown = ToQString(cell.Text);
            Text(textBounds, shown, cell.Params.Font, Ink(cell.Params, clWindowText), text);
            // The matched prefix goes over the text just drawn, with the same rectangle and
            // options so that the letters line up. When the match has the cell's own background,
            // an invalid colour is passed instead of a fill colour.
            if (searched && cell.Column == searchColumn) {
                const TcxViewParams match = view_.IncSearchParams(cell.Params);
                DrawMatchedPrefix(
                    p_, textBounds, shown, static_cast<int>(view_.IncSearchText().size()),
                    info_.ScreenFontOf(match.Font), Ink(match, clHighlightText),
                    match.Color == cell.Params.Color ? QColor() : ToQColor(match.Color), text);
            }
            // Comes after the fill, which would otherwise cover the lines.
            PaintGridLines(bounds);
        }
    }

    void PaintSummaryCells(const std::vector<TcxGridSummaryCellViewInfo>& cells) {
        for (const TcxGridSummaryCellViewInfo& cell : cells) {
            const QRect bounds = ToQRect(cell.Bounds).adjusted(1, 0, -1, 0);
            // With one pixel taken off either side, a layout width of 4 becomes 2 and is skipped,
            // while 5 becomes 3 and is drawn.
            if (bounds.width() <= 2) continue;
            p_.fillRect(bounds, Fill(cell.Params, clBtnFace));
            // The border colour on the left and top, with white on the right and bottom, makes the
            // cell look sunken.
            DrawFrame(p_, bounds, ToQColor(view_.FooterCellBorderColor()), true, true, false,
                      false);
            DrawFrame(p_, bounds, Qt::white, false, false, true, true);
            Text(bounds.adjusted(Info::kCellTextMargin, 0, -Info::kCellTextMargin, 0),
                 ToQString(cell.Text), cell.Params.Font, Ink(cell.Params, clBtnText),
                 {cell.AlignmentHorz});
        }
    }

    // Serves the view's footer and the group footers alike; `visible` matters for the former,
    // since PaintRows passes true.
    void PaintFooter(const TcxGridFooterViewInfo& footer, bool visible) {
        if (!visible || footer.Bounds.IsEmpty()) return;
        const QRect bounds = ToQRect(footer.Bounds);
        p_.fillRect(bounds, Fill(footer.Params, clBtnFace));
        DrawFrame(p_, bounds, ToQColor(clBtnShadow), false, true, false, true);
        PaintSummaryCells(footer.Cells);
    }

    void PaintRows() {
        const QRect data = ToQRect(info_.DataBounds());
        // A row that reaches past the data area is cut by this clip. Without the restore after the
        // loop, the footer, filter box and drag image painted later would be cut to the same area.
        p_.save();
        p_.setClipRect(data);
        for (const TcxGridRowViewInfo& row : info_.Rows()) {
            if (row.Record.IsGroup())
                PaintGroupRow(row);
            else
                PaintDataRow(row);
            for (const TcxGridFooterViewInfo& footer : row.GroupFooters) {
                // PaintIndent takes a row, so a temporary one joins this row's record, which gives
                // the colours, to the footer's bounds. A footer of level 0 gets one strip and one
                // of level 1 gets two, because a footer is indented below its own group.
                TcxGridRowViewInfo strip;
                strip.Record = row.Record;
                strip.Bounds = footer.Bounds;
                PaintIndent(strip, footer.Level + 1);
                PaintFooter(footer, true);
            }
        }
        p_.restore();
    }

    void PaintEmptyText(const TcxViewParams& background) {
        // The layout decides whether the message is due by giving it room; the rows are not
        // counted here.
        if (info_.EmptyTextBounds().IsEmpty()) return;
        Text(ToQRect(info_.EmptyTextBounds()), ToQString(info_.EmptyText()), background.Font,
             ReadableInk(Ink(background, clGrayText), Fill(background, clWindow)),
             {TAlignment::taCenter});
    }

    void PaintFilterBox() {
        const TcxGridFilterBoxViewInfo& box = info_.FilterBox();
        if (box.Bounds.IsEmpty()) return;
        const QRect bounds = ToQRect(box.Bounds);
        const QColor face = ToQColor(clBtnFace);
        p_.fillRect(bounds, face);
        DrawFrame(p_, bounds, ToQColor(clBtnShadow), false, true, false, false);
        const QColor ink = ToQColor(clBtnText);
        const QRect close = ToQRect(box.CloseButton);
        DrawFrame(p_, close, ToQColor(clBtnShadow), true, true, true, true);
        // The thicker pen and the antialiasing must not reach the toggle's frame, which is drawn
        // next with the same painter.
        p_.save();
        p_.setPen(QPen(ink, 1.5));
        p_.setRenderHint(QPainter::Antialiasing, true);
        const QRect cross = close.adjusted(3, 3, -3, -3);
        p_.drawLine(cross.topLeft(), cross.bottomRight());
        p_.drawLine(cross.topRight(), cross.bottomLeft());
        p_.restore();
        const QRect toggle = ToQRect(box.Switch);
        p_.fillRect(toggle, Qt::white);
        DrawFrame(p_, toggle, ToQColor(clBtnShadow), true, true, true, true);
        const bool active = view_.DataController().Filter().Active();
        if (active) {
            p_.save();
            p_.setPen(QPen(ink, 1.5));
            p_.setRenderHint(QPainter::Antialiasing, true);
            const QRect mark = toggle.adjusted(3, 3, -3, -3);
            // The tick runs from the middle left, down to the bottom, then up to the top right. A
            // toggle of 13 by 13 at the origin gives a mark from 3 to 9 and the points (3,6),
            // (5,9) and (9,3).
            p_.drawPolyline(QPolygon() << QPoint(mark.left(), mark.center().y())
                                       << QPoint(mark.center().x() - 1, mark.bottom())
                                       << QPoint(mark.right(), mark.top()));
            p_.restore();
        }
        // The underline goes into a copy, so that the filter's text below keeps the plain font.
        TFont link = box.Font;
        link.Style.Include(TFontStyle::fsUnderline);
        Text(ToQRect(box.CustomizeButton), UiText(scxGridFilterCustomizeButton), link,
             ReadableInk(ToQColor(clHighlight), face), {TAlignment::taCenter});
        // An inactive filter still shows its text, greyed to go with the unticked toggle.
        Text(ToQRect(box.TextBounds), ToQString(box.Text), box.Font,
             ReadableInk(active ? ink : ToQColor(clGrayText), face), {TAlignment::taLeftJustify});
    }

    // A column on the move: the mark where it would drop, and its header at the pointer, crossed
    // out when the release takes it out of the grouping.
    void PaintDrag() {
        const TcxGridDragState& drag = hot_.drag;
        if (!drag.Active()) return;
        const TcxGridColumn& column = *drag.Column;
        // The drop mark does not depend on where the pointer is, so it is drawn before the test
        // that may leave out the header image.
        if (!drag.Target.Marker.IsEmpty()) {
            const QRect marker = ToQRect(drag.Target.Marker);
            p_.fillRect(marker, ToQColor(clHighlight));
            const int cx = marker.center().x();
            p_.save();
            p_.setRenderHint(QPainter::Antialiasing, true);
            p_.setPen(Qt::NoPen);
            p_.setBrush(ToQColor(clHighlight));
            // Two arrowheads point at the mark's ends. With `cx` 100 and a mark from 50 to 69, the
            // upper one has its tip at (100,50) and its base at y 44, the lower its tip at
            // (100,70) and its base at y 76; QRect's bottom is the last pixel inside, hence the
            // added 1.
            p_.drawPolygon(QPolygon()
                           << QPoint(cx - 5, marker.top() - 6) << QPoint(cx + 5, marker.top() - 6)
                           << QPoint(cx, marker.top()));
            p_.drawPolygon(QPolygon() << QPoint(cx - 5, marker.bottom() + 7)
                                      << QPoint(cx + 5, marker.bottom() + 7)
                                      << QPoint(cx, marker.bottom() + 1));
            p_.restore();
        }
        if (!info_.ClientBounds().Contains(drag.X, drag.Y)) return;
        const TcxViewParams header = view_.HeaderParams(column);
        const QFontMetrics& metrics = info_.Metrics(header.Font);
        const QString caption = ToQString(column.Caption());
        // Four margins are added but the text below is inset by two, so the centred caption keeps
        // two margins of slack.
        const int width = metrics.horizontalAdvance(caption) + 4 * Info::kHeaderTextMargin;
        const int height = metrics.height() + 2 * Info::kHeaderTextMargin;
        const QRect ghost(drag.X - width / 2, drag.Y - height / 2, width, height);
        p_.save();
        // Applies to the face, frame, caption and cross alike, until the restore.
        p_.setOpacity(0.85);
        DrawHeaderFace(p_, ghost, Fill(header, clBtnFace), look_, false);
        DrawFrame(p_, ghost, ToQColor(clBtnShadow), true, true, true, true);
        Text(ghost.adjusted(Info::kHeaderTextMargin, 0, -Info::kHeaderTextMargin, 0), caption,
             header.Font, Ink(header, clBtnText), {TAlignment::taCenter});
        // A release with no valid target is crossed out too, in the shadow colour, while leaving
        // the grouping is crossed in red; other targets leave the image plain.
        if (drag.Target.Kind == TcxGridDropKind::Ungroup ||
            drag.Target.Kind == TcxGridDropKind::None) {
            p_.setPen(QPen(
                drag.Target.Kind == TcxGridDropKind::None ? ToQColor(clBtnShadow) : QColor(Qt::red),
                2));
            p_.drawLine(ghost.topLeft(), ghost.bottomRight());
            p_.drawLine(ghost.topRight(), ghost.bottomLeft());
        }
        p_.restore();
    }

    // Held by reference, so what is passed in must outlive the Painter.
    QPainter& p_;
    const TcxGridTableView& view_;
    const Info& info_;
    const TcxLookAndFeel& look_;
    const TcxGridHotState& hot_;
};

}  // namespace

void PaintGridView(QPainter& painter, const TcxGridTableView& view, const Info& info,
                   const TcxLookAndFeel& lookAndFeel, const TcxGridHotState& hot) {
    // The temporary lives until the end of this statement, so its references cannot outlast the
    // arguments.
    Painter(painter, view, info, lookAndFeel, hot).Paint();
}

}  // namespace kord
