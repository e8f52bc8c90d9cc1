/*
 * Drives the grid over a few school rows and checks what the user would then see: row order,
 * focus, groups, filters, summaries and colours. Tests build a fresh GridFixture, attach rows and
 * either send mouse and key events to points taken from the view info or fill the menus and
 * dialogs directly and run their commands. Layout points go stale when the columns or rows change,
 * so they are read close to their use. Resource strings outlive a test, so a test that replaces
 * one must put its built-in text back.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>

#include "platform/core/texts/grid_strings.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/dialogs/custom_filter_dialog.h"
#include "platform/ui/grid/dialogs/filter_builder_dialog.h"
#include "platform/ui/grid/dialogs/filter_values.h"
#include "platform/ui/grid/view/view_info.h"
#include "platform/ui/grid/widget/grid_menus.h"
#include "tests/platform/ui/grid_fixture.h"
#include "tests/platform/ui/modal_dialog_guard.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

using testing::CenterOf;
using testing::GridFixture;
using Strings = std::vector<std::string>;

// The column must be visible. The centre keeps the click away from the right end, where the width
// is dragged and the filter button sits.
QPoint HeaderOf(const GridFixture& subject, const TcxGridColumn& column) {
    return CenterOf(subject.view->ViewInfo().ColumnHeaderOf(column)->OwnBounds());
}

// The second value is the type's code, shown as a caption: 3 is Гімназія, 5 is Ліцей and 1 is
// Загальноосвітня школа. The third is the count, 467 in total.
std::vector<testing::ResultRow> Schools() {
    return {{"Гімназія", 3, 40}, {"Ліцей", 5, 120}, {"Академія", 1, 300}, {"Гімназія №2", 3, 7}};
}

TEST(GridWidget, HeaderClicksSortAddAndClearSortKeys) {
    GridFixture subject;
    subject.Attach(Schools());
    // The rows start out sorted by name, not in the order they were attached.
    EXPECT_EQ(subject.Names(), (Strings{"Академія", "Гімназія", "Гімназія №2", "Ліцей"}));
    testing::Click(subject.grid, HeaderOf(subject, *subject.count));
    // A plain click replaces the sort by name with one by count, ascending: 7, 40, 120, 300. The
    // second click turns it round, so 300 comes first.
    EXPECT_EQ(subject.Names(), (Strings{"Гімназія №2", "Гімназія", "Ліцей", "Академія"}));
    EXPECT_EQ(subject.name->SortOrder(), TcxDataSortOrder::soNone);
    testing::Click(subject.grid, HeaderOf(subject, *subject.count));
    EXPECT_EQ(subject.Names().front(), "Академія");
    // Shift adds a key: by type, then by name descending within a type.
    testing::Click(subject.grid, HeaderOf(subject, *subject.type));
    // The first click with Shift adds the name ascending, the second turns it to descending; the
    // type stays the first key.
    testing::Click(subject.grid, HeaderOf(subject, *subject.name), Qt::ShiftModifier);
    testing::Click(subject.grid, HeaderOf(subject, *subject.name), Qt::ShiftModifier);
    // Types sort by caption, not by code: Гімназія (3), Загальноосвітня школа (1), Ліцей (5).
    // Within the first type the descending name puts №2 ahead.
    EXPECT_EQ(subject.Names(), (Strings{"Гімназія №2", "Гімназія", "Академія", "Ліцей"}));
    EXPECT_EQ(subject.name->SortIndex(), 1);
    // Control takes this one key out and leaves the other, so the names alone now sort,
    // descending.
    testing::Click(subject.grid, HeaderOf(subject, *subject.type), Qt::ControlModifier);
    EXPECT_EQ(subject.type->SortOrder(), TcxDataSortOrder::soNone);
    EXPECT_EQ(subject.Names().front(), "Ліцей");
}

TEST(GridWidget, DraggingASizableColumnsEdgeChangesItsWidth) {
    GridFixture subject;
    // Turned off so that the column takes exactly the width dragged, with no fitting to the width
    // of the view.
    subject.view->OptionsView().ColumnAutoWidth = false;
    subject.Attach(Schools());
    const TRect name = subject.view->ViewInfo().ColumnHeaderOf(*subject.name)->Bounds;
    const int y = name.Top + name.Height() / 2;
    testing::Drag(subject.grid, QPoint(name.Right, y), QPoint(name.Right + 55, y));
    EXPECT_EQ(subject.view->ViewInfo().ColumnHeaderOf(*subject.name)->Bounds.Width(),
              name.Width() + 55);
    // Not below its minimum; fixed columns have no edge to take.
    testing::Drag(subject.grid, QPoint(name.Right + 55, y), QPoint(name.Left, y));
    // The drag asks for a width of zero, from the right edge back to the left, and stops at the
    // minimum of 240.
    EXPECT_EQ(subject.name->Width(), 240);
    const TRect type = subject.view->ViewInfo().ColumnHeaderOf(*subject.type)->Bounds;
    EXPECT_NE(subject.view->ViewInfo().HitTest(type.Right, y).Kind,
              TcxGridHitKind::ColumnHeaderEdge);
}

TEST(GridWidget, KeysMoveTheFocusAndTheDataSetFollows) {
    // The grid is kept low so that a hundred rows do not fit and the paging and scrolling keys
    // have work to do.
    GridFixture subject(1400, 300);
    subject.Attach(testing::NumberedSchools(100));
    TcxGridDBBandedTableView& view = *subject.view;
    EXPECT_EQ(view.FocusedRecord().Index, 0);
    testing::Key(subject.grid, Qt::Key_Down);
    testing::Key(subject.grid, Qt::Key_Down);
    EXPECT_EQ(view.FocusedRecord().Index, 2);
    // The data set's current record must be the focused one: its name field is compared with the
    // text the view shows.
    EXPECT_EQ(AnsiToUtf8(subject.results.table.FieldByName("SCName").AsString()),
              AnsiToUtf8(view.DisplayText(view.FocusedRecord(), *subject.name)));
    testing::Key(subject.grid, Qt::Key_PageDown);
    const int page = view.FocusedRecord().Index;
    EXPECT_GT(page, 5);
    // The page's length depends on the row height, so only bounds are checked: more than five rows
    // on, and not above the first row in view.
    EXPECT_GE(page, view.TopRecordIndex());
    testing::Key(subject.grid, Qt::Key_End);
    EXPECT_EQ(view.FocusedRecord().Index, 99);
    // The end key scrolls only as far as needed to fill the view, so the top row is the last
    // permitted one and not row 99.
    EXPECT_EQ(view.TopRecordIndex(), view.ViewInfo().LastTopRecordIndex());
    testing::Key(subject.grid, Qt::Key_Home);
    EXPECT_EQ(view.FocusedRecord().Index, 0);
    EXPECT_EQ(view.TopRecordIndex(), 0);
    // At the first row there is nowhere to go, and the focus stays instead of wrapping round.
    testing::Key(subject.grid, Qt::Key_Up);
    EXPECT_EQ(view.FocusedRecord().Index, 0);
    testing::Wheel(subject.grid, QPoint(100, 100), -2);
    // Two notches down at three rows each; the wheel scrolls from row 0 to row 6.
    EXPECT_EQ(view.TopRecordIndex(), 6);
}

TEST(GridWidget, PlusAndMinusExpandAndCollapseGroupRows) {
    GridFixture subject;
    subject.Attach(Schools());
    subject.view->GroupByColumn(*subject.type, 0);
    // Grouping starts collapsed, so the four schools count as three records, one for each type.
    ASSERT_EQ(subject.view->RecordCount(), 3);
    testing::Key(subject.grid, Qt::Key_Plus, "+");
    // The first group, Гімназія, holds two schools: 3 + 2 = 5.
    EXPECT_EQ(subject.view->RecordCount(), 5);
    EXPECT_TRUE(subject.view->Records(0).Expanded);
    testing::Key(subject.grid, Qt::Key_Down);
    testing::Key(subject.grid, Qt::Key_Minus, "-");  // a data row: no group to collapse
    EXPECT_EQ(subject.view->RecordCount(), 5);
    // Back onto the group row, where the same key does collapse it.
    testing::Key(subject.grid, Qt::Key_Up);
    testing::Key(subject.grid, Qt::Key_Minus, "-");
    EXPECT_EQ(subject.view->RecordCount(), 3);
    // A click on the expand button opens the group.
    const TRect button = subject.view->ViewInfo().Rows()[2].ExpandButtonBounds;
    testing::Click(subject.grid, CenterOf(button));
    // The third group has a single school, so one record is added.
    EXPECT_EQ(subject.view->RecordCount(), 4);
}

TEST(GridWidget, TypingFindsTheFirstRowThatBeginsWithTheText) {
    GridFixture subject;
    subject.Attach(Schools());
    TcxGridDBBandedTableView& view = *subject.view;
    subject.grid.setFocus();
    testing::Type(subject.grid, QString::fromUtf8("гім"));
    EXPECT_EQ(AnsiToUtf8(view.IncSearchText()), "гім");
    // The search ignores case: the typed small letters find the capitalised Гімназія in row 1.
    EXPECT_EQ(view.FocusedRecord().Index, 1);
    EXPECT_EQ(view.IncSearchRecordIndex(), 1);
    testing::Type(subject.grid, QString::fromUtf8("назія №"));
    // Typing goes on from the text so far, and "гімназія №" no longer fits row 1, so the focus
    // moves on to Гімназія №2.
    EXPECT_EQ(view.FocusedRecord().Index, 2);
    testing::Type(subject.grid, QString::fromUtf8("x"));  // no such name: nothing moves
    EXPECT_EQ(view.FocusedRecord().Index, 2);
    // The letter that matched nothing is not kept either, so the next key continues from the last
    // text that was found.
    EXPECT_EQ(AnsiToUtf8(view.IncSearchText()), "гімназія №");
    testing::Key(subject.grid, Qt::Key_Backspace);
    EXPECT_EQ(AnsiToUtf8(view.IncSearchText()), "гімназія ");
    testing::Key(subject.grid, Qt::Key_Escape);
    // Minus one means no search is on. The letter typed next starts a new text instead of
    // extending the old one.
    EXPECT_EQ(view.IncSearchRecordIndex(), -1);
    testing::Type(subject.grid, QString::fromUtf8("Л"));
    EXPECT_EQ(view.FocusedRecord().Index, 3);
}

TEST(GridWidget, FilterListsOfferTheSpecialEntriesThenEachValueOnce) {
    GridFixture subject;
    // Two rows share type 3, to show that a value is listed once, and one name is empty, for the
    // blanks entry.
    subject.Attach({{"Б", 3}, {"А", 5}, {"В", 3}, {"", 1}});
    cxSetResourceString(scxFilterListAll, Utf8ToAnsi("(Всі)"));
    cxSetResourceString(scxFilterListCustom, Utf8ToAnsi("(Налаштувати...)"));
    const std::vector<TcxFilterListEntry> entries = FilterListEntries(*subject.view, *subject.type);
    Strings texts;
    for (const TcxFilterListEntry& entry : entries) texts.push_back(AnsiToUtf8(entry.Text));
    // Special entries take indices 0 to 3, so the values start at 4, sorted by caption. The two
    // blank entries were not replaced and show their built-in texts.
    EXPECT_EQ(texts, (Strings{"(Всі)", "(Налаштувати...)", "(Blanks)", "(NonBlanks)", "Гімназія",
                              "Загальноосвітня школа", "Ліцей"}));
    cxSetResourceString(scxFilterListAll, scxFilterListAll.builtIn);
    cxSetResourceString(scxFilterListCustom, scxFilterListCustom.builtIn);

    // Index 4 is Гімназія, the type of Б and В.
    ApplyFilterListEntry(*subject.view, *subject.type, entries[4]);
    EXPECT_EQ(subject.Names(), (Strings{"Б", "В"}));
    EXPECT_FALSE(subject.view->ViewInfo().FilterBox().Bounds.IsEmpty());
    // Index 2 is the blanks entry. A filter on a second column joins the first with AND.
    ApplyFilterListEntry(*subject.view, *subject.name,
                         FilterListEntries(*subject.view, *subject.name)[2]);
    EXPECT_TRUE(subject.Names().empty());  // no blank name among the gymnasiums
    ApplyFilterListEntry(*subject.view, *subject.type, entries[0]);
    // The "all" entry lifts only its own column's condition; the one on blank names still holds
    // and leaves the nameless school.
    EXPECT_EQ(subject.Names(), (Strings{""}));
    // The filter box's close button clears the whole filter.
    testing::Click(subject.grid, CenterOf(subject.view->ViewInfo().FilterBox().CloseButton));
    EXPECT_EQ(subject.view->RecordCount(), 4);
    EXPECT_TRUE(subject.view->ViewInfo().FilterBox().Bounds.IsEmpty());
}

// The list opened by a header's filter button: the entry in force is bold and current, the
// value under the pointer is highlighted, and the keys choose.
TEST(GridWidget, AFilterListMarksTheEntryInForceAndHighlightsTheHoveredOne) {
    GridFixture subject;
    subject.Attach({{"Б", 3}, {"А", 5}, {"В", 3}, {"", 1}});
    subject.grid.show();
    // Opens the list by a click four pixels inside the header's right edge. The check inside
    // cannot be an ASSERT, which would need a lambda that returns nothing.
    const auto open = [&subject]() -> QListWidget& {
        const TRect header = subject.view->ViewInfo().ColumnHeaderOf(*subject.type)->Bounds;
        testing::Click(subject.grid, QPoint(header.Right - 4, header.Top + header.Height() / 2));
        auto* list = subject.grid.findChild<QListWidget*>();
        EXPECT_NE(list, nullptr);
        return *list;
    };
    QListWidget& list = open();
    EXPECT_EQ(list.currentRow(), 0);  // "(All)": no filter yet
    EXPECT_TRUE(list.item(0)->font().bold());
    EXPECT_FALSE(list.item(4)->font().bold());
    const QRect hovered = list.visualItemRect(list.item(5));
    // A move with no button held: hovering alone makes the row current, without choosing it.
    testing::SendMouse(*list.viewport(), QEvent::MouseMove, hovered.center(), Qt::NoModifier,
                       Qt::NoButton);
    EXPECT_EQ(list.currentRow(), 5);
    // From the keyboard: up to "Гімназія" and Enter.
    list.setFocus();
    // The keys start from the hovered row, so one step up leads from row 5 to row 4.
    testing::Key(list, Qt::Key_Up);
    testing::Key(list, Qt::Key_Return);
    // Lets queued events run before the rows are read and the list is opened a second time.
    QApplication::processEvents();
    EXPECT_EQ(subject.Names(), (Strings{"Б", "В"}));
    QListWidget& again = open();
    EXPECT_EQ(again.currentRow(), 4);
    EXPECT_TRUE(again.item(4)->font().bold());
    EXPECT_FALSE(again.item(0)->font().bold());
    // Nothing was chosen this time, so the list is closed by hand before the grid goes away.
    again.window()->close();
}

TEST(GridWidget, TheHeaderMenuShowsTheCurrentTextsAndRunsItsCommands) {
    GridFixture subject;
    subject.Attach(Schools());
    // Must come before the menu is filled: the actions take their texts then and keep them after
    // the string is put back.
    cxSetResourceString(scxMenuSortDescending, Utf8ToAnsi("Сортувати по убуванню"));
    QMenu menu;
    FillHeaderMenu(menu, *subject.view, subject.count);
    // Keyed by text to find the commands. The ASSERTs below come before the lookups because
    // operator[] would insert a null action for a missing text.
    std::map<QString, QAction*> actions;
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator()) actions[action->text()] = action;
    }
    cxSetResourceString(scxMenuSortDescending, scxMenuSortDescending.builtIn);
    ASSERT_TRUE(actions.contains(QString::fromUtf8("Сортувати по убуванню")));
    ASSERT_TRUE(actions.contains("Group By This Field"));
    ASSERT_TRUE(actions.contains("Footer"));
    actions[QString::fromUtf8("Сортувати по убуванню")]->trigger();
    // Descending by count, so the school with 300 comes first.
    EXPECT_EQ(subject.Names().front(), "Академія");
    actions["Group By This Field"]->trigger();
    EXPECT_EQ(subject.count->GroupIndex(), 0);
    actions["Footer"]->trigger();
    EXPECT_TRUE(subject.view->OptionsView().Footer);
    actions["Remove This Column"]->trigger();
    EXPECT_FALSE(subject.count->Visible());

    // A column that may not be grouped keeps the menu entry, but disabled.
    subject.name->Options().Grouping = false;
    QMenu nameMenu;
    FillHeaderMenu(nameMenu, *subject.view, subject.name);
    for (QAction* action : nameMenu.actions()) {
        if (action->text() == "Group By This Field") {
            EXPECT_FALSE(action->isEnabled());
        }
    }
}

TEST(GridWidget, TheFooterMenuChoosesAColumnsSummary) {
    GridFixture subject;
    subject.Attach(Schools());
    subject.view->OptionsView().Footer = true;
    // Fills a new menu for each choice, so that it reflects the summaries of that moment. The -1
    // stands for the view's own footer here, not a group's. A text that is not in the menu
    // triggers nothing, and the checks on the footer then fail.
    const auto choose = [&](const QString& text, TcxGridColumn& column) {
        QMenu menu;
        FillFooterMenu(menu, *subject.view, column, -1);
        for (QAction* action : menu.actions()) {
            if (action->text() == text) {
                EXPECT_TRUE(action->isEnabled()) << text.toStdString();
                action->trigger();
            }
        }
    };
    choose("Sum", *subject.count);
    ASSERT_EQ(subject.view->ViewInfo().Footer().Cells.size(), 1u);
    // 40 + 120 + 300 + 7.
    EXPECT_EQ(subject.view->ViewInfo().Footer().Cells[0].Text, "467");
    choose("Max", *subject.count);
    // The second kind replaced the first: there is still one cell for the column, now with the
    // greatest count.
    EXPECT_EQ(subject.view->ViewInfo().Footer().Cells[0].Text, "300");
    choose("Count", *subject.name);
    EXPECT_EQ(subject.view->ViewInfo().Footer().Cells.size(), 2u);
    choose("None", *subject.count);
    // "None" takes away the count column's cell only; the one left is the number of names, 4.
    ASSERT_EQ(subject.view->ViewInfo().Footer().Cells.size(), 1u);
    EXPECT_EQ(subject.view->ViewInfo().Footer().Cells[0].Text, "4");
    QMenu names;
    FillFooterMenu(names, *subject.view, *subject.name, -1);
    for (QAction* action : names.actions()) {
        if (action->text() == "Sum" || action->text() == "Average") {
            EXPECT_FALSE(action->isEnabled());
        }
    }
}

TEST(GridWidget, TheCustomFilterDialogJoinsTwoConditionsAndRefusesWrongValues) {
    GridFixture subject;
    subject.Attach(Schools());
    // The dialog is never shown: conditions are set in code, and Apply does what confirming it
    // would.
    TcxCustomFilterDialog names(&subject.grid, *subject.view, *subject.name);
    names.SetCondition(0, TcxFilterOperatorKind::foLike, QString::fromUtf8("%ія"));
    names.SetCondition(1, TcxFilterOperatorKind::foLike, QString::fromUtf8("Лі%"));
    names.SetBoolOperator(TcxFilterBoolOperatorKind::fboOr);
    ASSERT_TRUE(names.Apply());
    // The first pattern wants the name to end in "ія", which Академія and Гімназія do and Гімназія
    // №2 does not; the second adds Ліцей.
    EXPECT_EQ(subject.Names(), (Strings{"Академія", "Гімназія", "Ліцей"}));

    TcxCustomFilterDialog counts(&subject.grid, *subject.view, *subject.count);
    counts.SetCondition(0, TcxFilterOperatorKind::foGreater, "50");
    counts.SetCondition(1, TcxFilterOperatorKind::foLess, QString::fromUtf8("сто"));
    testing::ExpectModalDialogOnce<QMessageBox>();  // the refusal
    // Queued before Apply, because the message box blocks until it is closed; its own event loop
    // runs this timer and closes it.
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    EXPECT_FALSE(counts.Apply());
    // One wrong value refuses the whole dialog: the valid condition, greater than 50, is not
    // applied either, or Гімназія with 40 would be gone.
    EXPECT_EQ(subject.Names(), (Strings{"Академія", "Гімназія", "Ліцей"}));
    // An empty operator drops the second condition, and with it the wrong value.
    counts.SetCondition(1, std::nullopt, {});
    ASSERT_TRUE(counts.Apply());
    // Of the three names left by the first dialog, Гімназія with 40 fails the new condition; 120
    // and 300 pass.
    EXPECT_EQ(subject.Names(), (Strings{"Академія", "Ліцей"}));
    // The name conditions stay; a new dialog for the name shows them.
    TcxCustomFilterDialog again(&subject.grid, *subject.view, *subject.name);
    EXPECT_TRUE(again.Apply());
    EXPECT_EQ(subject.Names(), (Strings{"Академія", "Ліцей"}));
}

TEST(GridWidget, TheFilterBuilderEditsTheWholeFilterAsATree) {
    GridFixture subject;
    subject.Attach(Schools());
    // Added to the filter before the builder is created, since the builder loads its tree from the
    // filter at that point.
    subject.view->DataController().Filter().Root().AddItem(
        subject.count->Index(), TcxFilterOperatorKind::foGreater, Variant(10), "10");
    TcxFilterBuilderDialog builder(&subject.grid, *subject.view);
    QTreeWidget& tree = builder.Tree();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    ASSERT_EQ(tree.topLevelItem(0)->childCount(), 1);  // the condition on the count, loaded
    // Count > 10 AND (name like "Г%" OR name like "Л%"), the group's conditions set in place.
    QTreeWidgetItem* group = builder.AddGroup();
    // Sets one condition through the editors in its row: column, operator, value. Entries are
    // found by their data, the column's index or the operator's number, so their order in the
    // boxes does not matter.
    const auto set = [&](QTreeWidgetItem* item, int column, TcxFilterOperatorKind op,
                         const QString& value) {
        auto* columns = static_cast<QComboBox*>(tree.itemWidget(item, 0));
        columns->setCurrentIndex(columns->findData(column));
        auto* operators = static_cast<QComboBox*>(tree.itemWidget(item, 1));
        operators->setCurrentIndex(operators->findData(static_cast<int>(op)));
        static_cast<QComboBox*>(tree.itemWidget(item, 2))->setEditText(value);
    };
    static_cast<QComboBox*>(tree.itemWidget(group, 0))->setCurrentIndex(1);  // OR
    set(group->child(0), subject.name->Index(), TcxFilterOperatorKind::foLike,
        QString::fromUtf8("Г%"));
    // AddCondition takes no parent; the current item tells it that the new condition belongs in
    // this group.
    tree.setCurrentItem(group);
    set(builder.AddCondition(), subject.name->Index(), TcxFilterOperatorKind::foLike,
        QString::fromUtf8("Л%"));
    ASSERT_TRUE(builder.Apply());
    // Гімназія №2 matches the group but its count is only 7; Академія has 300 but fits neither
    // pattern.
    EXPECT_EQ(subject.Names(), (Strings{"Гімназія", "Ліцей"}));

    // A value that is not a number leaves the filter as it was.
    tree.setCurrentItem(nullptr);
    set(builder.AddCondition(), subject.count->Index(), TcxFilterOperatorKind::foLess, "abc");
    testing::ExpectModalDialogOnce<QMessageBox>();  // the refusal
    // As with the custom filter, the timer has to be waiting before Apply opens the blocking
    // message.
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    EXPECT_FALSE(builder.Apply());
    EXPECT_EQ(subject.Names(), (Strings{"Гімназія", "Ліцей"}));
    // Empties the tree, the wrong condition included; the view's rows come back only once Apply
    // succeeds.
    builder.ClearAll();
    ASSERT_TRUE(builder.Apply());
    EXPECT_EQ(subject.view->RecordCount(), 4);
}

TEST(GridWidget, PaintsTheFocusedRowEvenAndOddRowsAndGridLines) {
    GridFixture subject;
    subject.Attach(Schools());
    // The focus goes to row 1, an odd one, so that its colour has to win over the odd rows' own.
    subject.view->SetFocusedRecordIndex(1);
    const QImage image = subject.grid.grab().toImage();
    const TcxGridTableViewInfo& info = subject.view->ViewInfo();
    // The colour of one pixel in a cell, dx from its left edge or, when negative, from its right.
    // The header's offset from the first header serves as the cell's index, as a row's cells
    // follow the headers' order. Two pixels below the top keeps clear of the cell's upper border.
    const auto colourAt = [&](int row, const TcxGridColumn& column, int dx) {
        const TcxGridRowViewInfo& r = info.Rows().at(static_cast<size_t>(row));
        const TRect cell =
            r.Cells.at(static_cast<size_t>(info.ColumnHeaderOf(column) - &info.ColumnHeaders()[0]))
                .Bounds;
        return image.pixelColor(dx < 0 ? cell.Right + dx : cell.Left + dx, cell.Top + 2);
    };
    // Rows 0 and 2 share the even colour, row 3 has the odd one and row 1 the focused one.
    EXPECT_EQ(colourAt(0, *subject.percents[3], 1), QColor(244, 248, 253));
    EXPECT_EQ(colourAt(1, *subject.percents[3], 1), QColor(171, 197, 216));
    EXPECT_EQ(colourAt(2, *subject.percents[3], 1), QColor(244, 248, 253));
    EXPECT_EQ(colourAt(3, *subject.percents[3], 1), QColor(249, 251, 251));
    // Minus one is the last pixel column inside the cell, where the vertical grid line is drawn.
    EXPECT_EQ(colourAt(0, *subject.percents[3], -1), QColor(0, 128, 128));
}

}  // namespace
}  // namespace kord
