// The messages of the filter dialogs: a typed value that is not one of the column's, and a filter
// file that cannot be opened or saved.
#pragma once

class QString;
class QWidget;

namespace kord {

// Modal warning over `dialog`, under its caption. Its one button reads the filter dialogs' own
// OK text, so that the box speaks the language of the dialog it belongs to.
void ShowFilterMessageBox(QWidget& dialog, const QString& text);
void ShowInvalidValueBox(QWidget& dialog);

}  // namespace kord
