// Filter files through the filter builder's buttons: a filter saved and opened again reads back
// equal, and a damaged or foreign file is refused with a message and the filter unchanged.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/ui/grid/dialogs/filter_builder_dialog.h"
#include "platform/ui/grid/dialogs/filter_values.h"
#include "platform/ui/grid/model/filter_file.h"
#include "tests/platform/ui/grid_fixture.h"
#include "tests/platform/ui/modal_dialog_guard.h"

namespace kord {
namespace {

using testing::GridFixture;
using Strings = std::vector<std::string>;

// Each test starts with a grid of four schools and an empty folder of its own. Both tests go
// through Press, which drives a file dialog and a possible message box from timers, since the
// dialogs block the click that opens them.
class FilterFileDialog : public ::testing::Test {
protected:
    FilterFileDialog() {
        // A row is a name, a type code and a count. Only the first two pass the filter of
        // SetFilter: "Академія" has a count of 300 but neither the name nor the type, and
        // "Гімназія №2" matches by name but its 7 is not above 10.
        subject_.Attach({{"Гімназія \"Нова\"", 3, 40},
                         {"Ліцей", 5, 120},
                         {"Академія", 1, 300},
                         {"Гімназія №2", 3, 7}});
    }

    // The filter as the filter box shows it.
    std::string FilterText() const {
        return AnsiToUtf8(
            kord::FilterText(subject_.view->DataController().Filter(),
                             [this](int item) { return subject_.view->Columns(item).Caption(); }));
    }
    Strings Names() const {
        Strings names;
        for (int i = 0; i < subject_.view->RecordCount(); ++i)
            names.push_back(
                AnsiToUtf8(subject_.view->DisplayText(subject_.view->Records(i), *subject_.name)));
        return names;
    }
    // Count > 10 AND (name like "Гім%" OR the type is a lyceum) AND C10Per not blank.
    void SetFilter() {
        // The additions are bracketed by BeginUpdate and EndUpdate, and nothing in between returns
        // early, so the pair stays balanced.
        TcxDataFilterCriteria& filter = subject_.view->DataController().Filter();
        filter.BeginUpdate();
        filter.Root().AddItem(subject_.count->Index(), TcxFilterOperatorKind::foGreater,
                              Variant(int64_t{10}), "10");
        // AddItemList returns the new nested group. What is added to `either` is joined by OR,
        // while what is added to Root() stays at the top level.
        TcxFilterCriteriaItemList& either =
            filter.Root().AddItemList(TcxFilterBoolOperatorKind::fboOr);
        either.AddItem(subject_.name->Index(), TcxFilterOperatorKind::foLike,
                       Variant(Utf8ToAnsi("Гім%")), Utf8ToAnsi("Гім%"));
        either.AddItem(subject_.type->Index(), TcxFilterOperatorKind::foEqual,
                       Variant(Utf8ToAnsi("Ліцей")), Utf8ToAnsi("Ліцей"));
        // The percent columns count from zero, so index 9 is the field written as C10Per. The
        // operator compares with nothing, hence the null value and the empty text.
        filter.Root().AddItem(subject_.percents[9]->Index(), TcxFilterOperatorKind::foNonBlank,
                              Variant::Null(), {});
        filter.EndUpdate();
    }
    // Presses one of the builder's buttons; the file dialog it opens is answered with `path`,
    // and a message box that follows is read and closed.
    QString Press(TcxFilterBuilderDialog& builder, const char* button, const QString& path) {
        // Both timer functions hold a share of the string, so it lives as long as either of them.
        // It stays empty when no message box appears, which the tests read as success.
        auto message = std::make_shared<QString>();
        const auto files = testing::ExpectModalDialogs<QFileDialog>();
        const auto boxes = testing::ExpectModalDialogs<QMessageBox>();
        // The timer has to be set before the click: the click does not return until the file
        // dialog closes, so only the dialog's own event loop can run this function.
        QTimer::singleShot(0, [path, message] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            dialog->selectFile(path);
            // This is queued before accept() because the message box opens only after the file
            // dialog has ended; the function then runs in the box's event loop and closes it,
            // letting the click return.
            QTimer::singleShot(0, [message] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    *message = box->text();
                    box->close();
                }
            });
            // accept() is protected in QFileDialog but public in QDialog, and being virtual it
            // still runs the file dialog's version.
            static_cast<QDialog*>(dialog)->accept();  // as the Open or Save button does
        });
        // The text is compared whole, so callers give it with the mnemonic's ampersand and the
        // dots, as in "&Save As...".
        for (QPushButton* candidate : builder.findChildren<QPushButton*>()) {
            if (candidate->text() == QString::fromLatin1(button))
                QTest::mouseClick(candidate, Qt::LeftButton);
        }
        return *message;
    }
    QString Path(const char* name) const { return QDir(folder_.path()).filePath(name); }
    void Write(const QString& path, const std::string& bytes) {
        QFile file(path);
        // A failed assertion here leaves only Write, not the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    GridFixture subject_;
    // The folder and the files in it are removed when the fixture is destroyed.
    QTemporaryDir folder_;
};

TEST_F(FilterFileDialog, AFilterSavedAndOpenedAgainReadsBackEqual) {
    SetFilter();
    const std::string shown = FilterText();
    const Strings rows = Names();
    ASSERT_EQ(rows, (Strings{"Гімназія \"Нова\"", "Ліцей"}));
    {
        TcxFilterBuilderDialog builder(&subject_.grid, *subject_.view);
        builder.show();
        EXPECT_TRUE(Press(builder, "&Save As...", Path("schools.flt")).isEmpty());
    }
    QFile saved(Path("schools.flt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The bytes are compared exactly: conditions carry field names and not captions, each level is
    // indented by two more spaces, and the type is stored as its shown text, not its code.
    EXPECT_EQ(saved.readAll().toStdString(),
              "kord-filter 1\n"
              "and\n"
              "  C > 10\n"
              "  or\n"
              "    SCName like \"Гім%\"\n"
              "    ScTypeID = \"Ліцей\"\n"
              "  C10Per not-blank\n");
    // Saving leaves just the named file in the folder, with no working file beside it.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"schools.flt"});

    // With the filter cleared all four rows show, so the two rows found at the end can only come
    // from the opened file.
    subject_.view->DataController().Filter().Clear();
    EXPECT_EQ(Names().size(), 4u);
    TcxFilterBuilderDialog builder(&subject_.grid, *subject_.view);
    builder.show();
    EXPECT_TRUE(Press(builder, "&Open...", Path("schools.flt")).isEmpty());
    EXPECT_EQ(Names().size(), 4u);  // the file fills the builder; OK applies it
    for (QPushButton* button : builder.findChildren<QPushButton*>()) {
        if (button->text() == "OK") QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(FilterText(), shown);
    EXPECT_EQ(Names(), rows);
}

TEST_F(FilterFileDialog, DamagedForeignOrUnfittingFilesAreRefusedAndTheFilterStays) {
    SetFilter();
    const std::string shown = FilterText();
    // The first two files fail as text. The others are well formed but do not fit the grid: an
    // unknown column, a word and a fraction for the whole-number count, and a number for the text
    // column.
    const struct {
        std::string bytes;
        const char* message;
    } files[] = {
        {"kord-filter 1\nand\n  C > ten\n",
         "The file is not a filter file, or it is damaged (line 3)"},
        {"PK\x03\x04\x14\x00", "The file is not a filter file, or it is damaged (line 1)"},
        {"kord-filter 1\nand\n  Region = \"Вінниця\"\n",
         "The filter names the column \"Region\", which this grid does not have"},
        {"kord-filter 1\nor\n  C = \"сорок\"\n",
         "The filter's value on line 3 is not a value of the column \"C\""},
        {"kord-filter 1\nor\n  C = 4.5\n",
         "The filter's value on line 3 is not a value of the column \"C\""},
        {"kord-filter 1\nor\n  SCName = 12\n",
         "The filter's value on line 3 is not a value of the column \"SCName\""},
    };
    for (const auto& [bytes, message] : files) {
        Write(Path("bad.flt"), bytes);
        TcxFilterBuilderDialog builder(&subject_.grid, *subject_.view);
        builder.show();
        // The conditions are the children of the tree's root item. Their number shows that the
        // tree was not rebuilt, and applying the builder afterwards shows that their content is
        // unchanged too.
        const int conditions = builder.Tree().topLevelItem(0)->childCount();
        EXPECT_EQ(Press(builder, "&Open...", Path("bad.flt")).toStdString(), message);
        EXPECT_EQ(builder.Tree().topLevelItem(0)->childCount(), conditions);
        ASSERT_TRUE(builder.Apply());
        EXPECT_EQ(FilterText(), shown) << message;
    }
    // A pipe is refused at once: with no writer it would keep the window waiting for ever.
    ASSERT_EQ(::mkfifo(Path("pipe.flt").toLocal8Bit().constData(), 0600), 0);
    {
        TcxFilterBuilderDialog builder(&subject_.grid, *subject_.view);
        builder.show();
        // The pipe is created readable by its owner, so the refusal does not come from its
        // permissions.
        EXPECT_EQ(Press(builder, "&Open...", Path("pipe.flt")).toStdString(),
                  "The file " + Path("pipe.flt").toStdString() + " cannot be read");
    }
    // A file above the size cap is too large, not damaged on its first line.
    Write(Path("large.flt"), "kord-filter 1\nand\n" + std::string(kFilterFileMaxSize, ' '));
    {
        TcxFilterBuilderDialog builder(&subject_.grid, *subject_.view);
        builder.show();
        // The two opening lines take 18 bytes, so with the padding the file is 18 bytes over the
        // cap.
        EXPECT_EQ(Press(builder, "&Open...", Path("large.flt")).toStdString(),
                  "The file is larger than any filter file (1048576 bytes at most)");
        ASSERT_TRUE(builder.Apply());
        EXPECT_EQ(FilterText(), shown);
    }
    // A file that cannot be written leaves nothing behind.
    TcxFilterBuilderDialog builder(&subject_.grid, *subject_.view);
    builder.show();
    // The folder "missing" is never created, so the file has no place to be written to.
    const QString nowhere = Path("missing/folder.flt");
    EXPECT_EQ(Press(builder, "&Save As...", nowhere).toStdString(),
              "The file " + nowhere.toStdString() + " cannot be written");
    EXPECT_FALSE(QFile::exists(nowhere));
}

}  // namespace
}  // namespace kord
