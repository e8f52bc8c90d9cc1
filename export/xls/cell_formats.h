// Fonts and cell formats (XF records) built from pooled cell styles. Equal records are kept once,
// so a sheet of thousands of cells in a few dozen styles carries a few dozen formats. The palette
// hands out the colours the records refer to.
#pragma once

#include <cstdint>

#include "export/core/cell_style.h"
#include "export/core/number_format.h"
#include "export/xls/biff_records.h"
#include "export/xls/palette.h"
#include "export/xls/records_list.h"

namespace kord {

class XlsCellFormats {
public:
    explicit XlsCellFormats(TColor windowColor) : palette_(windowColor) {}

    // The XF index of the cell format for a cell in this style with this number format; `merged`
    // marks the cell of a merged block.
    uint16_t CellFormat(const CellStyle& style, NumberFormat format, bool merged);

    const TcxXLSRecordsList& Fonts() const { return fonts_; }
    const TcxXLSRecordsList& Formats() const { return formats_; }
    const XlsPalette& Palette() const { return palette_; }

private:
    uint16_t FontIndex(const CellStyle& style);

    XlsPalette palette_;
    TcxXLSRecordsList fonts_{biff::kFont};
    TcxXLSRecordsList formats_{biff::kXf};
};

}  // namespace kord
