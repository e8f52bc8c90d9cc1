// The cell matrix of a sheet: every cell of the extent kept as the BIFF record it will be written
// as, column by column (cell (c, r) is entry c × rows + r). A cell starts blank in pool style 0; a
// new value replaces the old one, and the mark of a merged block survives value changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export/xls/biff_records.h"
#include "export/xls/biff_stream_writer.h"
#include "export/xls/cell_formats.h"

namespace kord {

struct SheetCell {
    uint16_t kind = biff::kBlank;  // record id or internal number kind, plus the merged mark
    uint16_t bodyLength = biff::kCellHeaderSize;
    uint16_t xf = 0;    // cell format index: merged cells get it when merged, others at Finish
    int32_t style = 0;  // pool index of the cell's style
    // The value bytes as written (number, boolean and error flag, shared string index); for a
    // label, the offset of its body among the sheet's label bytes.
    uint8_t value[8] = {};

    bool Merged() const { return (kind & biff::kMergedMark) != 0; }
    uint16_t RecordId() const;
    NumberFormat Format() const;
};

// The kind of a number cell written with this number format.
uint16_t NumberCellKindOf(NumberFormat format);

class TcxXLSCellsData {
public:
    // A fresh matrix of blank cells; earlier cells and texts are dropped.
    void Allocate(int columnCount, int rowCount);

    SheetCell& At(int column, int row) { return cells_[Index(column, row)]; }
    const SheetCell& At(int column, int row) const { return cells_[Index(column, row)]; }
    std::vector<SheetCell>& Cells() { return cells_; }
    // The characters of a label cell.
    std::u16string LabelText(const SheetCell& cell) const;

    void PutNumber(SheetCell& cell, uint16_t kind, double value);
    void PutBoolean(SheetCell& cell, bool value);
    void PutAnsiLabel(SheetCell& cell, std::string_view text);     // 8-bit, at most 255 bytes
    void PutWideLabel(SheetCell& cell, std::u16string_view text);  // at most 255 code units
    void PutSharedString(SheetCell& cell, uint32_t stringIndex);

    // Bytes that WriteAll writes: a 4-byte record header per cell plus the bodies.
    int64_t TotalSize() const;
    // Every cell in matrix order, blanks included, with the merged mark taken off its id.
    void WriteAll(BiffStreamWriter& writer) const;

private:
    size_t Index(int column, int row) const {
        return static_cast<size_t>(column) * static_cast<size_t>(rowCount_) +
               static_cast<size_t>(row);
    }
    static void SetKind(SheetCell& cell, uint16_t kind, uint16_t bodyLength);
    // Makes the cell a label and answers where its characterBytes of characters go.
    uint8_t* PutLabel(SheetCell& cell, size_t characterCount, uint8_t flags, size_t characterBytes);

    int rowCount_ = 0;
    std::vector<SheetCell> cells_;
    // Label bodies after the cell header (character count, flags, characters), end to end; a
    // label that is replaced leaves its bytes unused here until the matrix is dropped.
    std::vector<uint8_t> labels_;
};

}  // namespace kord
