// The index the search field looks names up in: every territory of the territory table and every
// school of the per-school tables (a school is its district, name and type; the pages that list
// it are kept), each under its searched form (search_text.h). A query finds the entries whose
// name holds it, the best first: those where it is a whole word (or words), then those where it
// starts a word, then those where it stands inside one; within each, territories before schools,
// those whose name it starts first, in alphabetical order.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/subjects.h"
#include "data/territory_directory.h"
#include "memtable/mem_data.h"

namespace kord {

enum class TSearchKind : uint8_t { Territory, School };

struct TSearchEntry {
    TSearchKind kind = TSearchKind::School;
    std::string name;         // Windows-1251, as stored
    std::string folded;       // its searched form
    std::string territoryId;  // a territory's own code, a school's district
    int32_t type = 0;         // a school's type (ScTypeID)
    uint16_t pages = 0;       // a school: bit i when page i's per-school table lists it

    bool OnPage(size_t page) const { return (pages >> page) & 1U; }
};

enum class TSearchMatch : uint8_t { WholeWord, WordStart, Inside };

struct TSearchHit {
    const TSearchEntry* entry = nullptr;
    TSearchMatch match = TSearchMatch::Inside;
    uint32_t at = 0;  // where the query stands in the searched form
};

struct TSearchResult {
    std::vector<TSearchHit> hits;  // the best ones, at most as many as asked for
    size_t total = 0;              // every entry that holds the query
    size_t queryLength = 0;        // bytes of the query's searched form
};

class TSearchIndex {
public:
    // `perSchool` in page order.
    TSearchIndex(const TTerritoryDirectory& territories,
                 const std::array<const TdxCustomMemData*, kSubjectCount>& perSchool);

    size_t Size() const { return entries_.size(); }
    size_t SchoolCount() const { return entries_.size() - territoryCount_; }
    size_t TerritoryCount() const { return territoryCount_; }

    // The entries holding the searched form of `query` (Windows-1251); none for an empty one.
    TSearchResult Find(std::string_view query, size_t limit) const;

private:
    std::vector<TSearchEntry> entries_;  // territories, then schools, each alphabetically
    size_t territoryCount_ = 0;
};

// Where the query's searched form stands in a hit's name, as a range of the name's bytes.
struct TMarkedRange {
    size_t begin = 0;
    size_t end = 0;
};
TMarkedRange MarkedRange(const TSearchHit& hit, size_t queryLength);

}  // namespace kord
