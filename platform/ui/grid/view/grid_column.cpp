/*
 * Keeps a column's own look, size and place, and passes its field, sorting and grouping to the
 * view's data controller under the column's index. Setters of look, size and place end by marking
 * the view's layout stale; the forwarding ones do not do so themselves.
 */
#include "platform/ui/grid/view/grid_column.h"

#include "platform/ui/grid/view/table_view.h"

namespace kord {

// The default editor must exist from the start, because the view hands its address to the data
// controller as soon as the column is made.
TcxGridColumn::TcxGridColumn(TcxGridTableView& view, int index)
    : view_(view), index_(index), properties_(std::make_unique<TcxTextEditProperties>()) {}

void TcxGridColumn::Changed() {
    view_.LayoutChanged();
}

const std::string& TcxGridColumn::FieldName() const {
    return view_.DataController().ItemFieldName(index_);
}

void TcxGridColumn::SetFieldName(std::string fieldName) {
    view_.DataController().SetItemFieldName(index_, std::move(fieldName));
}

TField* TcxGridColumn::Field() const {
    return view_.DataController().ItemField(index_);
}

void TcxGridColumn::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Changed();
}

void TcxGridColumn::AssignProperties(std::unique_ptr<TcxCustomEditProperties> properties) {
    properties_ = std::move(properties);
    // The column owns the editor and the controller is given only its address, so it has to be
    // told of each replacement.
    view_.DataController().SetItemProperties(index_, properties_.get());
}

void TcxGridColumn::SetWidth(int width) {
    width_ = std::max(width, 0);
    Changed();
}

void TcxGridColumn::SetMinWidth(int width) {
    minWidth_ = std::max(width, 0);
    Changed();
}

void TcxGridColumn::SetVisible(bool visible) {
    // Setting the same visibility again neither costs a layout nor calls the handler.
    if (visible_ == visible) return;
    visible_ = visible;
    Changed();
    if (view_.OnColumnVisibilityChanged) view_.OnColumnVisibilityChanged();
}

void TcxGridColumn::SetHeaderAlignmentHorz(TAlignment alignment) {
    headerAlignment_ = alignment;
    Changed();
}

TAlignment TcxGridColumn::FooterAlignmentHorz() const {
    return footerAlignment_ ? *footerAlignment_ : ContentAlignment();
}

void TcxGridColumn::SetFooterAlignmentHorz(TAlignment alignment) {
    footerAlignment_ = alignment;
    Changed();
}

TcxDataSortOrder TcxGridColumn::SortOrder() const {
    return view_.DataController().SortOrder(index_);
}

void TcxGridColumn::SetSortOrder(TcxDataSortOrder order) {
    TcxGridDBDataController& data = view_.DataController();
    data.ChangeSorting(index_, order);
    // Makes the order just set the declared one. A click on a header changes the sorting without
    // this step and so leaves the declared order alone.
    data.StoreSortingAsDeclared();
}

int TcxGridColumn::SortIndex() const {
    return view_.DataController().SortIndex(index_);
}

int TcxGridColumn::GroupIndex() const {
    return view_.DataController().GroupIndex(index_);
}

void TcxGridColumn::SetGroupIndex(int index) {
    view_.DataController().ChangeGroupIndex(index_, index);
}

void TcxGridBandedColumn::SetPosition(int bandIndex, int colIndex, int rowIndex) {
    position_ = {bandIndex, colIndex, rowIndex};
    Changed();
}

}  // namespace kord
