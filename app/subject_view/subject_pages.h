// The names of a subject page's grid components, made from its subject code: grid gUKR, view
// gUKRT, level gUKRL, popup menu gpmUKR. The pages are the subjects of data/subjects.h, in page
// order, each with its page component and caption.
#pragma once

#include <string>

#include "data/subjects.h"

namespace kord {

std::string GridName(const TSubject& subject);       // "gUKR"
std::string ViewName(const TSubject& subject);       // "gUKRT"
std::string LevelName(const TSubject& subject);      // "gUKRL"
std::string PopupMenuName(const TSubject& subject);  // "gpmUKR"

}  // namespace kord
