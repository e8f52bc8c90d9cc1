// csv2xls IN.csv OUT.xls [--merge R1:C1:R2:C2]... [--width COL:PIXELS]...
// Writes a UTF-8 CSV file as an Excel 97–2003 workbook; rows and columns count from 0.
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "platform/core/exceptions.h"
#include "platform/core/program_version.h"
#include "platform/core/streams.h"
#include "tools/csv2xls/csv_export.h"

namespace {

// What --help prints after the usage line.
constexpr const char* kHelp =
    "Writes the UTF-8 CSV file IN.csv as the Excel 97-2003 workbook OUT.xls.\n"
    "  --merge R1:C1:R2:C2  merges the cells from row R1, column C1 to row R2, column C2\n"
    "  --width COL:PIXELS   sets the width of column COL\n"
    "Rows and columns count from 0. Exit status: 0 written, 1 on any failure.\n";

}  // namespace

int main(int argc, char** argv) {
    if (kord::PrintVersionIfAsked(argc, argv, "csv2xls")) return 0;
    // Help is recognised only as the sole argument; beside others it goes to the parser.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kord::kCsv2XlsUsage, stdout);
        std::fputs("\n", stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    const auto parsed =
        kord::ParseCsv2XlsArguments(std::vector<std::string>(argv + 1, argv + argc));
    // The variant holds either a message or the options, so once the message case has returned,
    // std::get below cannot throw.
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "csv2xls: %s\n", message->c_str());
        return 1;
    }
    const auto& options = std::get<kord::CsvExportOptions>(parsed);
    try {
        const kord::FileContents input =
            kord::TFileStream(options.input, kord::FileMode::OpenRead).ReadToEnd();
        // A view into the bytes that `input` owns, which therefore has to live until the export
        // returns.
        const std::string_view csv(reinterpret_cast<const char*>(input.bytes.get()), input.size);
        // Warnings leave the exit status at 0, because the workbook has been written by the time
        // they are returned.
        for (const std::string& warning : kord::ExportCsvToWorkbook(csv, options)) {
            std::fprintf(stderr, "csv2xls: %s\n", warning.c_str());
        }
    } catch (const kord::CsvInputError& error) {
        std::fprintf(stderr, "csv2xls: %s: %s\n", options.input.c_str(), error.what());
        return 1;
    } catch (const kord::EStreamError& error) {  // names its file
        std::fprintf(stderr, "csv2xls: %s\n", error.what());
        return 1;
    } catch (const std::bad_alloc&) {
        // Printed from strings that already exist, so no new std::string is built when memory has
        // run out.
        std::fprintf(stderr, "csv2xls: %s: not enough memory to convert it\n",
                     options.input.c_str());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "csv2xls: %s: %s\n", options.input.c_str(), error.what());
        return 1;
    }
    return 0;
}
