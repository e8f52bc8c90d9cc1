/*
 * An application-wide event filter inspects the Show event of modal windows and looks for a
 * declaration that accepts the window: first the living scopes, then the one-shot entries. A match
 * is counted or used up, and the window opens as usual. Without a match, a non-fatal failure is
 * recorded and the window is closed from its own event loop. Declarations and filter meet in the
 * single ModalDialogWatch object, which has no locking, so both belong on the GUI thread.
 */
#include "tests/platform/ui/modal_dialog_guard.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace kord::testing {

namespace {

// The demangler allocates its result with malloc, hence std::free as the deleter. For example,
// "11QMessageBox" becomes "QMessageBox"; text it cannot decode comes back unchanged.
std::string Demangled(const char* name) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> plain(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 ? plain.get() : name;
}

// The dialog as a reader of the failure needs it: its class, title and the texts it shows.
std::string Describe(const QWidget& dialog) {
    std::string text = Demangled(typeid(dialog).name());
    if (!dialog.windowTitle().isEmpty()) text += " \"" + dialog.windowTitle().toStdString() + "\"";
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) text += ", \"" + label->text().toStdString() + "\"";
    }
    return text;
}

struct OneShot {
    std::string what;
    ModalDialogMatch matches;
};

}  // namespace

class ModalDialogWatch : public QObject {
public:
    static ModalDialogWatch& Instance() {
        static ModalDialogWatch watch;
        return watch;
    }

    std::vector<ExpectedModalDialogs*> scopes;
    std::vector<OneShot> oneShots;

    // Returning false lets the event reach the widget, so even a refused dialog is first shown
    // normally.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && object->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(object);
            if (widget->isWindow() && widget->isModal() && !Expected(*widget)) Refuse(*widget);
        }
        return false;
    }

private:
    // The answer has a side effect, so ask once per Show event. Of two nested scopes accepting the
    // same dialog, only the newer one counts it, and a one-shot entry stays unspent while a scope
    // matches.
    bool Expected(const QWidget& dialog) {
        for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope) {
            if ((*scope)->matches_(dialog)) {
                ++(*scope)->opened_;
                return true;
            }
        }
        const auto once = std::find_if(oneShots.begin(), oneShots.end(),
                                       [&](const OneShot& shot) { return shot.matches(dialog); });
        if (once == oneShots.end()) return false;
        oneShots.erase(once);
        return true;
    }

    void Refuse(QWidget& dialog) const {
        std::string expected;
        for (const ExpectedModalDialogs* scope : scopes) expected += " " + scope->what_;
        for (const OneShot& shot : oneShots) expected += " " + shot.what;
        ADD_FAILURE() << "A modal dialog opened that the test does not expect, and was closed: "
                      << Describe(dialog) << ". The test expects"
                      << (expected.empty() ? " none" : ":" + expected)
                      << "; a test declares the dialogs it expects (modal_dialog_guard.h).";
        // Closed once its loop runs: closing it while it is being shown would leave the loop
        // that is about to start waiting for ever.
        QTimer::singleShot(0, &dialog, [&dialog] {
            // The dialog is also the timer's context object: if it is destroyed first, the call is
            // dropped and the captured reference is never used.
            if (auto* modal = qobject_cast<QDialog*>(&dialog))
                modal->reject();
            else
                dialog.close();
        });
    }
};

// One-shot declarations end with the test that made them.
class ForgetOneShotsAtTestEnd : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        ModalDialogWatch::Instance().oneShots.clear();
    }
};

// The object's own address is registered, which is why copying is deleted; ExpectModalDialogs
// returns it by guaranteed elision, so the address stays valid.
ExpectedModalDialogs::ExpectedModalDialogs(std::string what, ModalDialogMatch matches)
    : what_(Demangled(what.c_str())), matches_(std::move(matches)) {
    ModalDialogWatch::Instance().scopes.push_back(this);
}

ExpectedModalDialogs::~ExpectedModalDialogs() {
    std::erase(ModalDialogWatch::Instance().scopes, this);
}

void ExpectModalDialogOnce(std::string what, ModalDialogMatch matches) {
    ModalDialogWatch::Instance().oneShots.push_back({Demangled(what.c_str()), std::move(matches)});
}

void WatchForUnexpectedModalDialogs(QApplication& application) {
    application.installEventFilter(&ModalDialogWatch::Instance());
    // Google Test would keep a second listener if one were appended, so repeated calls add it only
    // once.
    static bool listening = false;
    if (!listening) {
        ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetOneShotsAtTestEnd);
        listening = true;
    }
}

}  // namespace kord::testing
