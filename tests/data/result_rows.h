// Test helpers for the result tables: reading a loaded table row by row, and writing small result
// streams in the layout of the embedded ones.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "memtable/mem_data.h"

namespace kord::testing {

struct ResultRow {
    int recId = 0;
    std::string id;
    std::string parentId;
    std::string name;  // Windows-1251, as stored
    int type = 0;
    std::array<int64_t, 10> percent{};  // ten-thousandths of a percent
    int candidates = 0;
    bool anyNull = false;
};

// Every row the table shows, in its order.
std::vector<ResultRow> ReadResultRows(TdxMemData& table);

struct FixtureRow {
    const char* id;
    const char* parentId;  // null for a row without one
    const char* name;      // UTF-8
    int type;
    int candidates;
};

// A 1.91 result stream of these rows, each with 100 % in the first band.
std::vector<uint8_t> ResultStreamOf(const std::vector<FixtureRow>& rows, int nameSize = 255);

}  // namespace kord::testing
