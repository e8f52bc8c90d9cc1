/*
 * Fills the cells of a sheet, using one numeric field for numbers, booleans and the positions of
 * texts. Allocate comes first, since it sets the row count that cell positions are computed from.
 */
#include "export/xlsx/xlsx_cells.h"

namespace kord {

void XlsxCells::Allocate(int columnCount, int rowCount) {
    rowCount_ = rowCount;
    cells_.assign(static_cast<size_t>(columnCount) * static_cast<size_t>(rowCount), XlsxCell{});
    texts_.clear();
}

void XlsxCells::PutNumber(XlsxCell& cell, double value, NumberFormat format) {
    cell.kind = XlsxCell::Kind::Number;
    cell.format = format;
    cell.number = value;
}

void XlsxCells::PutBoolean(XlsxCell& cell, bool value) {
    cell.kind = XlsxCell::Kind::Boolean;
    cell.format = NumberFormat::General;
    cell.number = value ? 1 : 0;
}

void XlsxCells::PutText(XlsxCell& cell, std::string utf8) {
    cell.kind = XlsxCell::Kind::Text;
    cell.format = NumberFormat::General;
    // Taken before the push, so it is the index the new text will get.
    cell.number = static_cast<double>(texts_.size());
    texts_.push_back(std::move(utf8));
}

}  // namespace kord
