// Where the shell shows a failure to the user: the program's error dialog.
#pragma once

#include <QString>

namespace kord {

void ShowFailure(const QString& text);

}  // namespace kord
