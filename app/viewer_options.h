// The viewer's options for writing a picture of its main window.
#pragma once

#include "app/shell/viewer_process.h"

namespace kord {

inline constexpr const char* kViewerUsage =
    "usage: kord-viewer [--tables DIR | DIR] [--shot FILE.png [--territory ID] [--page N]\n"
    "                   [--size WxH]]\n";

// What --help prints after the usage line.
inline constexpr const char* kViewerHelp =
    "Shows the results of the 2010 school-leaving exam by territory and school; without\n"
    "options it opens the main window.\n"
    "  --tables DIR      shows the tables of DIR, which kord-import wrote, instead of the\n"
    "                    made-up samples the program carries (DIR alone does the same)\n"
    "  --shot FILE.png   writes a picture of the main window to FILE.png and exits\n"
    "  --territory ID    focuses the territory of code ID first (kord-export --list shows them)\n"
    "  --page N          shows subject page N first, 0 to 10 in the order of the tabs\n"
    "  --size WxH        the window's size in the picture, 200 to 8000 pixels (1280x800)\n"
    "  --help, --version this text, the program's version\n"
    "Exit status: 0; 1 when the tables do not load or the picture is not written; 2 for an\n"
    "unknown option or value.\n";

// False for an unknown option, a missing value, or options without --shot.
bool ParseViewerOptions(int argc, char* argv[], TMainFormPicture& picture);

}  // namespace kord
