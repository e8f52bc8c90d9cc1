#include "export/core/resource_texts.h"

#include <map>

namespace kord {
namespace {

// Replacements by key name: the one table of overridden export texts in the process.
std::map<std::string, std::string, std::less<>>& Replacements() {
    static std::map<std::string, std::string, std::less<>> replacements;
    return replacements;
}

}  // namespace

std::string ResourceText(const ResourceTextKey& key) {
    const auto& replacements = Replacements();
    const auto found = replacements.find(key.name);
    return found != replacements.end() ? found->second : std::string(key.english);
}

void SetResourceText(const ResourceTextKey& key, std::string text) {
    Replacements().insert_or_assign(std::string(key.name), std::move(text));
}

}  // namespace kord
