// The subject pages: one page of pcGrid per subject in page order, each with a grid whose one
// level shows the subject's banded view, and the popup menu that gives the grid its header and
// footer menus.
#include <QVBoxLayout>

#include "app/shell/main_form.h"
#include "app/subject_view/subject_pages.h"
#include "app/subject_view/subject_view.h"
#include "data/data_module.h"

namespace kord {

namespace {

// The page control's tab style: flat tabs joined to the page.
constexpr int kFlatTabStyle = 9;

}  // namespace

void TMainForm::CreateSubjectPages() {
    pcGrid.setObjectName(QStringLiteral("pcGrid"));
    pcGrid.SetLookAndFeel({TcxLookAndFeelKind::lfUltraFlat, true});
    pcGrid.SetTabStyle(kFlatTabStyle);
    // The pages show the same schools in the same fonts: their texts are measured once for all.
    const auto lineCounts = std::make_shared<TcxLineCountCache>(32768);
    for (size_t i = 0; i < kSubjectCount; ++i) {
        const TSubject& page = kSubjects[i];
        TSubjectGrid& subject = subjects_[i];
        subject.page = &pcGrid.AddPage(
            std::string(page.sheet),
            QString::fromUtf8(page.caption.data(), static_cast<qsizetype>(page.caption.size())));
        auto* layout = new QVBoxLayout(subject.page);
        layout->setContentsMargins(0, 0, 0, 0);
        subject.grid = new TcxGrid(subject.page);
        subject.grid->setObjectName(QString::fromStdString(GridName(page)));
        subject.grid->setAccessibleName(subject.page->Caption());
        layout->addWidget(subject.grid);
        subject.view =
            &CreateSubjectView(*subject.grid, static_cast<int>(i), styles_, dataM_.dsSCType);
        subject.view->ShareLineCounts(lineCounts);
        subject.popupMenu = std::make_unique<TcxGridPopupMenu>(PopupMenuName(page));
        subject.popupMenu->SetGrid(subject.grid);
    }
    pcGrid.SetActivePageIndex(0);
}

std::array<TcxGrid*, kSubjectCount> TMainForm::Grids() const {
    std::array<TcxGrid*, kSubjectCount> grids{};
    for (size_t i = 0; i < kSubjectCount; ++i) grids[i] = subjects_[i].grid;
    return grids;
}

TcxGrid* TMainForm::FindGrid(std::string_view name) const {
    for (const TSubjectGrid& subject : subjects_) {
        if (subject.grid->objectName().toStdString() == name) return subject.grid;
    }
    return nullptr;
}

TcxGridDBBandedTableView* TMainForm::FindView(std::string_view name) const {
    for (size_t i = 0; i < kSubjectCount; ++i) {
        if (ViewName(kSubjects[i]) == name) return subjects_[i].view;
    }
    return nullptr;
}

TcxGridPopupMenu* TMainForm::FindPopupMenu(std::string_view name) const {
    for (const TSubjectGrid& subject : subjects_) {
        if (subject.popupMenu->Name() == name) return subject.popupMenu.get();
    }
    return nullptr;
}

TcxTabSheet* TMainForm::FindPage(std::string_view name) const {
    for (const TSubjectGrid& subject : subjects_) {
        if (subject.page->Name() == name) return subject.page;
    }
    return nullptr;
}

}  // namespace kord
