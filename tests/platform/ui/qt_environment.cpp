// One application object for the widget tests, on the offscreen platform unless told otherwise,
// with the platform layer's colours and resolution taken from it as the viewer takes them, and
// the watch that fails a test when a modal dialog it does not expect opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/ui/common/platform_metrics.h"
#include "tests/platform/ui/modal_dialog_guard.h"

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QApplication>(argc_, argv_);
        kord::ApplyPlatformMetrics(*application_);
        kord::testing::WatchForUnexpectedModalDialogs(*application_);
    }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "ui_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

// Google Test owns registered environments.
[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
