// The names the export command works with: the name proposed in the save dialog, and the name of
// the file written for the name the user chose.
#pragma once

#include <string>
#include <string_view>

namespace kord {

// The active page's caption, one space, the focused territory's caption (UTF-8).
std::string ProposedExportName(const std::string& pageCaption, const std::string& territoryCaption);

// The chosen name with "." and the extension ("xls" unless another is given) appended unless it
// already ends in it in any letter case. Names proposed for cities ("…, м.Жмеринка") carry a dot
// that is no extension: it must not be cut, or two cities of a region would save to the same
// "…, м.xls".
std::string WorkbookFileName(const std::string& chosenName, std::string_view extension = "xls");

// Whether the name ends in "." and the extension, the extension's letters in any case.
bool EndsWithExtension(const std::string& name, std::string_view extension);

}  // namespace kord
