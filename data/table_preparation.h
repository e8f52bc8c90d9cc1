// The start-up's loads, decoded on several threads first: every table is offered the records of
// its resource's stream, decoded on a twin of its own (memtable/prepared_records.h), and the loads
// that follow, on the caller's thread and in the caller's order, only take them. The caller waits
// for every thread; the tables, their numbering and every notice of the loads are those of
// decoding the streams one by one.
#pragma once

#include <span>
#include <string>

#include "memtable/mem_data.h"
#include "platform/core/resources.h"

namespace kord {

struct TTableLoad {
    std::string resource;  // the name LoadTableFromResource is given
    TdxMemData* table;
};

// Offers each table of `loads` the prepared records of its resource in `resources`; a table
// whose resource is missing, or whose records cannot be prepared, is offered nothing and loads
// as usual.
void PrepareTablesInParallel(std::span<const TTableLoad> loads, const ResourceDirectory& resources);

}  // namespace kord
