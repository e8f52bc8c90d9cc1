// The export's messages and names: keys of the program's text-override table with their English
// texts, replaced at start like every other interface text. Messages are raised in UTF-8, as all
// exception messages are (ResourceText).
#pragma once

#include "platform/core/resource_strings.h"

namespace kord {

inline constexpr TcxResourceString scxUnsupportedExport{"Unsupported export type: %1"};
inline constexpr TcxResourceString scxStyleManagerKill{
    "The Style Manager is currently being used elsewhere and can not be released at this stage"};
inline constexpr TcxResourceString scxExportToExcel{"Export to MS Excel (*.xls)"};
inline constexpr TcxResourceString scxInvalidCellDimension{"Invalid cell dimension"};
inline constexpr TcxResourceString scxWorkbookWrite{"Error write XLS file"};
inline constexpr TcxResourceString scxNotExistGridView{"Grid view does not exist"};
inline constexpr TcxResourceString scxCantCreateExportOutputFile{
    "Can't create the export output file"};
inline constexpr TcxResourceString scxExportToExcel2007{"Export to MS Excel 2007-365 (*.xlsx)"};
inline constexpr TcxResourceString scxXlsxWrite{"Error write XLSX file"};
// The right part of an exported sheet's printed footer; &P is the page's number, &N the number
// of pages.
inline constexpr TcxResourceString scxPrintedPageOf{"Page &P of &N"};

}  // namespace kord
