/*
 * Finds a subject's page by its code and drives one main window through page changes and layout.
 * The position in kSubjects doubles as the page number, and pageIndex_ selects the grid, view and
 * caption that the session hands out.
 */
#include "tools/kord-export/subject_page.h"

#include <algorithm>
#include <cctype>

#include "data/subjects.h"

namespace kord {

std::optional<int> SubjectPageIndex(const std::string& code) {
    std::string upper = code;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (size_t page = 0; page < kSubjects.size(); ++page)
        if (kSubjects[page].code == upper) return static_cast<int>(page);
    return std::nullopt;
}

// `pageIndex` must be a position in kSubjects, such as SubjectPageIndex returns, because
// PageCaption indexes with it.
TSubjectPageSession::TSubjectPageSession(int pageIndex) : pageIndex_(pageIndex), form_(module_) {
    form_.ActivatePage(pageIndex);
}

TSubjectPageSession::TSubjectPageSession(int pageIndex, std::shared_ptr<const TTableSource> tables)
    : pageIndex_(pageIndex), form_(module_, std::move(tables)) {
    form_.ActivatePage(pageIndex);
}

void TSubjectPageSession::SetPage(int pageIndex) {
    pageIndex_ = pageIndex;
    form_.ActivatePage(pageIndex);
}

std::string TSubjectPageSession::PageCaption() const {
    return std::string(kSubjects[static_cast<size_t>(pageIndex_)].caption);
}

void TSubjectPageSession::LayOut(int width, int height) {
    TcxGrid& grid = form_.Grid(pageIndex_);
    // The new size is set first, so that the layout below is worked out for it.
    grid.resize(width, height);
    form_.View(pageIndex_).LayoutChanged();
}

}  // namespace kord
