// The version of the project's programs (1.0.0+git<commits>.<hash>), which each prints when asked
// with --version. The build defines it from the git history (cmake/KordVersion.cmake); a program
// links the library kord_version for it.
#pragma once

#include <string_view>

namespace kord {

std::string_view ProgramVersion();

// True when the one argument is --version: then "PROGRAM VERSION" and a line feed have been
// written to standard output, and the caller ends with status 0. It needs no display: a window
// program asks before it starts its windowing.
bool PrintVersionIfAsked(int argc, char* argv[], std::string_view program);

}  // namespace kord
