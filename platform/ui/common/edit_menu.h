// The context menu of the text boxes in the grid's dialogs: cut, copy, paste and delete with the
// editors' own texts, in place of the toolkit's menu and its texts of another language.
#pragma once

class QLineEdit;

namespace kord {

void UseOwnEditMenu(QLineEdit& edit);

}  // namespace kord
