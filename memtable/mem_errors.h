// Messages that belong to the memory table itself (the data-set layer has its own).
#pragma once

#include <string_view>

namespace kord {

inline constexpr std::string_view kSdxDataIncorrect = "The data is incorrect";
inline constexpr std::string_view kSdxUnsupportedFieldType = "Unsupported field type: %s";
inline constexpr std::string_view kSdxBookmarkNotFound = "Bookmark not found";
inline constexpr std::string_view kSdxNoRecords = "No Records";
inline constexpr std::string_view kSdxFieldNotFound = "Field '%s' not found";

}  // namespace kord
