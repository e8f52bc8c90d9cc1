// No test waits for a person. A modal dialog that opens under test and that the test has not
// declared fails that test at once, naming the dialog and its texts, and is closed, so that the
// test runs on to its end instead of sitting on the dialog until a deadline ends it. The widget
// tests' environment (qt_environment.cpp) watches the application from its start.
//
// A test declares the dialogs it expects and acts on them itself:
//
//     const auto expected = ExpectModalDialogs<QFileDialog>();   // any number while it lives
//     ExpectModalDialogOnce<TfrmDoalog>();                        // the next one, in this test
#pragma once

#include <QApplication>
#include <QWidget>
#include <functional>
#include <string>

namespace kord::testing {

using ModalDialogMatch = std::function<bool(const QWidget&)>;

// While it lives, modal dialogs that `matches` accepts may open.
class ExpectedModalDialogs {
public:
    ExpectedModalDialogs(std::string what, ModalDialogMatch matches);
    ~ExpectedModalDialogs();
    ExpectedModalDialogs(const ExpectedModalDialogs&) = delete;
    ExpectedModalDialogs& operator=(const ExpectedModalDialogs&) = delete;

    // How many of them have opened so far.
    int Opened() const { return opened_; }

private:
    friend class ModalDialogWatch;
    std::string what_;
    ModalDialogMatch matches_;
    int opened_ = 0;
};

template <class Dialog>
bool IsDialogOf(const QWidget& widget) {
    return dynamic_cast<const Dialog*>(&widget) != nullptr;
}

template <class Dialog>
[[nodiscard]] ExpectedModalDialogs ExpectModalDialogs() {
    return ExpectedModalDialogs(typeid(Dialog).name(), &IsDialogOf<Dialog>);
}

// The next modal dialog that `matches` accepts may open during the running test.
void ExpectModalDialogOnce(std::string what, ModalDialogMatch matches);

template <class Dialog>
void ExpectModalDialogOnce() {
    ExpectModalDialogOnce(typeid(Dialog).name(), &IsDialogOf<Dialog>);
}

// Installs the watch; the test environment calls it once, after creating the application.
void WatchForUnexpectedModalDialogs(QApplication& application);

}  // namespace kord::testing
