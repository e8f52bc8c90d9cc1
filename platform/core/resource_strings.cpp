/*
 * Keeps replacement texts in one table keyed by the address of the resource string, falls back to
 * the built-in text, and converts to UTF-8 on request.
 */
#include "platform/core/resource_strings.h"

#include <unordered_map>

#include "platform/core/code_page.h"

namespace kord {
namespace {

// The program-wide text-override table: filled at start, read by every component.
std::unordered_map<const TcxResourceString*, std::string>& Overrides() {
    static std::unordered_map<const TcxResourceString*, std::string> overrides;
    return overrides;
}

}  // namespace

void cxSetResourceString(const TcxResourceString& key, std::string_view text) {
    // The map holds the key's address, so the key object must outlive its entry.
    Overrides()[&key] = std::string(text);
}

std::string cxGetResourceString(const TcxResourceString& key) {
    const auto& overrides = Overrides();
    const auto found = overrides.find(&key);
    return found != overrides.end() ? found->second : std::string(key.builtIn);
}

std::string ResourceText(const TcxResourceString& key) {
    return AnsiToUtf8(cxGetResourceString(key));
}

}  // namespace kord
