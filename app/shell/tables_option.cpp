/*
 * Cuts a leading --tables option out of the command line in place and turns its folder, or its
 * absence, into a table source.
 */
#include "app/shell/tables_option.h"

#include <cstring>

namespace kord {

std::optional<std::string> TakeTablesOption(int& argc, char* argv[]) {
    if (argc < 2 || std::strcmp(argv[1], "--tables") != 0) return std::nullopt;
    if (argc < 3) throw ETablesOptionError("--tables чекає теку таблиць");
    std::string folder = argv[2];
    // With "prog --tables D a", argc 4 becomes 2: a moves to argv[1], the null to argv[2].
    for (int i = 3; i <= argc; ++i) argv[i - 2] = argv[i];  // argv[argc] is the null pointer
    argc -= 2;
    return folder;
}

std::shared_ptr<const TTableSource> TablesOf(const std::optional<std::string>& folder) {
    if (folder) return TTableSource::FromFolder(*folder);
    return std::make_shared<const TTableSource>();
}

}  // namespace kord
