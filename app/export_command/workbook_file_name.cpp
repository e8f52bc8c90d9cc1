/*
 * Builds the proposed name from the two captions and completes the name the user chose.
 * WorkbookFileName relies on EndsWithExtension to decide whether anything has to be appended.
 */
#include "app/export_command/workbook_file_name.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kord {

std::string ProposedExportName(const std::string& pageCaption,
                               const std::string& territoryCaption) {
    return pageCaption + " " + territoryCaption;
}

// The strict size test keeps the dot's index in range: for "a.XLS" and "xls" it is 5 - 3 - 1 = 1.
// Only the name's letters are lowered, so `extension` must be given in lower case. The cast to
// unsigned char is needed because UTF-8 bytes may be negative as char.
bool EndsWithExtension(const std::string& name, std::string_view extension) {
    return name.size() > extension.size() && name[name.size() - extension.size() - 1] == '.' &&
           std::equal(
               extension.begin(), extension.end(), name.end() - extension.size(),
               [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

std::string WorkbookFileName(const std::string& chosenName, std::string_view extension) {
    return EndsWithExtension(chosenName, extension) ? chosenName
                                                    : chosenName + "." + std::string(extension);
}

}  // namespace kord
