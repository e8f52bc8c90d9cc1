// A filter pass decided once for all records: a table's owner may look at what the record handler
// depends on before a pass (the focused territory, the positions of the fields it reads) and answer
// for every stored record block directly, instead of having the handler find and read its fields
// again for each record. The record handler stays the table's filter: it answers whenever the
// preparation leaves the pass to it, and for the single record an edit rechecks.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace kord {

class TdxCustomMemData;

struct TdxFilterPass {
    enum class Kind : uint8_t {
        Handler,    // the record handler sees every record, as without a preparation
        AdmitNone,  // no record passes; none is visited
        Test,       // the records whose stored block `test` accepts pass
        Records,    // the records `records` names pass (found through an index, none visited)
    };
    Kind kind = Kind::Handler;
    std::function<bool(const uint8_t* block)> test;
    std::vector<int32_t> records;  // 1-based record numbers, ascending
};

// Called at the start of every filter pass of the table. What it returns must admit exactly the
// records the record handler would admit during that pass.
using TdxPrepareFilterPassEvent = std::function<TdxFilterPass(const TdxCustomMemData& table)>;

}  // namespace kord
