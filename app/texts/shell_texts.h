// The main window's own texts beyond those of the Parts' table and of its components: keys of the
// one text-override table (platform/core/resource_strings.h) with English built-in texts, which
// LocalizeShellTexts replaces by their Ukrainian wording when the main window is created. Texts
// with %1 take an argument (QString::arg).
#pragma once

#include "platform/core/resource_strings.h"

namespace kord {

// A territory whose results could not be shown: %1 its name. The window then shows the
// territory it showed before.
inline constexpr TcxResourceString ssTerritoryNotShown{
    "The results of %1 could not be shown. The territory shown before is shown again."};

void LocalizeShellTexts();

}  // namespace kord
