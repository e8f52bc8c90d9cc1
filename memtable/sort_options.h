// The options of an ordering of a memory table's records: by its sort field or by an index.
#pragma once

#include <cstdint>

#include "platform/core/enum_set.h"

namespace kord {

enum class TdxSortOption : uint8_t {
    soDesc,             // greatest value first (nulls still come first)
    soCaseInsensitive,  // texts compared ignoring case
};
using TdxSortOptions = EnumSet<TdxSortOption>;

}  // namespace kord
