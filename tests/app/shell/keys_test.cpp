// Every key of the main window, pressed as a user presses it: page switching from anywhere, the
// export and About commands, the panes in turn, the menus of rows and columns and the filter
// lists, and the keys that stay as they were (PageDown in the grid, F10 that does nothing).
#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "app/search/search_field.h"
#include "main_form_fixture.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/view/view_info.h"
#include "tests/platform/ui/modal_dialog_guard.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

using testing::MainFormFixture;
using testing::Utf8;

// Keys are sent to whichever widget has the focus, and Qt reports a focus widget only in an active
// window. The tests therefore rest on the window being active before the first key and again after
// each menu or dialog.
class Keys : public ::testing::Test {
protected:
    Keys() {
        form_.activateWindow();
        // An assertion that returns cannot stand in a constructor, so a window that does not
        // become active is recorded as a failure and the test still runs.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form_));
    }
    // The window active again after a menu or dialog, with the keyboard focus on `widget`.
    void FocusOn(QWidget& widget) {
        form_.activateWindow();
        // The wait comes before setFocus because in an inactive window the widget would not yet be
        // the one that focusWidget() returns, and Press would send its key elsewhere.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form_));
        widget.setFocus();
    }
    // A key as the window system delivers it to the focused widget: shortcuts first.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Looked up at each press, so a key follows the focus wherever the one before it moved it.
        // Without a focus widget the form itself gets the key.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &form_, static_cast<Qt::Key>(key), modifiers);
    }
    // The name of the modal dialog a key opens, which is then closed.
    QString ModalOpenedBy(int key, Qt::KeyboardModifiers modifiers) {
        QString opened;
        testing::ExpectModalDialogOnce("the dialog of the key",
                                       [](const QWidget&) { return true; });
        // Armed before the key is pressed: a dialog run modally holds Press until it closes, so
        // only a timer running in the dialog's own loop can read and close it. If no dialog is
        // found the result stays empty, and the caller's comparison fails.
        QTimer::singleShot(0, [&opened] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            // Gives, for example, "QFileDialog:Файл Excel". The tests take the title as all that
            // follows the first colon, so a title may hold colons but the class name may not.
            opened =
                QString::fromLatin1(modal->metaObject()->className()) + ":" + modal->windowTitle();
            // Rejecting ends a dialog as Cancel does, so the save dialog closes without a file
            // being accepted.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        Press(key, modifiers);
        return opened;
    }

    MainFormFixture fixture_;
    // Must stay below fixture_, since members are initialised in the order they are declared and
    // this one refers into the other.
    TMainForm& form_ = fixture_.form;
};

TEST_F(Keys, CtrlTabAndCtrlShiftTabSwitchPagesFromTheTreeAndFromTheGrid) {
    form_.tlRegions.setFocus();
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form_.pcGrid.ActivePageIndex(), 1);
    EXPECT_TRUE(form_.tlRegions.hasFocus()) << "the focus stays where it was";
    // Qt reports Tab with Shift as Key_Backtab, so the key and the modifier are both given, as a
    // real keyboard would send them.
    Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form_.pcGrid.ActivePageIndex(), 0);
    // From the grid, round the ends; the focus goes with the page to its grid.
    form_.ActiveGrid().setFocus();
    // Page 0 is active, so a step back has to wrap to page 10, and the step forward after it has
    // to wrap to 0 again.
    Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form_.pcGrid.ActivePageIndex(), 10);
    // ActiveGrid() is asked again after each switch, because the grid that should now have the
    // focus is a different widget.
    EXPECT_TRUE(form_.ActiveGrid().hasFocus());
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form_.pcGrid.ActivePageIndex(), 0);
    EXPECT_TRUE(form_.ActiveGrid().hasFocus());
}

TEST_F(Keys, PageDownStaysTheGridsAndF10ChangesNothing) {
    ASSERT_TRUE(form_.FocusTerritory("0500000000"));  // a region: many rows
    TcxGridDBBandedTableView& view = form_.View(0);
    // With more than 20 rows there is room for a jump of a page from the first row.
    ASSERT_GT(view.RecordCount(), 20);
    form_.ActiveGrid().setFocus();
    view.SetFocusedRecordIndex(0);
    Press(Qt::Key_PageDown);
    EXPECT_EQ(form_.pcGrid.ActivePageIndex(), 0);
    // An index of 1 is what a single step down would give, so the key has to move further than
    // that to count as a page.
    EXPECT_GT(view.FocusedRecord().Index, 1);
    const int focused = view.FocusedRecord().Index;
    const QString caption = form_.gb.Caption();
    Press(Qt::Key_F10);
    EXPECT_EQ(view.FocusedRecord().Index, focused);
    EXPECT_EQ(form_.gb.Caption(), caption);
    EXPECT_EQ(form_.pcGrid.ActivePageIndex(), 0);
    // These catch a menu or a dialog shown without a loop of its own; one that ran a loop would
    // have held Press.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Keys, CtrlEOpensTheExportsSaveDialogAndF1TheAboutBox) {
    form_.tlRegions.setFocus();
    const QString excel = ModalOpenedBy(Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(excel.startsWith(QStringLiteral("QFileDialog:"))) << excel.toStdString();
    EXPECT_EQ(Utf8(excel.section(':', 1)), "Файл Excel");
    EXPECT_EQ(Utf8(form_.acExcel.Hint()), "Експорт в MS EXCEL") << "the hint stays as it was";
    // The closed dialog may have left the window inactive. F1 is pressed from the grid where
    // Ctrl+E was pressed from the tree, so the two commands are tried from different panes.
    FocusOn(form_.ActiveGrid());
    const QString about = ModalOpenedBy(Qt::Key_F1, Qt::NoModifier);
    EXPECT_EQ(Utf8(about.section(':', 1)), "Про проект...");
}

TEST_F(Keys, F6AndShiftF6MoveBetweenTheTreeTheGridAndTheSearchField) {
    form_.tlRegions.setFocus();
    Press(Qt::Key_F6);
    EXPECT_TRUE(form_.ActiveGrid().hasFocus());
    Press(Qt::Key_F6);
    EXPECT_TRUE(form_.SearchField().hasFocus());
    Press(Qt::Key_F6);
    EXPECT_TRUE(form_.tlRegions.hasFocus());
    // The focus is back on the tree after a full round, so the backward step must go straight to
    // the search field, the last pane of the forward order.
    Press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(form_.SearchField().hasFocus());
    Press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(form_.ActiveGrid().hasFocus());
    // With another page active, F6 must find the grid at the time of the key and not keep to the
    // one it went to before.
    form_.ActivatePage(4);
    form_.tlRegions.setFocus();
    Press(Qt::Key_F6);
    EXPECT_TRUE(form_.Grid(4).hasFocus()) << "the grid of the active page";
}

TEST_F(Keys, TheMenuKeyAndShiftF10OpenTheFocusedRowsMenuWithTheColumnsMenus) {
    ASSERT_TRUE(form_.FocusTerritory("0510300000"));
    TcxGrid& grid = form_.ActiveGrid();
    TcxGridDBBandedTableView& view = form_.View(0);
    // The third row is focused, so a menu opened at the first row or at the top of the grid would
    // fail the check of its position.
    view.SetFocusedRecordIndex(2);
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
    } menuKeys[] = {{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& menuKey : menuKeys) {
        const int key = menuKey.key;
        const Qt::KeyboardModifiers modifiers = menuKey.modifiers;
        // Repeated in each round, since the menu of the round before may have taken the activation
        // and the focus.
        FocusOn(grid);
        QRect shownAt;
        // The place of the menu can be read only while it is open, so the timer is set before the
        // key and fires while the menu is up. Without a popup the rectangle stays null.
        QTimer::singleShot(0, [&shownAt] {
            if (QWidget* menu = QApplication::activePopupWidget()) shownAt = menu->geometry();
        });
        const testing::ShownMenu menu = testing::ChooseInMenu([&] { Press(key, modifiers); }, {});
        EXPECT_TRUE(menu.texts.contains(QString::fromUtf8("Колонки"))) << key;
        EXPECT_TRUE(menu.texts.contains(QString::fromUtf8("Назва"))) << key;
        EXPECT_GT(menu.texts.size(), 20) << "the row's own commands and the columns' menus";
        const TcxGridRowViewInfo& row = view.ViewInfo().Rows().at(2);
        EXPECT_EQ(shownAt.top(), grid.mapToGlobal(QPoint(0, row.Bounds.Bottom)).y())
            << "the menu opens below the focused row";
        EXPECT_EQ(view.FocusedRecord().Index, 2);
    }
    // From the row's menu: a column's filter list.
    FocusOn(grid);
    // The captions are the path through the menus, one for each level: the columns, the column,
    // its command.
    testing::ChooseInMenu(
        [&] { Press(Qt::Key_Menu); },
        {QString::fromUtf8("Колонки"), QString::fromUtf8("Тип"), QString::fromUtf8("Фільтр...")});
    QApplication::processEvents();
    auto* list = grid.findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    // The list sits in a window of its own, and closing that window rather than the list clears
    // the way for the next keys.
    list->window()->close();
    // On an empty grid the keys open the header menu.
    ASSERT_TRUE(form_.FocusTerritory("0000000000"));
    FocusOn(grid);
    const testing::ShownMenu header = testing::ChooseInMenu([&] { Press(Qt::Key_Menu); }, {});
    EXPECT_TRUE(header.texts.contains(QString::fromUtf8("Сортувати по зростанню")));
}

TEST_F(Keys, CtrlWithTheMenuKeyChoosesAColumnForItsHeaderMenuAndItsFilterList) {
    ASSERT_TRUE(form_.FocusTerritory("0510300000"));
    TcxGrid& grid = form_.ActiveGrid();
    TcxGridDBBandedTableView& view = form_.View(0);
    grid.setFocus();
    // The header menu of "взяли участь": sort descending.
    const testing::ShownMenu menu = testing::ChooseInMenu(
        [&] { Press(Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier); },
        {QString::fromUtf8("взяли участь"), QString::fromUtf8("Сортувати по убуванню")});
    for (const char* caption : {"Назва", "Тип", "взяли участь", "від 100 до 123.5", "200"})
        EXPECT_TRUE(menu.texts.contains(QString::fromUtf8(caption))) << caption;
    // The column is chosen by its caption and checked by its field name, which shows that the
    // command reached the column the menu named.
    EXPECT_EQ(view.FindColumnByFieldName("C")->SortOrder(), TcxDataSortOrder::soDescending);
    // The filter list of "Тип", from the menu key with Ctrl, worked with the arrows and Enter.
    FocusOn(grid);
    testing::ChooseInMenu([&] { Press(Qt::Key_Menu, Qt::ControlModifier); },
                          {QString::fromUtf8("Тип"), QString::fromUtf8("Фільтр...")});
    QApplication::processEvents();
    auto* list = grid.findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->hasFocus());
    // The arrows below count from this row: four steps down from 0 lead to row 4, the fifth entry.
    EXPECT_EQ(list->currentRow(), 0);
    const int before = view.RecordCount();
    for (int step = 0; step < 4; ++step) QTest::keyClick(list, Qt::Key_Down);
    // Read before Return is pressed, since the choice may close the list and take its items with
    // it.
    const QString chosen = list->currentItem()->text();
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_LT(view.RecordCount(), before);
    const TcxGridColumn& type = *view.FindColumnByFieldName("ScTypeID");
    // The entry chosen is a displayed text, so the rows are compared by what they display for the
    // type and not by the value they store.
    for (int row = 0; row < view.RecordCount(); ++row)
        EXPECT_EQ(ToQString(view.DisplayText(view.Records(row), type)), chosen);
}

}  // namespace
}  // namespace kord
