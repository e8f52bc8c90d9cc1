// The main window's "Експорт в MS EXCEL": the save dialog it opens for the active page and the
// focused territory, and the workbook written for the name chosen in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QTimer>
#include <filesystem>

#include "main_form_fixture.h"
#include "tests/export/workbook_reading.h"
#include "tests/platform/ui/modal_dialog_guard.h"

namespace kord::testing {
namespace {

namespace fs = std::filesystem;

TEST(MainFormExport, TheActivePagesGridGoesToTheNameChosenInTheSaveDialog) {
    MainFormFixture fixture;
    TMainForm& form = fixture.form;
    ASSERT_TRUE(form.FocusTerritory("0510300000"));  // м.Жмеринка
    form.ActivatePage(2);
    const auto saveDialogs = ExpectModalDialogs<QFileDialog>();
    const fs::path folder =
        fs::temp_directory_path() / ("kord_main_export_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string chosen = (folder / "Математика Вінницька область, м.Жмеринка").string();
    QString proposed, directory;
    QStringList filters;
    QString selectedFilter;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        proposed = dialog->selectedFiles().value(0);
        directory = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        selectedFilter = dialog->selectedNameFilter();
        dialog->selectFile(QString::fromStdString(chosen));
        static_cast<QDialog*>(dialog)->accept();  // as the Save button does
    });
    form.acExcel.Execute();
    EXPECT_EQ(directory, QCoreApplication::applicationDirPath());
    EXPECT_EQ(filters, (QStringList{"Microsoft Excel 4.0 Worksheet (*.xls)",
                                    QString::fromUtf8("Книга Excel 2007–365 (*.xlsx)")}));
    EXPECT_EQ(selectedFilter, filters.value(0)) << "the 97–2003 entry is the default";
    EXPECT_EQ(fs::path(proposed.toStdString()).filename().string(),
              "Математика Вінницька область, м.Жмеринка");
    // The city keeps its name: ".xls" is appended to what was chosen.
    const WorkbookReading sheet = ReadWorkbook(chosen + ".xls");
    ASSERT_TRUE(sheet.ok) << sheet.output;
    // The caption rows, the grid's rows, and the samples' note.
    const int rows = form.View(2).RecordCount();
    EXPECT_EQ(sheet.One("size"), std::to_string(rows + 3) + " 13");
    EXPECT_EQ(sheet.One("cell " + std::to_string(rows + 2) + " 0"),
              "text Демонстраційні дані — не справжні результати");
    EXPECT_EQ(sheet.One("cell 0 0"), "text Навчальний заклад");

    // The second entry chosen: the same name gets ".xlsx" and an Excel 2007+ workbook.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectNameFilter(dialog->nameFilters().value(1));
        dialog->selectFile(QString::fromStdString(chosen));
        static_cast<QDialog*>(dialog)->accept();
    });
    form.acExcel.Execute();
    EXPECT_TRUE(fs::is_regular_file(chosen + ".xlsx"));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace kord::testing
