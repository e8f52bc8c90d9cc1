#include "app/export_command/workbook_file_name.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kord {

std::string ProposedExportName(const std::string& pageCaption,
                               const std::string& territoryCaption) {
    return pageCaption + " " + territoryCaption;
}

std::string WorkbookFileName(const std::string& chosenName) {
    constexpr std::string_view kExtension = ".xls";
    const bool hasExtension =
        chosenName.size() >= kExtension.size() &&
        std::equal(kExtension.begin(), kExtension.end(), chosenName.end() - kExtension.size(),
                   [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    return hasExtension ? chosenName : chosenName + std::string(kExtension);
}

}  // namespace kord
