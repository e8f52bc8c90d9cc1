// The worksheet's name, taken from the output file name: the file's own name without its
// extension, made into a name the workbook format allows.
#pragma once

#include <string>
#include <string_view>

namespace kord {

// 1 to 31 UTF-16 code units, none of : \ / ? * [ ] (each becomes _), no apostrophe at either end;
// "Sheet1" when nothing is left. Spreadsheet programs refuse or repair other names.
std::u16string LegalSheetName(std::u16string_view name);

// The legal sheet name for a path of this platform (UTF-8): "/out/Математика Київ.xls" gives
// "Математика Київ".
std::u16string SheetNameFromFileName(std::string_view fileName);

}  // namespace kord
