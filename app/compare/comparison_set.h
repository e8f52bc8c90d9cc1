// The rows pinned to the comparison — schools, a district's row of one school type, and the
// totals of districts, regions and the country — from anywhere in the country, each once, and
// their results in any subject.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/catalog/results_catalog.h"

namespace kord {

enum class TPinnedKind : uint8_t { School, DistrictRow, Total };

struct TPinnedRow {
    TPinnedKind kind = TPinnedKind::School;
    std::string territoryId;  // the school's or row's district, or the territory of the total
    std::string name;         // a school's name (Windows-1251)
    int32_t type = 0;         // a school's or a district row's type

    bool operator==(const TPinnedRow&) const = default;
};

// A pinned row as a subject shows it.
struct TComparedRow {
    size_t pin = 0;  // its place among the pinned rows
    TPinnedKind kind = TPinnedKind::School;
    std::string name;                     // Windows-1251
    std::string typeName;                 // the school type, or "all types, total"
    std::string territory;                // where it lies: "district, region", a region, or none
    std::optional<TResultValues> values;  // none when the subject has no results for it
    std::optional<double> mean;           // the mean score from the band midpoints
};

class TComparisonSet {
public:
    // False when the row is pinned already.
    bool Add(const TPinnedRow& row);
    void Remove(size_t pin);
    void Clear() { rows_.clear(); }
    const std::vector<TPinnedRow>& Rows() const { return rows_; }
    size_t Size() const { return rows_.size(); }

    // Every pinned row in the subject of page `page`, in the order they were pinned.
    std::vector<TComparedRow> InSubject(TResultsCatalog& catalog, size_t page) const;

private:
    std::vector<TPinnedRow> rows_;
};

}  // namespace kord
