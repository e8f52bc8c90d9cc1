// A memory table as CSV: a header of RecId and the field names in field order, then one line per
// record in table order. Texts become UTF-8, numbers plain decimal text, decimals keep exactly
// their stored places, dates and times ISO notation, blobs hexadecimal; a null value is an empty
// field and an empty text "". Fields are quoted as RFC 4180 requires, lines end in CR LF.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "memtable/mem_data.h"

namespace kord {

// The text of the current record's value of a field, unquoted; nothing for null.
std::optional<std::string> CsvValueText(const TField& field);
// Quotes a value when it holds a comma, a double quote, CR or LF (an empty text is always quoted).
std::string CsvQuote(const std::string& text);

void DumpTableAsCsv(TdxCustomMemData& table, std::ostream& out);

}  // namespace kord
