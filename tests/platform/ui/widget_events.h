// Mouse and key events sent straight to a widget, as a user's clicks and keys would arrive.
#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <functional>
#include <map>

#include "platform/ui/common/geometry.h"

namespace kord::testing {

inline QPoint CenterOf(const TRect& rect) {
    return QPoint(rect.Left + rect.Width() / 2, rect.Top + rect.Height() / 2);
}

inline void SendMouse(QWidget& widget, QEvent::Type type, QPoint at,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button,
                      type == QEvent::MouseMove ? Qt::MouseButtons(held) : held, modifiers);
    QApplication::sendEvent(&widget, &event);
}

inline void Click(QWidget& widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    SendMouse(widget, QEvent::MouseButtonPress, at, modifiers);
    SendMouse(widget, QEvent::MouseButtonRelease, at, modifiers);
}

inline void Drag(QWidget& widget, QPoint from, QPoint to) {
    SendMouse(widget, QEvent::MouseButtonPress, from);
    SendMouse(widget, QEvent::MouseMove, to);
    SendMouse(widget, QEvent::MouseButtonRelease, to);
}

inline void Key(QWidget& widget, int key, const QString& text = {},
                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&widget, &press);
}

inline void Type(QWidget& widget, const QString& text) {
    for (const QChar c : text) Key(widget, 0, QString(c));
}

inline void Wheel(QWidget& widget, QPoint at, int notches) {
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

// An open context menu as the user saw it: its items' texts (with those of submenus), and which
// of them were enabled and checked.
struct ShownMenu {
    QStringList texts;
    std::map<QString, bool> enabled;
    std::map<QString, bool> checked;
};

inline void ReadMenu(const QMenu& menu, ShownMenu& shown) {
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        shown.texts << action->text();
        shown.enabled[action->text()] = action->isEnabled();
        shown.checked[action->text()] = action->isChecked();
        if (action->menu() != nullptr) ReadMenu(*action->menu(), shown);
    }
}

inline QAction* FindAction(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) return action;
        if (action->menu() != nullptr) {
            if (QAction* found = FindAction(*action->menu(), text)) return found;
        }
    }
    return nullptr;
}

// Once a menu is on screen, reads it, closes it and triggers what `choose` finds in it, if that
// is enabled; `open` is what opens the menu.
inline ShownMenu WhenMenuShown(const std::function<void()>& open,
                               const std::function<QAction*(const QMenu&)>& choose) {
    ShownMenu shown;
    QTimer::singleShot(0, [&shown, choose] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        ReadMenu(*menu, shown);
        QAction* chosen = choose(*menu);
        menu->close();
        if (chosen != nullptr && chosen->isEnabled()) chosen->trigger();
    });
    open();
    return shown;
}

// Chooses the item at `path` of the menu `open` opens: submenus by their titles, then the item;
// an empty path, or one that ends at a submenu, closes the menu.
inline ShownMenu ChooseInMenu(const std::function<void()>& open, const QStringList& path) {
    return WhenMenuShown(open, [path](const QMenu& menu) {
        QAction* chosen = nullptr;
        const QMenu* level = &menu;
        for (const QString& text : path) {
            chosen = nullptr;
            for (QAction* action : level != nullptr ? level->actions() : QList<QAction*>()) {
                if (action->text() == text) chosen = action;
            }
            level = chosen != nullptr ? chosen->menu() : nullptr;
        }
        return chosen != nullptr && chosen->menu() == nullptr ? chosen : nullptr;
    });
}

// A right click at a point, as the platform reports it: the widget's context menu opens. Once it
// is on screen the item `choose` is chosen, wherever it is in the menu (an empty text closes it).
inline ShownMenu RightClick(QWidget& widget, QPoint at, const QString& choose = {}) {
    return WhenMenuShown(
        [&widget, at] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget.mapToGlobal(at));
            QApplication::sendEvent(&widget, &event);
        },
        [choose](const QMenu& menu) {
            return choose.isEmpty() ? nullptr : FindAction(menu, choose);
        });
}

}  // namespace kord::testing
