// kord-dump STREAM [--fields DEFSTREAM] [--sort FIELD [--desc]] [--locate FIELD[=VALUE]
//           [--partial]] [--ci]
// Loads a memory-table stream into a memory table and prints the table as CSV. The table's fields
// are the definitions of DEFSTREAM (a definition-only stream) or, without the option, STREAM's
// own; loading goes through the table's own reader, so the output shows what the viewer would see.
// --sort orders the loaded table by FIELD (descending with --desc) before it is printed.
// --locate searches the table, sorted or not, for VALUE in FIELD and prints only the record
// number found, or -1; VALUE is read as FIELD's type, FIELD= is the empty text and FIELD alone a
// null key. --partial lets VALUE match the start of a text; --ci ignores case in both.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "memtable/mem_data.h"
#include "memtable/table_stream_reader.h"
#include "platform/core/code_page.h"
#include "platform/core/exceptions.h"
#include "platform/core/program_version.h"
#include "tools/kord-dump/csv_dump.h"
#include "tools/kord-dump/locate_key.h"
#include "tools/kord-dump/table_from_definitions.h"

namespace {

constexpr const char* kUsage =
    "usage: kord-dump STREAM [--fields DEFSTREAM] [--sort FIELD [--desc]]\n"
    "                 [--locate FIELD[=VALUE] [--partial]] [--ci]\n";

constexpr const char* kHelp =
    "Prints a memory-table stream as CSV: RecId and the fields, one line per record.\n"
    "  --fields DEFSTREAM   declares the table from DEFSTREAM's definitions instead of STREAM's\n"
    "  --sort FIELD         orders the table by FIELD first; --desc descending\n"
    "  --locate FIELD=VALUE prints only the number of the record found, or -1;\n"
    "                       --partial matches the start of a text\n"
    "  --ci                 ignores case in sorting and searching\n";

struct Arguments {
    std::string stream;
    std::string definitions;
    std::optional<std::string> sortField;
    std::optional<kord::LocateRequest> locate;
    bool descending = false;
    bool ignoreCase = false;
    bool partial = false;
};

bool ParseArguments(int argc, char* argv[], Arguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--fields" && hasValue) {
            arguments.definitions = argv[++i];
        } else if (arg == "--sort" && hasValue) {
            arguments.sortField = argv[++i];
        } else if (arg == "--locate" && hasValue) {
            arguments.locate = kord::ParseLocateRequest(argv[++i]);
        } else if (arg == "--desc") {
            arguments.descending = true;
        } else if (arg == "--ci") {
            arguments.ignoreCase = true;
        } else if (arg == "--partial") {
            arguments.partial = true;
        } else if (!arg.empty() && arg[0] != '-' && arguments.stream.empty()) {
            arguments.stream = arg;
        } else {
            return false;
        }
    }
    return !arguments.stream.empty();
}

void Sort(kord::TdxMemData& table, const Arguments& arguments) {
    kord::TdxSortOptions options;
    if (arguments.descending) options.Include(kord::TdxSortOption::soDesc);
    if (arguments.ignoreCase) options.Include(kord::TdxSortOption::soCaseInsensitive);
    table.FieldByName(*arguments.sortField);  // a name of no field is an error here
    table.SetSortOptions(options);
    table.SetSortedField(*arguments.sortField);
}

int Locate(kord::TdxMemData& table, const Arguments& arguments) {
    const kord::LocateRequest& request = *arguments.locate;
    const kord::Variant key =
        kord::LocateKeyValue(table.FieldByName(request.fieldName), request.value);
    kord::TLocateOptions options;
    if (arguments.ignoreCase) options.Include(kord::TLocateOption::loCaseInsensitive);
    if (arguments.partial) options.Include(kord::TLocateOption::loPartialKey);
    return table.Locate(request.fieldName, key, options) ? table.RecNo() : -1;
}

// Tells how much of a stream the table did not take: a stream without a header, or one cut in the
// middle of a record, still shows what was read, and this says that it was not all.
void ReportUnreadBytes(kord::TStream& data, const std::string& path) {
    const int64_t unread = data.Size() - data.Position();
    if (unread <= 0) return;
    std::fprintf(stderr, "kord-dump: %s: %lld of %lld bytes were left unread\n", path.c_str(),
                 static_cast<long long>(unread), static_cast<long long>(data.Size()));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (kord::PrintVersionIfAsked(argc, argv, "kord-dump")) return 0;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    Arguments arguments;
    if (!ParseArguments(argc, argv, arguments)) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    // Failures of the system that do not say what they were about name the file being read.
    const std::string* reading = &arguments.stream;
    try {
        kord::TMemoryStream data;
        data.LoadFromFile(arguments.stream);
        kord::TMemoryStream definitions;
        if (!arguments.definitions.empty()) {
            reading = &arguments.definitions;
            definitions.LoadFromFile(arguments.definitions);
        }
        kord::TMemoryStream& source = arguments.definitions.empty() ? data : definitions;
        kord::TdxMemData table("mdDump");
        for (const kord::TFieldRenaming& renamed :
             kord::AddFieldsOfStream(table, source, data.Size()))
            std::fprintf(stderr, "kord-dump: %s: field %s is declared again; shown as %s\n",
                         reading->c_str(), kord::AnsiToUtf8(renamed.name).c_str(),
                         kord::AnsiToUtf8(renamed.shownAs).c_str());
        reading = &arguments.stream;
        kord::TMemoryStream distinct = kord::WithDistinctFieldNames(data);
        table.LoadFromStream(distinct);
        ReportUnreadBytes(distinct, arguments.stream);
        if (arguments.sortField) Sort(table, arguments);
        std::ios::sync_with_stdio(false);
        errno = 0;  // a failed write of the output leaves its reason here
        if (arguments.locate) {
            std::cout << Locate(table, arguments) << "\n";
        } else {
            kord::DumpTableAsCsv(table, std::cout);
        }
        std::cout.flush();
        if (std::cout) return 0;
        std::fprintf(stderr, "kord-dump: the output cannot be written: %s\n",
                     std::strerror(errno != 0 ? errno : EIO));
        return 1;
    } catch (const kord::Exception& error) {
        std::fprintf(stderr, "kord-dump: %s\n", error.what());
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "kord-dump: %s: not enough memory to load it\n", reading->c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kord-dump: %s: %s\n", reading->c_str(), error.what());
    }
    return 1;
}
