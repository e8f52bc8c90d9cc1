// A memory-table stream as kord-dump prints it: the table declared from the stream's own field
// definitions (a repeated name shown under a name of its own), loaded, and written as CSV.
#pragma once

#include <sstream>
#include <string>

#include "memtable/mem_data.h"
#include "tools/kord-dump/csv_dump.h"
#include "tools/kord-dump/table_from_definitions.h"

namespace kord::testing {

inline std::string DumpOfStream(TMemoryStream& stream) {
    TdxMemData table("mdDump");
    AddFieldsOfStream(table, stream, stream.Size());
    TMemoryStream distinct = WithDistinctFieldNames(stream);
    table.LoadFromStream(distinct);
    std::ostringstream out;
    DumpTableAsCsv(table, out);
    return out.str();
}

}  // namespace kord::testing
