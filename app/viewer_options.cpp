/*
 * Turns the command line into a picture request, reading it as pairs of option and value. Numbers
 * are accepted only when the whole text is used up, and the first bad pair ends the parse, leaving
 * values from earlier pairs in the request.
 */
#include "app/viewer_options.h"

#include <cstdio>
#include <string>

namespace kord {

namespace {

bool ParseSize(const std::string& text, QSize& size) {
    int width = 0;
    int height = 0;
    char tail = 0;
    // The %c catches trailing text: "1280x800" yields 2 fields, "1280x800a" yields 3 and "1280"
    // only 1.
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) != 2) return false;
    if (width < 200 || height < 200 || width > 8000 || height > 8000) return false;
    size = QSize(width, height);
    return true;
}

bool ParsePage(const std::string& text, int& page) {
    std::size_t used = 0;
    try {
        page = std::stoi(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    // "3a" stops after one of two characters and is refused. The page's range is checked later, by
    // WriteMainFormPicture.
    return used == text.size();
}

}  // namespace

bool ParseViewerOptions(int argc, char* argv[], TMainFormPicture& picture) {
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc) return false;
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--shot") {
            picture.file = QString::fromLocal8Bit(value.c_str());
        } else if (option == "--territory") {
            picture.territory = value;
        } else if (option == "--page") {
            if (!ParsePage(value, picture.page)) return false;
        } else if (option == "--size") {
            if (!ParseSize(value, picture.size)) return false;
        } else {
            return false;
        }
    }
    return !picture.file.isEmpty();
}

}  // namespace kord
