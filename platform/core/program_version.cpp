/*
 * Answers a lone --version argument with one line on standard output.
 */
#include "platform/core/program_version.h"

#include <cstdio>
#include <cstring>

namespace kord {

bool PrintVersionIfAsked(int argc, char* argv[], std::string_view program) {
    // argc is tested first, so argv[1] is read only when it exists.
    if (argc != 2 || std::strcmp(argv[1], "--version") != 0) return false;
    const std::string_view version = ProgramVersion();
    std::printf("%.*s %.*s\n", static_cast<int>(program.size()), program.data(),
                static_cast<int>(version.size()), version.data());
    return true;
}

}  // namespace kord
