// The viewer's tables as memory-table streams of version 1.91, texts in Windows-1251: the
// territory table, the school-type table and the result tables.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "toolkit/tables/result_rows.h"
#include "toolkit/tables/territories.h"

namespace kord::tables {

// Declared size of TerName in the territory stream, and of SCName in the per-school and the
// per-district streams.
inline constexpr int kTerritoryNameSize = 150;
inline constexpr int kSchoolNameSize = 255;
inline constexpr int kDistrictNameSize = 100;

struct SchoolType {
    int id;
    const char* name;  // UTF-8
};
// The rows of the school-type table.
std::span<const SchoolType> SchoolTypes();

std::vector<uint8_t> TerritoryStream(const TerritoryTable& territories);
std::vector<uint8_t> SchoolTypeStream();
std::vector<uint8_t> ResultStream(const std::vector<ResultRow>& rows,
                                  const TerritoryTable& territories, int nameSize);

}  // namespace kord::tables
