/*
 * Fetches a message's text by key and converts it to UTF-8.
 */
#include "export/core/resource_texts.h"

#include "platform/core/code_page.h"

namespace kord {

std::string ResourceText(const TcxResourceString& key) {
    return AnsiToUtf8(cxGetResourceString(key));
}

}  // namespace kord
