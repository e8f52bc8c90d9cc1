#include "app/subject_view/subject_pages.h"

namespace kord {

const std::array<TSubjectPage, kSubjectPageCount>& SubjectPages() {
    static const std::array<TSubjectPage, kSubjectPageCount> pages = {{
        {"UKR", "tsUKR", "Українська мова та література"},
        {"UHT", "cxTabSheet2", "Історія України"},
        {"MAT", "cxTabSheet3", "Математика"},
        {"PHY", "cxTabSheet5", "Фізика"},
        {"CHM", "cxTabSheet6", "Хімія"},
        {"BIO", "cxTabSheet7", "Біологія"},
        {"GEO", "cxTabSheet8", "Географія"},
        {"ENG", "cxTabSheet4", "Англійська мова"},
        {"FRE", "cxTabSheet9", "Французька мова"},
        {"GER", "cxTabSheet10", "Німецька мова"},
        {"SPA", "cxTabSheet11", "Іспанська мова"},
    }};
    return pages;
}

std::string GridName(const TSubjectPage& page) {
    return "g" + std::string(page.code);
}

std::string ViewName(const TSubjectPage& page) {
    return GridName(page) + "T";
}

std::string LevelName(const TSubjectPage& page) {
    return GridName(page) + "L";
}

std::string PopupMenuName(const TSubjectPage& page) {
    return "gpm" + std::string(page.code);
}

}  // namespace kord
