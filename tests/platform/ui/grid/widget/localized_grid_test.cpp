// A result grid after the data module has installed the program's texts: what a user reads in
// its empty view, header menu, filter list and filter dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "data/data_module.h"
#include "data/localize_strings.h"
#include "platform/ui/grid/dialogs/custom_filter_dialog.h"
#include "platform/ui/grid/dialogs/filter_builder_dialog.h"
#include "platform/ui/grid/dialogs/filter_values.h"
#include "platform/ui/grid/view/view_info.h"
#include "platform/ui/grid/widget/grid_menus.h"
#include "tests/platform/ui/grid_fixture.h"
#include "tests/platform/ui/modal_dialog_guard.h"

namespace kord {
namespace {

using testing::GridFixture;

// The program's texts for one test; the other tests of this program read the built-in ones.
class LocalizedGrid : public ::testing::Test {
protected:
    // The texts are shared by the whole program, so each key the data module may have replaced
    // goes back to its built-in text. Without this, later tests that look up English items would
    // fail.
    ~LocalizedGrid() override {
        for (const TLocalizedString& pair : LocalizedStrings())
            cxSetResourceString(pair.key, pair.key.builtIn);
    }

    // Declared before the grid, so it is constructed first and the grid is built with the texts
    // already installed.
    TDataM dataModule_;
    GridFixture subject_;
};

// Lists the texts in menu order, depth first: a submenu's title is followed directly by its own
// items. Separators are left out so that whole lists can be compared.
QStringList ActionTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        texts << action->text();
        if (action->menu() != nullptr) texts << ActionTexts(*action->menu());
    }
    return texts;
}

// Runs a dialog's Apply, which is to refuse a value with a message box; closes the box and tells
// the texts of its buttons.
QStringList ButtonsOfRefusal(const std::function<bool()>& apply) {
    // Shared with the timer's lambda, which may run after this function has returned if apply()
    // opens no box.
    auto texts = std::make_shared<QStringList>();
    testing::ExpectModalDialogOnce<QMessageBox>();
    // Queued before apply() because the message box blocks in its own event loop; the timer fires
    // inside that loop, and closing the box lets apply() return.
    QTimer::singleShot(0, [texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no box the list stays empty, and the caller's comparison with the expected button
        // fails.
        if (box == nullptr) return;
        for (const QAbstractButton* button : box->buttons()) *texts << button->text();
        box->close();
    });
    EXPECT_FALSE(apply());
    return *texts;
}

TEST_F(LocalizedGrid, AnEmptyGridAndItsHeaderMenuReadUkrainian) {
    subject_.Attach({});
    EXPECT_EQ(AnsiToUtf8(subject_.view->ViewInfo().EmptyText()), "Відсутні дані");
    subject_.view->OptionsView().Footer = true;
    QMenu menu;
    // The menu is filled directly and never shown, so no click or modal handling is needed.
    FillHeaderMenu(menu, *subject_.view, subject_.count);
    const QStringList texts = ActionTexts(menu);
    for (const char* text :
         {"Сортувати по зростанню", "Сортувати по убуванню", "Відмінити сортування",
          "Групувати по цьому полю", "Панель для групування", "Вирівнювання", "Вилучити цю колонку",
          "Налаштування видимості колонок", "Підібрати ширину", "Підібрати ширину для всіх колонок",
          "Підвал сітки", "Підвал групи"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST_F(LocalizedGrid, AFilterListStartsWithAllAndCustom) {
    subject_.Attach({{"Ліцей", 5}, {"Гімназія", 3}});
    const std::vector<TcxFilterListEntry> entries =
        FilterListEntries(*subject_.view, *subject_.name);
    // An assertion rather than an expectation, since the lines below index the first two entries.
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(AnsiToUtf8(entries[0].Text), "(Всі)");
    EXPECT_EQ(AnsiToUtf8(entries[1].Text), "(Налаштувати...)");
}

TEST_F(LocalizedGrid, TheInvalidValueBoxOfBothFilterDialogsAnswersInUkrainian) {
    subject_.Attach({{"Ліцей", 5}});
    // Compared as a whole list, so the box must have this one button and no other.
    const QStringList ok = {QString::fromUtf8("ОК")};

    TcxCustomFilterDialog custom(&subject_.grid, *subject_.view, *subject_.count);
    // The count column takes numbers, so a word makes Apply refuse the condition.
    custom.SetCondition(0, TcxFilterOperatorKind::foLess, QString::fromUtf8("сто"));
    EXPECT_EQ(ButtonsOfRefusal([&] { return custom.Apply(); }), ok);

    TcxFilterBuilderDialog builder(&subject_.grid, *subject_.view);
    QTreeWidgetItem* condition = builder.AddCondition();
    // In a condition's row, item widget 0 chooses the column and item widget 2 holds the value.
    auto* columns = static_cast<QComboBox*>(builder.Tree().itemWidget(condition, 0));
    // Found by the column's index stored as item data, so the test depends neither on captions nor
    // on the order of the list.
    columns->setCurrentIndex(columns->findData(subject_.count->Index()));
    static_cast<QComboBox*>(builder.Tree().itemWidget(condition, 2))->setEditText("abc");
    EXPECT_EQ(ButtonsOfRefusal([&] { return builder.Apply(); }), ok);
}

TEST_F(LocalizedGrid, TheFooterMenuAndTheFilterBuildersFileButtonsReadUkrainian) {
    subject_.Attach({{"Ліцей", 5}});
    QMenu footer;
    // -1 asks for the menu of the view's own footer; the 0 further down asks for that of the first
    // grouping level.
    FillFooterMenu(footer, *subject_.view, *subject_.count, -1);
    // Equality checks the order too, and that nothing else is in the menu.
    EXPECT_EQ(ActionTexts(footer),
              (QStringList{QString::fromUtf8("Сума"), QString::fromUtf8("Мінімальне значення"),
                           QString::fromUtf8("Максимальне значення"),
                           QString::fromUtf8("Кількість рядків"),
                           QString::fromUtf8("Середнє значення"), QString::fromUtf8("Нічого")}));
    QMenu group;
    FillFooterMenu(group, *subject_.view, *subject_.count, 0);
    // The trailing space belongs to the text: the group footer's last item differs from the view
    // footer's by just that.
    EXPECT_EQ(ActionTexts(group).back(), QString::fromUtf8("Нічого "));

    TcxFilterBuilderDialog builder(&subject_.grid, *subject_.view);
    QStringList buttons;
    // findChildren searches the whole widget tree, including buttons not on screen, so the dialog
    // need not be shown.
    for (const QPushButton* button : builder.findChildren<QPushButton*>())
        buttons << button->text();
    // text() keeps the & that marks a button's shortcut letter, so the expected texts carry it as
    // well.
    for (const char* text : {"&Відкрити...", "&Зберегти як...", "ОК", "Відмінити", "&Примінити"})
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(text))) << text;
}

}  // namespace
}  // namespace kord
