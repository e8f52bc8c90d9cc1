// The viewer's options for writing a picture of its main window.
#pragma once

#include "app/shell/viewer_process.h"

namespace kord {

inline constexpr const char* kViewerUsage =
    "usage: kord-viewer [--shot FILE.png [--territory ID] [--page N] [--size WxH]]\n";

// False for an unknown option, a missing value, or options without --shot.
bool ParseViewerOptions(int argc, char* argv[], TMainFormPicture& picture);

}  // namespace kord
