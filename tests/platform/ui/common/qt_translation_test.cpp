#include <gtest/gtest.h>

#include <QFileDialog>
#include <QRegularExpression>
#include <QToolButton>

#include "platform/ui/common/ukrainian_extras.h"

namespace kord::testing {
namespace {

// The parts of Qt's own file dialog that our text keys do not reach read Ukrainian once the
// components' texts are installed: the tool buttons' tips are Qt's catalogue texts.
TEST(QtTranslation, TheFileDialogsOwnToolTipsReadUkrainian) {
    LocalizeComponentExtras();
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const struct {
        const char* button;
        const char* english;
    } tips[] = {{"backButton", "Back"},
                {"toParentButton", "Parent Directory"},
                {"newFolderButton", "Create New Folder"},
                {"detailModeButton", "Detail View"}};
    for (const auto& tip : tips) {
        SCOPED_TRACE(tip.button);
        const auto* button = dialog.findChild<QToolButton*>(QString::fromLatin1(tip.button));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->toolTip().isEmpty());
        EXPECT_NE(button->toolTip(), QString::fromLatin1(tip.english));
        EXPECT_TRUE(
            button->toolTip().contains(QRegularExpression(QStringLiteral("[А-Яа-яІіЇїЄєҐґ]"))))
            << button->toolTip().toStdString();
    }
}

}  // namespace
}  // namespace kord::testing
