// The message both filter dialogs show when a typed value is not one of the column's.
#pragma once

class QWidget;

namespace kord {

// Modal warning over `dialog`, under its caption. Its one button reads the filter dialogs' own
// OK text, so that the box speaks the language of the dialog it belongs to.
void ShowInvalidValueBox(QWidget& dialog);

}  // namespace kord
