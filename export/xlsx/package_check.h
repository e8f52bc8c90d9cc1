// A workbook that the library reports as written can still be damaged: it writes each part of the
// package to a scratch file without looking at the result, so a full disk or a file-size limit
// that stops one of those writes leaves a part cut short inside a well-formed zip. The package is
// therefore read back before it is put in place: every part inflates whole to its stated size and
// checksum, and every XML part ends with the end of its root element.
#pragma once

#include <string>

namespace kord {

// EcxExportData "Error write XLSX file" naming `shownName`, the damaged part and, for a part cut
// short, what stopped the library's scratch files in `scratchFolder`, when the package at `path`
// is not whole.
void RequireWholeWorkbookPackage(const std::string& path, const std::string& shownName,
                                 const std::string& scratchFolder);

}  // namespace kord
