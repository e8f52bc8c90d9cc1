// The sheet of an Excel 2007+ workbook as the grid side describes it: every cell of the extent
// with its value, number format and pool style, column by column (cell (c, r) is entry
// c × rows + r), the texts kept apart in UTF-8. A cell starts blank in pool style 0; a new value
// replaces the old one, and the mark of a merged block survives value changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export/core/number_format.h"

namespace kord {

struct XlsxCell {
    enum class Kind : uint8_t { Blank, Number, Boolean, Text };
    Kind kind = Kind::Blank;
    NumberFormat format = NumberFormat::General;
    bool merged = false;
    int32_t style = 0;  // pool index of the cell's style
    double number = 0;  // the number, the boolean (0 or 1), or the index of the text
};

class XlsxCells {
public:
    // A fresh matrix of blank cells; earlier cells and texts are dropped.
    void Allocate(int columnCount, int rowCount);

    XlsxCell& At(int column, int row) { return cells_[Index(column, row)]; }
    const XlsxCell& At(int column, int row) const { return cells_[Index(column, row)]; }

    void PutNumber(XlsxCell& cell, double value, NumberFormat format);
    void PutBoolean(XlsxCell& cell, bool value);
    void PutText(XlsxCell& cell, std::string utf8);

    const std::string& TextOf(const XlsxCell& cell) const {
        return texts_[static_cast<size_t>(cell.number)];
    }

private:
    size_t Index(int column, int row) const {
        return static_cast<size_t>(column) * static_cast<size_t>(rowCount_) +
               static_cast<size_t>(row);
    }
    int rowCount_ = 0;
    std::vector<XlsxCell> cells_;
    // Texts in the order they were put; a replaced text stays here until the matrix is dropped.
    std::vector<std::string> texts_;
};

}  // namespace kord
