// How the viewer's tables are checked before they are shown, and how a failure is told: used by
// the main window (main_form_tables.cpp) and by whoever makes one without a user to answer its
// dialog (kord-export).
#pragma once

#include <QString>
#include <exception>

#include "data/table_source.h"

namespace kord {

// Loads each table of `tables` on its own into a table declared as the data module declares it,
// and lets it go: what does not load raises as it would at the start (ETableLoadError), and no
// table that is shown is touched.
void CheckTables(const TTableSource& tables);

// "Помилка завантаження даних! Вибачте...", and on a line below it the table that failed (its
// file, for tables of a folder) and why.
QString TablesLoadFailureText(const std::exception& error, const TTableSource& tables);

}  // namespace kord
