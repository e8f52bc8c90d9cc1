#include "toolkit/csv/csv_reader.h"

namespace kord::csv_detail {

int64_t LineEndsIn(std::string_view value) {
    // Two searches that skip the (usual) stretches without either character at memchr's speed:
    // every LF, then every CR that no LF follows.
    int64_t lines = 0;
    for (size_t at = value.find('\n'); at != std::string_view::npos; at = value.find('\n', at + 1))
        ++lines;
    for (size_t at = value.find('\r'); at != std::string_view::npos;
         at = value.find('\r', at + 1)) {
        if (at + 1 == value.size() || value[at + 1] != '\n') ++lines;
    }
    return lines;
}

std::string_view Unquote(std::string_view value, std::string& scratch) {
    scratch.clear();
    scratch.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        scratch += value[i];
        if (value[i] == '"') ++i;  // the second quote of a pair
    }
    return scratch;
}

}  // namespace kord::csv_detail
