/*
 * Finds embedded byte blocks by name and type, and gives their memory back after use. A strong
 * EmbeddedResourceEntries replaces the weak one at link time; ProgramResources copies its entries
 * once into the directory that ReleaseEmbeddedPages checks against. The entries hold views, so the
 * bytes themselves are not copied.
 */
#include "platform/core/resources.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace kord {
namespace {

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameAsciiText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    }
    return true;
}

}  // namespace

const ResourceEntry* ResourceDirectory::Find(std::string_view name, int type) const {
    for (const ResourceEntry& entry : entries_) {
        if (entry.type == type && SameAsciiText(entry.name, name)) return &entry;
    }
    return nullptr;
}

[[gnu::weak]] std::span<const ResourceEntry> EmbeddedResourceEntries() {
    return {};
}

const ResourceDirectory& ProgramResources() {
    static const ResourceDirectory directory(std::vector<ResourceEntry>(
        EmbeddedResourceEntries().begin(), EmbeddedResourceEntries().end()));
    return directory;
}

void ReleaseEmbeddedPages(const ResourceEntry& entry) {
    const auto& embedded = ProgramResources().Entries();
    // MADV_DONTNEED would turn a caller's private heap pages to zeros, so bytes whose address and
    // length match no embedded entry are left alone.
    if (std::none_of(embedded.begin(), embedded.end(), [&](const ResourceEntry& own) {
            return own.bytes.data() == entry.bytes.data() && own.bytes.size() == entry.bytes.size();
        }))
        return;
    const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(entry.bytes.data());
    // Rounds the start up and the end down to page borders: with 4096-byte pages, addresses 5000
    // to 13000 release 8192 to 12288.
    const uintptr_t first = (start + page - 1) & ~(page - 1);
    const uintptr_t end = (start + entry.bytes.size()) & ~(page - 1);
    // Pages shared with whatever lies next to the bytes stay.
    if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

}  // namespace kord
