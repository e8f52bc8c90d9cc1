// Printing a page's grid: the pages of a district and of a region as a PDF reader sees them
// (landscape, the captions on every page, the subject and territory at the head, the page numbers
// at the foot, the screen's colours), how the rows are shared out over the pages, and the print
// preview that Ctrl+P opens with its "Зберегти як PDF".
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "app/grid_print/grid_print.h"
#include "app/grid_print/print_preview_command.h"
#include "app/shell/main_form_features.h"
#include "main_form_fixture.h"
#include "tests/app/grid_print/pdf_pages.h"
#include "tests/platform/ui/kept_shots.h"
#include "tests/platform/ui/modal_dialog_guard.h"

namespace kord {
namespace {

namespace fs = std::filesystem;
using testing::MainFormFixture;

class Print : public ::testing::Test {
protected:
    Print() {
        folder_ = fs::temp_directory_path() / ("kord_print_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    ~Print() override { fs::remove_all(folder_); }
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
    TGridPrintHeading Heading() {
        return {QString::fromUtf8("Математика"), fixture_.form.gb.Caption()};
    }
    // Writes the grid of "Математика" for `territory` and reads it back.
    testing::PdfPages Printed(const char* territory, const std::string& name) {
        EXPECT_TRUE(fixture_.form.FocusTerritory(territory));
        fixture_.form.ActivatePage(2);
        EXPECT_TRUE(
            WriteGridPdf(QString::fromStdString(PathOf(name)), fixture_.form.View(2), Heading()));
        return testing::ReadPdf(PathOf(name));
    }

    MainFormFixture fixture_;
    fs::path folder_;
};

// Whether a picture holds a pixel near `colour`.
bool HasColour(const QImage& picture, QColor colour, int tolerance) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) <= tolerance &&
                std::abs(pixel.green() - colour.green()) <= tolerance &&
                std::abs(pixel.blue() - colour.blue()) <= tolerance)
                return true;
        }
    }
    return false;
}

TEST_F(Print, ADistrictFitsOneLandscapePageWithItsHeadingCaptionsAndPageNumber) {
    const testing::PdfPages pdf = Printed("0510300000", "district.pdf");
    ASSERT_EQ(pdf.PageCount(), 1) << pdf.info;
    EXPECT_TRUE(pdf.Landscape()) << pdf.info;
    const QString page = pdf.texts.front();
    EXPECT_TRUE(page.contains(QString::fromUtf8("Математика — Вінницька область, м.Жмеринка")));
    EXPECT_TRUE(page.contains(QString::fromUtf8("Навчальний заклад")));
    EXPECT_TRUE(page.contains(QString::fromUtf8("% абітурієнтів")));
    EXPECT_TRUE(page.contains(QString::fromUtf8("Сторінка 1 з 1")));
    // Every column on the page, the last band's last caption included.
    EXPECT_TRUE(page.contains(QString::fromUtf8("195.5")));
    // The screen's colours: the captions' blue, the even rows' tint, the grid lines' teal.
    const QImage picture = testing::PdfPagePicture(PathOf("district.pdf"), 1, PathOf("district"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(HasColour(picture, QColor(0, 0, 204), 40));
    EXPECT_TRUE(HasColour(picture, QColor(244, 248, 253), 1));
    EXPECT_TRUE(HasColour(picture, QColor(0, 128, 128), 30));
    EXPECT_FALSE(HasColour(picture, QColor(171, 197, 216), 1)) << "no row printed as selected";
}

TEST_F(Print, ARegionsRowsGoOverPagesThatEachCarryTheCaptions) {
    const testing::PdfPages pdf = Printed("0500000000", "region.pdf");
    ASSERT_GE(pdf.PageCount(), 2) << pdf.info;
    for (int i = 0; i < pdf.PageCount(); ++i) {
        const QString& page = pdf.texts[i];
        EXPECT_TRUE(page.contains(QString::fromUtf8("Математика — Вінницька область"))) << i;
        // The samples say what they are on every page, as their workbook does in its last row.
        EXPECT_TRUE(
            page.contains(QString::fromUtf8("Демонстраційні дані — не справжні результати")))
            << i;
        EXPECT_TRUE(page.contains(QString::fromUtf8("Район/Місто"))) << i;
        EXPECT_TRUE(page.contains(QString::fromUtf8("взяли"))) << i;
        EXPECT_TRUE(
            page.contains(QString::fromUtf8("Сторінка %1 з %2").arg(i + 1).arg(pdf.PageCount())))
            << i;
    }
    // Each row on exactly one page, in order: the pages start where the last ended.
    TcxGridDBBandedTableView& view = fixture_.form.View(2);
    const std::vector<int> starts = GridPrintPageStarts(view, 3300, 2300, 300);
    ASSERT_EQ(starts.front(), 0);
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_GT(starts[i], starts[i - 1]);
    EXPECT_LT(starts.back(), view.RecordCount());
}

TEST_F(Print, CtrlPOpensTheLandscapePreviewFromWhichSaveAsPdfWritesTheSamePages) {
    TMainForm& form = fixture_.form;
    ASSERT_TRUE(form.FocusTerritory("0500000000"));
    form.ActivatePage(2);
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.ActiveGrid().setFocus();
    const std::string saved = PathOf("saved");
    const auto previews = testing::ExpectModalDialogs<QPrintPreviewDialog>();
    const auto saveDialogs = testing::ExpectModalDialogs<QFileDialog>();
    int previewPages = 0;
    bool landscape = false;
    QString title;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (preview == nullptr) return;
        title = preview->windowTitle();
        auto* widget = preview->findChild<QPrintPreviewWidget*>();
        previewPages = widget != nullptr ? widget->pageCount() : 0;
        landscape = widget != nullptr && widget->orientation() == QPageLayout::Landscape;
        testing::KeepShot(*preview, QStringLiteral("print-preview"));
        QAction* pdf = preview->findChild<QAction*>(QStringLiteral("acSaveAsPdf"));
        if (pdf != nullptr) {
            EXPECT_EQ(pdf->text().toStdString(), "Зберегти як PDF");
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (dialog == nullptr) return;
                EXPECT_EQ(dialog->selectedFiles().value(0).section('/', -1).toStdString(),
                          "Математика Вінницька область.pdf");
                dialog->selectFile(QString::fromStdString(saved));
                static_cast<QDialog*>(dialog)->accept();
            });
            pdf->trigger();
        }
        preview->reject();
    });
    QTest::keyClick(&form.ActiveGrid(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(title.toStdString(), "Попередній перегляд друку");
    EXPECT_TRUE(landscape);
    const testing::PdfPages pdf = testing::ReadPdf(saved + ".pdf");
    EXPECT_GE(previewPages, 3) << "the region's pages and the open chart panel's chart";
    EXPECT_EQ(pdf.PageCount(), previewPages) << pdf.info;
    // The chart's page closes the file, under the same heading, with the last page number.
    ASSERT_GE(pdf.PageCount(), 1);
    const QString& chartPage = pdf.texts.back();
    EXPECT_TRUE(chartPage.contains(QString::fromUtf8("Математика — Вінницька область")));
    EXPECT_TRUE(chartPage.contains(QString::fromUtf8("Сторінка %1 з %1").arg(pdf.PageCount())));
    EXPECT_FALSE(chartPage.contains(QString::fromUtf8("взяли"))) << "no grid on the chart's page";
    const QString shots = qEnvironmentVariable("KORD_SHOTS_DIR");
    if (!shots.isEmpty()) {
        testing::PdfPagePicture(saved + ".pdf", pdf.PageCount(),
                                (shots + QStringLiteral("/print-chart-page")).toStdString());
    }

    // With the chart panel shut, the grid's pages alone.
    form.Features().ChartSplitter().CloseSplitter();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.ActiveGrid().setFocus();
    int shutPages = 0;
    QTimer::singleShot(0, [&shutPages] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (preview == nullptr) return;
        if (auto* widget = preview->findChild<QPrintPreviewWidget*>())
            shutPages = widget->pageCount();
        preview->reject();
    });
    QTest::keyClick(&form.ActiveGrid(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(shutPages, previewPages - 1);
}

}  // namespace
}  // namespace kord
