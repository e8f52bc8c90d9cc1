/*
 * Derives component names from the subject code; the view's and level's names extend the grid's,
 * so changing its prefix changes all three.
 */
#include "app/subject_view/subject_pages.h"

namespace kord {

std::string GridName(const TSubject& subject) {
    return "g" + std::string(subject.code);
}

std::string ViewName(const TSubject& subject) {
    return GridName(subject) + "T";
}

std::string LevelName(const TSubject& subject) {
    return GridName(subject) + "L";
}

std::string PopupMenuName(const TSubject& subject) {
    return "gpm" + std::string(subject.code);
}

}  // namespace kord
