// Driving the dialogs in tests: acting on a modal dialog from inside its loop, and keeping
// pictures of what they show when KORD_SHOTS_DIR names a folder.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "tests/platform/ui/kept_shots.h"
#include "tests/platform/ui/modal_dialog_guard.h"

namespace kord::testing {

// Declares that a modal dialog of type Form opens next, and runs `act` on it once its loop runs.
// Should no such dialog be there, every dialog is closed so that the test fails instead of
// waiting for ever.
template <class Form>
void WhenModal(std::function<void(Form&)> act) {
    ExpectModalDialogOnce<Form>();
    QTimer::singleShot(0, [act = std::move(act)] {
        if (auto* form = dynamic_cast<Form*>(QApplication::activeModalWidget())) {
            act(*form);
            return;
        }
        ADD_FAILURE() << "no modal dialog of the expected kind";
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->done(0);
    });
}

}  // namespace kord::testing
