/*
 * Builds exception texts by filling placeholders in a pattern and by joining a message with those
 * of its nested causes.
 */
#include "platform/core/exceptions.h"

namespace kord {

EListError::EListError(long long index)
    : Exception(FormatMessage("List index out of bounds (%d)", {std::to_string(index)})) {}

std::string MessageWithCauses(const std::exception& error) {
    std::string message = error.what();
    try {
        // Does nothing when no cause is nested, which ends the recursion; a cause that is no
        // std::exception adds no text.
        std::rethrow_if_nested(error);
    } catch (const std::exception& cause) {
        message += ": " + MessageWithCauses(cause);
    } catch (...) {
    }
    return message;
}

std::string FormatMessage(std::string_view pattern, std::span<const std::string_view> args) {
    std::string result;
    result.reserve(pattern.size() + 32);
    auto next = args.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size()) {
            const char placeholder = pattern[i + 1];
            if (placeholder == '%') {
                result += '%';
                ++i;
                continue;
            }
            // Both kinds take the next argument as text, or yield nothing once the arguments run
            // out.
            if (placeholder == 's' || placeholder == 'd') {
                if (next != args.end()) result += *next++;
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

}  // namespace kord
