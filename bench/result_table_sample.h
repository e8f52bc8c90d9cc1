// A per-school result stream of the program's shape for benchmarks: ID, ParentID, a school name of
// about 90 Cyrillic characters, the school type, ten four-place percentages and the candidates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/table_declarations.h"
#include "memtable/mem_data.h"
#include "memtable/table_stream_writer.h"
#include "platform/core/code_page.h"

namespace kord::bench {

// The stream definitions of the program's result tables, as a declared table writes them.
inline std::vector<TdxStreamFieldDef> ResultDefs() {
    TdxMemData table;
    DeclareResultFields(table);
    return StreamFieldDefsOf(table);
}

// `rows` records spread over 27 regions of 28 districts each.
inline std::vector<uint8_t> ResultStream(int rows) {
    TMemoryStream stream;
    TdxMemDataStreamWriter writer(stream);
    writer.WriteHeader();
    writer.WriteFieldDefinitions(ResultDefs());
    const std::string base = Utf8ToAnsi("Загальноосвітня школа І-ІІІ ступенів № ");
    const std::string council = Utf8ToAnsi(" районної ради Вінницької області, комунальний заклад");
    uint64_t seed = 12345;
    for (int row = 0; row < rows; ++row) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const int region = static_cast<int>((seed >> 33) % 27) + 1;
        const int district = static_cast<int>((seed >> 40) % 28) + 1;
        char id[16];
        std::snprintf(id, sizeof id, "%02d%02d000000", region, district);
        char parent[16];
        std::snprintf(parent, sizeof parent, "%02d00000000", region);
        writer.WriteValue(Variant(std::string(id)));
        writer.WriteValue(Variant(std::string(parent)));
        writer.WriteValue(Variant(base + std::to_string(row % 97) + council));
        writer.WriteValue(Variant(1 + row % 6));
        int64_t left = 1000000;
        for (int band = 1; band <= 10; ++band) {
            const int64_t share =
                band == 10 ? left
                           : std::min<int64_t>(left, static_cast<int64_t>((seed >> band) % 250000));
            left -= share;
            writer.WriteValue(Variant(Currency{share}));
        }
        writer.WriteValue(Variant(1 + static_cast<int>(seed % 300)));
    }
    return stream.TakeBytes();
}

}  // namespace kord::bench
