// What a screen reader finds in the main window through Qt's accessibility interface, walked in
// the process as an assistive technology walks it: the toolbar's commands, the territory tree
// and its nodes, the page tabs, the grid as a table with its column headers and the cells of a
// school's row, and the dialogs' texts. (The focus events need a platform that carries them to a
// reader: tests/app/shell/at_spi_reader.py follows them over AT-SPI.)
#include <gtest/gtest.h>

#include <QAccessible>
#include <QRegularExpression>
#include <functional>
#include <vector>

#include "dialogs/about_box.h"
#include "dialogs/message_dialog.h"
#include "main_form_fixture.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/view/view_info.h"

namespace kord {
namespace {

using testing::MainFormFixture;
using testing::Utf8;

// The interfaces below `root`, depth first, that `match` accepts.
std::vector<QAccessibleInterface*> FindAll(QAccessibleInterface* root,
                                           const std::function<bool(QAccessibleInterface*)>& match,
                                           int depth = 0) {
    std::vector<QAccessibleInterface*> found;
    if (root == nullptr || depth > 12) return found;
    if (match(root)) found.push_back(root);
    // Tables are read through the table interface, not child by child.
    if (root->role() == QAccessible::Table) return found;
    for (int i = 0; i < root->childCount(); ++i) {
        for (QAccessibleInterface* below : FindAll(root->child(i), match, depth + 1))
            found.push_back(below);
    }
    return found;
}

QAccessibleInterface* FindOne(QAccessibleInterface* root, QAccessible::Role role,
                              const QString& name) {
    const auto found = FindAll(root, [&](QAccessibleInterface* item) {
        return item->role() == role && item->text(QAccessible::Name) == name;
    });
    return found.empty() ? nullptr : found.front();
}

QString Name(QAccessibleInterface* item) {
    return item != nullptr ? item->text(QAccessible::Name) : QString();
}

TEST(Accessibility, TheWindowNamesItsCommandsTreeTabsAndTerritory) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    ASSERT_TRUE(form.FocusTerritory("0510300000"));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Utf8(Name(window)), "Результати КОРД 2010");
    for (const char* command : {"Експорт в MS EXCEL", "Про нас...", "Вихід"})
        EXPECT_NE(FindOne(window, QAccessible::Button, QString::fromUtf8(command)), nullptr)
            << command;
    // The tree, its nodes by name, the focused one selected, the open ones open.
    QAccessibleInterface* tree = FindOne(window, QAccessible::Tree, QString::fromUtf8("Території"));
    ASSERT_NE(tree, nullptr);
    ASSERT_GT(tree->childCount(), 27);
    QAccessibleInterface* country = tree->child(0);
    EXPECT_EQ(country->role(), QAccessible::TreeItem);
    EXPECT_EQ(Utf8(Name(country)), "УКРАЇНА");
    EXPECT_TRUE(country->state().expanded);
    QAccessibleInterface* focused = nullptr;
    for (int i = 0; i < tree->childCount(); ++i) {
        if (tree->child(i)->state().selected) focused = tree->child(i);
    }
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(Utf8(Name(focused)), "м.Жмеринка");
    EXPECT_EQ(tree->indexOfChild(focused),
              form.tlRegions.Nodes().VisibleIndexOf(*form.tlRegions.FocusedNode()));
    // The search field, by what it finds.
    EXPECT_NE(FindOne(window, QAccessible::EditableText,
                      QString::fromUtf8("Пошук закладу або території (Ctrl+F)")),
              nullptr);
    // The territory the panel names, and the eleven page tabs.
    EXPECT_FALSE(FindAll(window, [](QAccessibleInterface* item) {
                     return Name(item) == QString::fromUtf8("Вінницька область, м.Жмеринка");
                 }).empty());
    const auto tabs = FindAll(
        window, [](QAccessibleInterface* item) { return item->role() == QAccessible::PageTab; });
    ASSERT_EQ(tabs.size(), 11u);
    EXPECT_EQ(Utf8(Name(tabs[0])), "Українська мова та література");
    EXPECT_EQ(Utf8(Name(tabs[10])), "Іспанська мова");
}

// Buttons that the controls make for themselves (the tab strip's scroll buttons, the toolbar's
// button for the commands it has no room for) are named in Ukrainian like the program's own,
// whatever the locale and whether or not they show at the moment.
TEST(Accessibility, EveryButtonOfTheWindowHasAUkrainianName) {
    MainFormFixture fixture;
    fixture.form.resize(800, 600);
    QApplication::processEvents();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&fixture.form);
    ASSERT_NE(window, nullptr);
    const auto buttons = FindAll(window, [](QAccessibleInterface* item) {
        return item->role() == QAccessible::Button || item->role() == QAccessible::CheckBox;
    });
    ASSERT_GE(buttons.size(), 6u);
    const QRegularExpression ukrainian(QStringLiteral("[А-ЯҐЄІЇа-яґєії]"));
    for (QAccessibleInterface* button : buttons) {
        EXPECT_TRUE(ukrainian.match(Name(button)).hasMatch())
            << button->object()->metaObject()->className() << " "
            << Utf8(button->object()->objectName()) << ": \"" << Utf8(Name(button)) << "\"";
    }
}

TEST(Accessibility, TheGridIsATableWhoseRowsReadAsTheyShow) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    ASSERT_TRUE(form.FocusTerritory("0510300000"));
    form.ActivatePage(2);
    TcxGridDBBandedTableView& view = form.View(2);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&form.Grid(2));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(Utf8(Name(table)), "Математика");
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), view.RecordCount());
    ASSERT_EQ(cells->columnCount(), 13);
    const char* const headers[] = {"Назва",
                                   "Тип",
                                   "взяли участь",
                                   "від 100 до 123.5",
                                   "від 124 до 135.5",
                                   "від 136 до 150",
                                   "від 150.5 до 161.5",
                                   "від 162 до 172.5",
                                   "від 173 до 183",
                                   "від 183.5 до 190",
                                   "від 190.5 до 195",
                                   "від 195.5 до 199.5",
                                   "200"};
    for (int column = 0; column < 13; ++column) {
        EXPECT_EQ(Utf8(cells->columnDescription(column)), headers[column]);
        QAccessibleInterface* header = cells->cellAt(-1, column);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(Utf8(Name(header)), headers[column]);
    }
    // A school's row, cell by cell, as the grid shows it; each cell knows its column header.
    const int row = 1;
    QStringList spoken;
    for (int column = 0; column < 13; ++column) {
        QAccessibleInterface* cell = cells->cellAt(row, column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        const TcxGridColumn& shown = *view.ViewInfo().ColumnHeaders()[column].Column;
        EXPECT_EQ(Name(cell), ToQString(view.DisplayText(view.Records(row), shown)));
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->rowIndex(), row);
        EXPECT_EQ(place->columnIndex(), column);
        ASSERT_EQ(place->columnHeaderCells().size(), 1);
        EXPECT_EQ(Utf8(Name(place->columnHeaderCells().front())), headers[column]);
        EXPECT_EQ(table->indexOfChild(cell), (row + 1) * 13 + column);
        spoken << Name(cell);
    }
    std::printf("row %d: %s\n", row, qPrintable(spoken.join(QStringLiteral(" | "))));
    EXPECT_EQ(Utf8(spoken[0]), AnsiToUtf8(view.DisplayText(view.Records(row),
                                                           *view.FindColumnByFieldName("SCName"))));
    EXPECT_EQ(Utf8(spoken[1]), AnsiToUtf8(view.DisplayText(
                                   view.Records(row), *view.FindColumnByFieldName("ScTypeID"))));
    // The focused row is the selected one; selecting a row from the reader focuses it.
    EXPECT_EQ(cells->selectedRows(), QList<int>{0});
    EXPECT_TRUE(cells->selectRow(3));
    EXPECT_EQ(view.FocusedRecord().Index, 3);
    EXPECT_TRUE(cells->cellAt(3, 0)->state().selected);
    EXPECT_FALSE(cells->cellAt(1, 0)->state().selected);
}

TEST(Accessibility, TheDialogsSayTheirTitleTextAndButtons) {
    MainFormFixture fixture;
    const auto message = TfrmDoalog::Create(QString::fromUtf8("Помилка збереження даних!"),
                                            TMsgDlgKind::Error, &fixture.form, [] {});
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(message.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(FindAll(dialog, [](QAccessibleInterface* item) {
                     return Name(item).contains(QString::fromUtf8("Помилка збереження даних!"));
                 }).empty());
    const auto buttons = FindAll(dialog, [&message](QAccessibleInterface* item) {
        return item->role() == QAccessible::Button && item->object() == &message->bOk;
    });
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_FALSE(Name(buttons.front()).isEmpty());
    EXPECT_EQ(Name(buttons.front()), message->bOk.text().remove(QChar('&')));
    const auto about = TfrmAbout::Create(&fixture.form);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(about.get());
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(FindAll(box, [](QAccessibleInterface* item) {
                     return Name(item).contains(QString::fromUtf8("КОРД 2010"));
                 }).empty());
}

}  // namespace
}  // namespace kord
