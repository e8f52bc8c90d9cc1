// The export's messages and names. Each text has a key and an English default; the interface-text
// table may replace any of them at start, and every message is read through here when it is raised.
// Texts are UTF-8, as exception messages are.
#pragma once

#include <string>
#include <string_view>

namespace kord {

struct ResourceTextKey {
    std::string_view name;
    std::string_view english;
};

inline constexpr ResourceTextKey scxUnsupportedExport{"scxUnsupportedExport",
                                                      "Unsupported export type: %1"};
inline constexpr ResourceTextKey scxStyleManagerKill{
    "scxStyleManagerKill",
    "The Style Manager is currently being used elsewhere and can not be released at this stage"};
inline constexpr ResourceTextKey scxExportToExcel{"scxExportToExcel", "Export to MS Excel (*.xls)"};
inline constexpr ResourceTextKey scxInvalidCellDimension{"scxInvalidCellDimension",
                                                         "Invalid cell dimension"};
inline constexpr ResourceTextKey scxWorkbookWrite{"scxWorkbookWrite", "Error write XLS file"};

// The current text of a key: its replacement when one was set, else its English default.
std::string ResourceText(const ResourceTextKey& key);
// Replaces a key's text from now on; a later call for the same key wins.
void SetResourceText(const ResourceTextKey& key, std::string text);

}  // namespace kord
