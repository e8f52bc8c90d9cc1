// What the search, the chart, the comparison and the rankings know of the whole country, built
// from the data module's tables when first asked for, never at start-up: the territories by code,
// the school types' names, each subject's territory totals, and the rows of a school or of a
// district's row in any subject. The tables are loaded before anything asks; when
// the window loads others, Forget lets go of what was built from the old ones.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/band_measures.h"
#include "data/data_module.h"
#include "data/territory_directory.h"
#include "data/territory_totals.h"

namespace kord {

// One row of results as the windows show it: the stored row of a school or of a district and
// type, or a territory's total.
struct TResultValues {
    int64_t candidates = 0;
    TBandShares shares{};
};

class TResultsCatalog {
public:
    explicit TResultsCatalog(TDataM& dataM) : dataM_(dataM) {}

    TDataM& Data() const { return dataM_; }
    // Forgets what was built, for tables loaded again.
    void Forget();
    const TTerritoryDirectory& Territories();
    // The name of a school type (Windows-1251), empty for a type the table does not name.
    std::string_view TypeName(int32_t type);
    const TTerritoryTotals& Totals(size_t page);

    // The row of a school (its district, name and type) or of a district and type in a subject;
    // none when the subject has no such row.
    std::optional<TResultValues> SchoolRow(size_t page, std::string_view district,
                                           std::string_view name, int32_t type);
    std::optional<TResultValues> DistrictRow(size_t page, std::string_view district, int32_t type);
    std::optional<TResultValues> Total(size_t page, std::string_view territoryId);

    // The caption of a territory as the panel names it: "region, district" for a district or
    // city, the name alone otherwise (Windows-1251).
    std::string TerritoryCaption(std::string_view territoryId);

private:
    TDataM& dataM_;
    std::unique_ptr<TTerritoryDirectory> territories_;
    std::optional<std::map<int32_t, std::string>> typeNames_;
    std::array<std::unique_ptr<TTerritoryTotals>, kSubjectCount> totals_;
};

}  // namespace kord
