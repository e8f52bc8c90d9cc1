// The BIFF8 workbook stream of one worksheet: the workbook globals (fonts, cell formats, palette,
// styles, the sheet's entry, shared strings, the link to itself, the print titles), then the
// worksheet (page set-up, extent, window, column and row records, every cell, merged ranges). Its
// size is predicted exactly before it is written, because the container in front of it must know
// it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "export/xls/biff_stream_writer.h"
#include "export/xls/cell_formats.h"
#include "export/xls/page_setup_records.h"
#include "export/xls/records_list.h"
#include "export/xls/shared_string_table.h"
#include "export/xls/sheet_cells.h"

namespace kord {

struct MergedRange {
    uint16_t firstRow;
    uint16_t lastRow;
    uint16_t firstColumn;
    uint16_t lastColumn;
};

struct WorkbookParts {
    std::u16string_view sheetName;  // at most 255 code units
    const XlsCellFormats& formats;
    const TcxXLSSharedStringTable& strings;
    const TcxXLSRecordsList& columns;
    const TcxXLSRecordsList& rows;
    const TcxXLSCellsData& cells;  // every cell with its cell format index set
    std::span<const MergedRange> mergedRanges;
    int columnCount;
    int rowCount;
    bool showGridLines;
    const XlsPageSetupRecords& pageSetup;
};

int64_t PredictWorkbookStreamSize(const WorkbookParts& parts);
// Writes the stream at the writer's start; the writer's offset ends at the predicted size.
void WriteWorkbookStream(const WorkbookParts& parts, BiffStreamWriter& writer);

}  // namespace kord
