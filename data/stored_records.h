// Every record a memory table stores, read from its record blocks whatever its filter admits and
// without moving its cursor: the search, the territory totals, the comparison and the rankings
// look at the whole country while the grids and the tree show one territory. The values are read
// where they lie; texts are views of the blocks, valid while the table keeps its records.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "memtable/mem_data.h"

namespace kord {

// The ten band shares of a result row in ten-thousandths of a percent, as stored (23.7257 % is
// 237257): exact at the stored precision.
inline constexpr int kBandCount = 10;
using TBandShares = std::array<int64_t, kBandCount>;

class TStoredRecords {
public:
    explicit TStoredRecords(const TdxCustomMemData& table) : table_(table) {}

    int Count() const { return table_.StoredRecordCount(); }
    // The stored field of that name, or none (no such field, or one the blocks do not hold).
    const TdxMemField* Field(std::string_view name) const;
    // A null value, or a field of none, reads as an empty text, 0 or 0 %.
    std::string_view Text(int record, const TdxMemField* field) const;
    int32_t Integer(int record, const TdxMemField* field) const;
    // A decimal in ten-thousandths (four places, rounded half away from zero); 0 when it is not
    // a valid decimal or does not fit.
    int64_t Decimal(int record, const TdxMemField* field) const;

private:
    const TdxCustomMemData& table_;
};

// The fields of a result table (per school or per district), found once.
class TStoredResults {
public:
    explicit TStoredResults(const TdxCustomMemData& table);

    int Count() const { return records_.Count(); }
    std::string_view Id(int row) const { return records_.Text(row, id_); }
    std::string_view ParentId(int row) const { return records_.Text(row, parentId_); }
    std::string_view Name(int row) const { return records_.Text(row, name_); }  // Windows-1251
    int32_t Type(int row) const { return records_.Integer(row, type_); }
    // The candidates and shares of a damaged row are kept in their ranges (0 … 10^7 candidates,
    // 0 … 100 %), so that sums of whole tables of them stay exact.
    int32_t Candidates(int row) const;
    TBandShares Shares(int row) const;

private:
    TStoredRecords records_;
    const TdxMemField* id_;
    const TdxMemField* parentId_;
    const TdxMemField* name_;
    const TdxMemField* type_;
    const TdxMemField* candidates_;
    std::array<const TdxMemField*, kBandCount> shares_{};
};

}  // namespace kord
