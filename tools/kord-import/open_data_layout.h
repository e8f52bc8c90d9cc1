// The layout of the public per-candidate result files (one a year since 2016): semicolons,
// texts in quotes, the bare word null for an empty cell, a decimal comma, Windows-1251 or UTF-8,
// header names in any letter case. The school's own territory (EORegName, EOAreaName), never the
// candidate's residence; each subject's score counts only when its status says it does; the
// school types of the type table by name, the kin of the complex as the complex, the vocational
// and any other type left out; territory codes from the program's territory table.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/kord-import/import_config.h"

namespace kord::import {

// Fills in what `config` leaves unset with the layout: the delimiter, the empty text, the
// columns, the subjects (each year's names: Ukrainian language and literature is UML… from 2021,
// French and Spanish Fr…/Sp… in 2016), their statuses, the counting statuses, the school types
// and the territory codes. What the configuration sets stays.
void ApplyOpenDataLayout(ImportConfig& config);

// The layout for `files`, as `kord-import --open-data FILE... OUTDIR` reads them.
ImportConfig OpenDataConfig(std::vector<std::filesystem::path> files);

}  // namespace kord::import
