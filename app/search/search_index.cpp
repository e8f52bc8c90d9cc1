#include "app/search/search_index.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "app/search/search_text.h"
#include "data/stored_records.h"

namespace kord {
namespace {

// A school as the per-school tables name it: its district, type and name.
struct SchoolKey {
    std::string_view district;
    int32_t type;
    std::string_view name;
    bool operator==(const SchoolKey&) const = default;
};

struct SchoolKeyHash {
    size_t operator()(const SchoolKey& key) const {
        const size_t h = std::hash<std::string_view>()(key.name);
        return h ^ (std::hash<std::string_view>()(key.district) * 31U) ^
               (static_cast<size_t>(key.type) << 7U);
    }
};

void SortAlphabetically(std::vector<TSearchEntry>::iterator first,
                        std::vector<TSearchEntry>::iterator last) {
    std::sort(first, last, [](const TSearchEntry& a, const TSearchEntry& b) {
        const int order = CompareFoldedAlphabetically(a.folded, b.folded);
        if (order != 0) return order < 0;
        return std::tie(a.territoryId, a.type) < std::tie(b.territoryId, b.type);
    });
}

// Whether a word boundary lies between two bytes of a searched form: a word ends or starts there.
// "№" is no word byte, so that "№5" is a whole word of "школа№5" (the spaces beside the sign
// are dropped from both) and "5" is one too.
bool IsWordBoundary(std::string_view folded, size_t at) {
    if (at == 0 || at == folded.size()) return true;
    return !IsSearchWordByte(static_cast<unsigned char>(folded[at - 1])) ||
           !IsSearchWordByte(static_cast<unsigned char>(folded[at]));
}

// The best place of the query in a searched form, or none.
bool BestMatch(std::string_view folded, std::string_view query, TSearchHit& hit) {
    size_t at = folded.find(query);
    if (at == std::string_view::npos) return false;
    hit.match = TSearchMatch::Inside;
    hit.at = static_cast<uint32_t>(at);
    for (; at != std::string_view::npos; at = folded.find(query, at + 1)) {
        if (!IsWordBoundary(folded, at)) continue;
        const bool ends = IsWordBoundary(folded, at + query.size());
        if (ends || hit.match == TSearchMatch::Inside) {
            hit.match = ends ? TSearchMatch::WholeWord : TSearchMatch::WordStart;
            hit.at = static_cast<uint32_t>(at);
        }
        if (ends) break;
    }
    return true;
}

}  // namespace

TSearchIndex::TSearchIndex(const TTerritoryDirectory& territories,
                           const std::array<const TdxCustomMemData*, kSubjectCount>& perSchool) {
    for (const TTerritory& territory : territories.All()) {
        entries_.push_back({TSearchKind::Territory, territory.name, FoldForSearch(territory.name),
                            territory.id, 0, 0});
    }
    territoryCount_ = entries_.size();
    std::unordered_map<SchoolKey, size_t, SchoolKeyHash> schools;
    schools.reserve(16384);
    for (size_t page = 0; page < perSchool.size(); ++page) {
        if (perSchool[page] == nullptr) continue;
        const TStoredResults rows(*perSchool[page]);
        for (int row = 0; row < rows.Count(); ++row) {
            const SchoolKey key{rows.Id(row), rows.Type(row), rows.Name(row)};
            auto [found, added] = schools.try_emplace(key, entries_.size());
            if (added) {
                entries_.push_back({TSearchKind::School, std::string(key.name),
                                    FoldForSearch(key.name), std::string(key.district), key.type,
                                    0});
            }
            entries_[found->second].pages |= static_cast<uint16_t>(1U << page);
        }
    }
    const auto firstSchool = entries_.begin() + static_cast<std::ptrdiff_t>(territoryCount_);
    SortAlphabetically(entries_.begin(), firstSchool);
    SortAlphabetically(firstSchool, entries_.end());
}

TSearchResult TSearchIndex::Find(std::string_view query, size_t limit) const {
    TSearchResult result;
    const std::string folded = FoldForSearch(query);
    result.queryLength = folded.size();
    if (folded.empty()) return result;
    // One run over the entries, which stand in alphabetical order: each kind of match, then
    // territories before schools, then a match that starts the name before one further in.
    std::array<std::vector<TSearchHit>, 12> byMatch;
    for (const TSearchEntry& entry : entries_) {
        TSearchHit hit;
        if (!BestMatch(entry.folded, folded, hit)) continue;
        hit.entry = &entry;
        ++result.total;
        const size_t kind = entry.kind == TSearchKind::Territory ? 0 : 1;
        auto& bucket =
            byMatch[4 * static_cast<size_t>(hit.match) + 2 * kind + (hit.at == 0 ? 0 : 1)];
        if (bucket.size() < limit) bucket.push_back(hit);
    }
    for (const auto& bucket : byMatch) {
        for (const TSearchHit& hit : bucket) {
            if (result.hits.size() == limit) return result;
            result.hits.push_back(hit);
        }
    }
    return result;
}

TMarkedRange MarkedRange(const TSearchHit& hit, size_t queryLength) {
    std::vector<uint32_t> origins;
    const std::string folded = FoldForSearch(hit.entry->name, origins);
    if (queryLength == 0 || hit.at + queryLength > folded.size()) return {};
    return {origins[hit.at], origins[hit.at + queryLength - 1] + 1};
}

}  // namespace kord
