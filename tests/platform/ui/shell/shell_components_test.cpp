// The main window's small components on their own: the page control's pages and tab clicks, the
// save dialog's filter list as Qt's file dialog takes it and the name it keeps, the action list's
// pictures and handlers.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "platform/ui/shell/action_list.h"
#include "platform/ui/shell/image_list.h"
#include "platform/ui/shell/page_control.h"
#include "platform/ui/shell/save_dialog.h"
#include "tests/platform/ui/modal_dialog_guard.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

// The first page added is active without being selected. OnChange is attached after that, so the
// counter sees only changes made by the test.
TEST(PageControl, AClickOnATabShowsItsPageAndRaisesOnChange) {
    TcxPageControl control;
    control.resize(600, 300);
    TcxTabSheet& first = control.AddPage("tsFirst", QStringLiteral("Перша"));
    TcxTabSheet& second = control.AddPage("tsSecond", QStringLiteral("Друга"));
    control.show();
    QApplication::processEvents();
    ASSERT_EQ(control.ActivePage(), &first);
    EXPECT_EQ(second.PageIndex(), 1);
    int changes = 0;
    control.OnChange = [&](TcxPageControl&) { ++changes; };

    // TabRect answers in the control's coordinates, but the mouse event goes to the child widget
    // under that point, so the position is mapped into the child before clicking.
    const QRect tab = control.TabRect(1);
    QWidget* bar = control.childAt(tab.center());
    ASSERT_NE(bar, nullptr);
    testing::Click(*bar, bar->mapFrom(&control, tab.center()));
    EXPECT_EQ(control.ActivePageIndex(), 1);
    EXPECT_TRUE(second.isVisible());
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(changes, 1);

    control.SetActivePageIndex(7);  // no such page: nothing changes
    EXPECT_EQ(control.ActivePage(), &second);
    EXPECT_EQ(changes, 1);
}

// The filter string alternates label and pattern, separated by bars. "Tables|*.csv;*.txt|All|*"
// has four parts and gives two entries, with the semicolon turned into a space. A label that
// already ends with its pattern does not get it twice, and a label without a pattern gives no
// entry.
TEST(SaveDialog, FilterPairsBecomeQtNameFilters) {
    const struct {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"Microsoft Excel 4.0 Worksheet (*.xls)|*.xls", {"Microsoft Excel 4.0 Worksheet (*.xls)"}},
        {"Фільтри|*.flt", {"Фільтри (*.flt)"}},
        {"Tables|*.csv;*.txt|All|*", {"Tables (*.csv *.txt)", "All (*)"}},
        {"No pattern", {}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(TSaveDialog::NameFilters(QString::fromUtf8(test.filter)), test.expected)
            << test.filter;
    }
}

// A dot alone does not make an extension: the long name contains several, yet stays whole. Only an
// ending that belongs to one of the entries is exchanged, whatever its case, so "звіт.XLSX" with
// entry 0 becomes "звіт.xls" while "звіт.txt" is left alone. A name that is nothing but an
// extension, or is empty, also stays as it is.
TEST(SaveDialog, ChoosingAnEntryChangesOnlyAnEntrysExtension) {
    const QStringList filters = {QStringLiteral("Excel 97 (*.xls)"),
                                 QStringLiteral("Excel 2007 (*.xlsx)"), QStringLiteral("All (*)")};
    // Here the chosen entry is a zero-based index into filters, unlike the dialog's FilterIndex,
    // which counts from one.
    const struct {
        const char* name;
        int chosen;
        const char* result;
    } cases[] = {
        {"Фізика м.Київ, м.Київ. Дарницький район міста", 1,
         "Фізика м.Київ, м.Київ. Дарницький район міста"},
        {"Фізика м.Київ, м.Київ. Дарницький район міста", 0,
         "Фізика м.Київ, м.Київ. Дарницький район міста"},
        {"звіт.xls", 1, "звіт.xlsx"},
        {"звіт.XLSX", 0, "звіт.xls"},
        {"звіт.xls", 0, "звіт.xls"},
        {"звіт.txt", 1, "звіт.txt"},
        {"звіт.xls", 2, "звіт.xls"},  // an entry without an extension changes nothing
        {".xls", 1, ".xls"},
        {"", 1, ""},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(
            TSaveDialog::NameForEntry(QString::fromUtf8(test.name), filters, filters[test.chosen])
                .toStdString(),
            test.result)
            << test.name << " for entry " << test.chosen;
    }
}

// The dialog as a user works it: the proposed name survives a change to the second entry and back,
// a typed ".xls" turns into ".xlsx" with the entry, and the chosen entry is reported.
TEST(SaveDialog, TheProposedNameStaysWholeWhateverEntryIsChosen) {
    // This must outlive Execute, or the watch would report the file dialog and reject it.
    const auto shown = testing::ExpectModalDialogs<QFileDialog>();
    TSaveDialog dialog;
    dialog.Filter = QString::fromUtf8("Excel 97 (*.xls)|*.xls|Excel 2007 (*.xlsx)|*.xlsx");
    dialog.DefaultExt = QStringLiteral("xls");
    dialog.InitialDir = QDir::tempPath();
    const QString proposed = QString::fromUtf8("Фізика м.Київ, м.Київ. Дарницький район міста");
    dialog.FileName = proposed;
    std::vector<std::string> seen;  // the name after each step
    // Execute blocks in the dialog's own loop, so the user's steps are queued beforehand and run
    // once that loop is turning. The captured locals are still alive then, because the test is
    // waiting inside Execute.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (shown == nullptr) return;
        // These are the object names inside Qt's own file dialog; a native dialog has no such
        // children. In that case rejecting ends the loop instead of leaving the test waiting.
        auto* name = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* entries = shown->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        if (name == nullptr || entries == nullptr) return shown->reject();
        seen.push_back(name->text().toStdString());
        QTest::keyClick(entries, Qt::Key_Down);  // the second entry
        seen.push_back(name->text().toStdString());
        QTest::keyClick(entries, Qt::Key_Up);  // the first again
        seen.push_back(name->text().toStdString());
        name->setText(QStringLiteral("звіт.xls"));
        QTest::keyClick(entries, Qt::Key_Down);
        seen.push_back(name->text().toStdString());
        // The proposed name goes back in while the second entry is still selected, so accepting
        // tests a name with dots but no known extension.
        name->setText(proposed);
        // QFileDialog declares accept as protected, while QDialog has it public. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(shown)->accept();  // as the Save button does
    });
    ASSERT_TRUE(dialog.Execute());
    const std::string whole = proposed.toStdString();
    // The first three names are the proposal at the start, after moving down and after moving up;
    // the fourth is the typed "звіт.xls" after moving down again. If the queued steps gave up
    // early, the list would be empty and this comparison would fail.
    EXPECT_EQ(seen, (std::vector<std::string>{whole, whole, whole, "звіт.xlsx"}));
    // The name is expected without an added extension, although DefaultExt is set.
    EXPECT_EQ(QFileInfo(dialog.FileName).fileName(), proposed);
    EXPECT_EQ(dialog.FilterIndex, 2);
}

// The image indexes are set before the list has pictures, so SetImages has to update actions that
// already exist. With a single picture, index 0 gives an icon and index 5 gives none.
TEST(ActionList, ActionsTakeTheirPicturesFromTheListAndRunTheirHandlers) {
    TImageList pictures(16, 16);
    pictures.Add([](QPainter&) {});
    TActionList list;
    TAction& with = list.CreateAction("acWith");
    TAction& without = list.CreateAction("acWithout");
    with.SetImageIndex(0);
    without.SetImageIndex(5);
    EXPECT_TRUE(with.QtAction().icon().isNull()) << "no list yet";
    list.SetImages(&pictures);
    EXPECT_FALSE(with.QtAction().icon().isNull());
    EXPECT_TRUE(without.QtAction().icon().isNull()) << "no picture 5";
    EXPECT_EQ(list.FindAction("acWithout"), &without);
    EXPECT_EQ(list.FindAction("acNone"), nullptr);

    int runs = 0;
    // The comparison adds one only when the sender is this very action, so a call with another
    // sender would leave the count at zero.
    with.OnExecute = [&](TAction& sender) { runs += &sender == &with; };
    // Triggering the Qt action takes the route of a menu or toolbar click, which proves that it is
    // connected to OnExecute.
    with.QtAction().trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(without.Execute()) << "no handler";
}

}  // namespace
}  // namespace kord
