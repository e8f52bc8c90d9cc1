// The table files a tool wrote, read back: as kord-dump prints them, and as the viewer's result
// tables hold them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/table_declarations.h"
#include "tests/data/result_rows.h"
#include "tests/tools/table_dump.h"

namespace kord::testing {

inline std::string DumpOf(const std::filesystem::path& file) {
    TMemoryStream stream;
    stream.LoadFromFile(file.string());
    return DumpOfStream(stream);
}

// A written result table loaded as the viewer declares it.
inline std::vector<ResultRow> LoadedResultRows(const std::filesystem::path& file) {
    TdxMemData table("mdResult");
    DeclareResultFields(table);
    TMemoryStream stream;
    stream.LoadFromFile(file.string());
    table.LoadFromStream(stream);
    return ReadResultRows(table);
}

}  // namespace kord::testing
