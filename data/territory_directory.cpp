/*
 * Copies the stored records into a vector, then indexes it by code; lookups by code go through the
 * index, while the regions are picked out by level. Nothing changes after construction, and the
 * pointers and views handed out point into the directory, so they must not outlive it.
 */
#include "data/territory_directory.h"

#include "data/stored_records.h"

namespace kord {

TTerritoryDirectory::TTerritoryDirectory(const TdxCustomMemData& territories) {
    const TStoredRecords records(territories);
    const TdxMemField* id = records.Field("ID");
    const TdxMemField* parent = records.Field("ParentID");
    const TdxMemField* name = records.Field("TerName");
    territories_.reserve(static_cast<size_t>(records.Count()));
    for (int record = 0; record < records.Count(); ++record) {
        TTerritory territory{std::string(records.Text(record, id)),
                             std::string(records.Text(record, parent)),
                             std::string(records.Text(record, name)), 0};
        // The level follows from the parent's code alone: empty gives 0, `0000000000` gives 1, and
        // any other parent gives 2.
        territory.level = territory.parentId.empty()           ? 0
                          : territory.parentId == kCountryCode ? 1
                                                               : 2;
        territories_.push_back(std::move(territory));
    }
    // The keys are views of the ids in the vector, so indexing waits until it is full: moving a
    // short string moves its characters and would leave a key dangling. Of two equal codes the
    // first is kept.
    for (size_t i = 0; i < territories_.size(); ++i) byId_.emplace(territories_[i].id, i);
}

const TTerritory* TTerritoryDirectory::Find(std::string_view id) const {
    const auto found = byId_.find(id);
    return found != byId_.end() ? &territories_[found->second] : nullptr;
}

std::string_view TTerritoryDirectory::NameOf(std::string_view id) const {
    const TTerritory* territory = Find(id);
    return territory != nullptr ? std::string_view(territory->name) : std::string_view();
}

std::vector<const TTerritory*> TTerritoryDirectory::Regions() const {
    std::vector<const TTerritory*> regions;
    for (const TTerritory& territory : territories_)
        if (territory.level == 1) regions.push_back(&territory);
    return regions;
}

}  // namespace kord
