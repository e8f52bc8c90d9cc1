// The territories of the territory table by code: name, parent and level (0 the country, 1 a
// region, 2 a district or city), read once from its stored records, so that the tree's cursor on
// the table stays where it is.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "memtable/mem_data.h"

namespace kord {

inline constexpr std::string_view kCountryCode = "0000000000";

struct TTerritory {
    std::string id;
    std::string parentId;  // empty for the country
    std::string name;      // Windows-1251
    int level = 0;
};

class TTerritoryDirectory {
public:
    explicit TTerritoryDirectory(const TdxCustomMemData& territories);
    // The codes it finds territories by are views of its own territories' codes.
    TTerritoryDirectory(const TTerritoryDirectory&) = delete;
    TTerritoryDirectory& operator=(const TTerritoryDirectory&) = delete;

    // In the table's order (ascending codes).
    const std::vector<TTerritory>& All() const { return territories_; }
    const TTerritory* Find(std::string_view id) const;
    // The name, or an empty text for a code the table does not hold.
    std::string_view NameOf(std::string_view id) const;
    // The 27 regions in the table's order.
    std::vector<const TTerritory*> Regions() const;

private:
    std::vector<TTerritory> territories_;
    std::unordered_map<std::string_view, size_t> byId_;
};

}  // namespace kord
