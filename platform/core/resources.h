// The executable's embedded resources: named byte blocks of a type (the tables are RCDATA),
// found by name without regard to letter case. The viewer links in a generated directory of the
// tables it embeds; any caller (a test, a tool) may build a directory of its own instead.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kord {

struct ResourceEntry {
    std::string_view name;
    int type = 0;
    int language = 0;
    std::span<const uint8_t> bytes;
};

class ResourceDirectory {
public:
    ResourceDirectory() = default;
    explicit ResourceDirectory(std::vector<ResourceEntry> entries) : entries_(std::move(entries)) {}

    void Add(ResourceEntry entry) { entries_.push_back(entry); }
    // The first entry of that type whose name equals `name` ignoring the case of ASCII letters.
    const ResourceEntry* Find(std::string_view name, int type) const;
    std::span<const ResourceEntry> Entries() const { return entries_; }

private:
    std::vector<ResourceEntry> entries_;
};

// The resources embedded in this executable; empty in one that embeds none.
const ResourceDirectory& ProgramResources();

// Gives the whole pages of an embedded resource's bytes back to the system once they have been
// read: they are mapped from the program's file, read-only, so a later read brings them back from
// the file. Does nothing for bytes that are not those of an entry of ProgramResources() (a
// directory of the caller's own, tables read from a folder).
void ReleaseEmbeddedPages(const ResourceEntry& entry);

// Supplied by the generated resource table of an executable that embeds resources; the library's
// own weak definition answers "none".
std::span<const ResourceEntry> EmbeddedResourceEntries();

}  // namespace kord
