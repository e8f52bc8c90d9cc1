/*
 * Maps names to positions through a hash and an equality that both ignore letter case; names that
 * compare equal must hash alike, or Find would miss them.
 */
#include "platform/db/name_index.h"

#include "platform/core/code_page.h"

namespace kord {

size_t NameIndex::CaseIgnoringHash::operator()(std::string_view name) const {
    return HashIgnoringAnsiCase(name);
}

bool NameIndex::CaseIgnoringEqual::operator()(std::string_view a, std::string_view b) const {
    return SameAnsiText(a, b);
}

void NameIndex::Add(std::string_view name, int position) {
    // try_emplace leaves an existing entry alone: "ID" at 0, then "id" at 3, keeps 0.
    positions_.try_emplace(std::string(name), position);
}

int NameIndex::Find(std::string_view name) const {
    const auto found = positions_.find(name);
    return found == positions_.end() ? kNone : found->second;
}

}  // namespace kord
