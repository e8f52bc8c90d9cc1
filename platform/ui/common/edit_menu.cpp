/*
 * Gives a line edit a context menu of its own with cut, copy, paste and delete. A request for the
 * menu arrives as a signal, whose handler reads the selection, the read-only flag and the
 * clipboard, builds the menu from a small table and runs it until it closes.
 */
#include "platform/ui/common/edit_menu.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <functional>

#include "platform/core/texts/editor_strings.h"
#include "platform/ui/common/qt_conversions.h"

namespace kord {

// Call it once for an edit: a second call would connect a second handler. The edit is also the
// connection's context object, so the handler goes with it and its captured reference cannot
// dangle.
void UseOwnEditMenu(QLineEdit& edit) {
    edit.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&edit, &QWidget::customContextMenuRequested, &edit, [&edit](QPoint at) {
        QMenu menu(&edit);
        const bool selected = edit.hasSelectedText();
        const bool writable = !edit.isReadOnly();
        const bool pasteable = !QApplication::clipboard()->text().isEmpty();
        const struct {
            const TcxResourceString& text;
            bool enabled;
            std::function<void()> run;
        } items[] = {
            {scxEditorCut, selected && writable, [&edit] { edit.cut(); }},
            {scxEditorCopy, selected, [&edit] { edit.copy(); }},
            {scxEditorPaste, writable && pasteable, [&edit] { edit.paste(); }},
            {scxEditorDelete, selected && writable, [&edit] { edit.del(); }},
        };
        for (const auto& item : items) {
            QAction* action = menu.addAction(UiText(item.text));
            action->setEnabled(item.enabled);
            QObject::connect(action, &QAction::triggered, &edit, item.run);
        }
        menu.exec(edit.mapToGlobal(at));
    });
}

}  // namespace kord
