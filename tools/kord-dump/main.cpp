// kord-dump STREAM [--fields DEFSTREAM]
// Loads a memory-table stream into a memory table and prints the table as CSV. The table's fields
// are the definitions of DEFSTREAM (a definition-only stream) or, without the option, STREAM's
// own; loading goes through the table's own reader, so the output shows what the viewer would see.
#include <cstdio>
#include <iostream>
#include <string>

#include "memtable/mem_data.h"
#include "memtable/stream_reader.h"
#include "platform/core/exceptions.h"
#include "tools/kord-dump/csv_dump.h"
#include "tools/kord-dump/table_from_definitions.h"

namespace {

constexpr const char* kUsage = "usage: kord-dump STREAM [--fields DEFSTREAM]\n";

struct Arguments {
    std::string stream;
    std::string definitions;
};

bool ParseArguments(int argc, char* argv[], Arguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--fields" && i + 1 < argc) {
            arguments.definitions = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && arguments.stream.empty()) {
            arguments.stream = arg;
        } else {
            return false;
        }
    }
    return !arguments.stream.empty();
}

}  // namespace

int main(int argc, char* argv[]) {
    Arguments arguments;
    if (!ParseArguments(argc, argv, arguments)) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    try {
        kord::TMemoryStream data;
        data.LoadFromFile(arguments.stream);
        kord::TMemoryStream definitions;
        if (!arguments.definitions.empty()) definitions.LoadFromFile(arguments.definitions);
        kord::TMemoryStream& source = arguments.definitions.empty() ? data : definitions;
        kord::TdxMemData table("mdDump");
        kord::AddFieldsOfStream(table, source);
        data.SetPosition(0);
        table.LoadFromStream(data);
        std::ios::sync_with_stdio(false);
        kord::DumpTableAsCsv(table, std::cout);
        std::cout.flush();
        return std::cout ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kord-dump: %s\n", error.what());
        return 1;
    }
}
