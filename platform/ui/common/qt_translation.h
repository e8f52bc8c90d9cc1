// Qt's own texts in the program's language: the parts of Qt's dialogs that our text keys do not
// reach (the file dialog's side bar, list headers and tool tips, the standard context menus).
#pragma once

namespace kord {

// Installs Qt's Ukrainian catalogue into the running application once; later calls do nothing.
// Without the catalogue (Debian's qt6-translations-l10n) Qt keeps its English texts.
void InstallQtTranslation();

}  // namespace kord
