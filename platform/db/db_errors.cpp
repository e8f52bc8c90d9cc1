/*
 * Raises the data-set layer's errors as EDatabaseError, either with a finished message or with a
 * pattern whose arguments are converted first.
 */
#include "platform/db/db_errors.h"

#include <string>
#include <vector>

#include "platform/core/code_page.h"
#include "platform/core/exceptions.h"

namespace kord {

void DatabaseError(std::string_view message) {
    throw EDatabaseError(std::string(message));
}

void DatabaseErrorFmt(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (std::string_view arg : args) texts.push_back(AnsiToUtf8(arg));
    // These views point into texts, so it must stay unchanged until FormatMessage returns.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    throw EDatabaseError(FormatMessage(pattern, views));
}

}  // namespace kord
