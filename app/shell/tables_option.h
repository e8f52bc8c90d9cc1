// The option that opens a folder of tables instead of the program's own, taken from the front of
// a command line before the rest is read as it always was:
//
//     kord-viewer --tables DIR [OPTION]...      kord-export --tables DIR ARGUMENT...
//
// so that every command line of the programs keeps its form with or without it.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/table_source.h"

namespace kord {

// "--tables" without a folder after it.
class ETablesOptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Takes "--tables DIR" from argv[1] and argv[2], moving the rest of the line down, and gives DIR;
// none when the line does not start with --tables.
std::optional<std::string> TakeTablesOption(int& argc, char* argv[]);

// The tables of `folder` (ETableFolderError), or the program's own without one.
std::shared_ptr<const TTableSource> TablesOf(const std::optional<std::string>& folder);

}  // namespace kord
