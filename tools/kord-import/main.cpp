// kord-import: the 24 tables of the viewer built from per-candidate result files.
//
//     kord-import CONFIG OUTDIR                 CONFIG names the files and maps their columns
//     kord-import --open-data FILE... OUTDIR    the public per-candidate files, as they are
//
// (tools/kord-import/README.md). OUTDIR receives the tables, one file per resource, their
// description kord-tables.txt and kord-import-report.txt with what could not be used, grouped by
// reason; it is replaced whole or not at all.
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "data/subjects.h"
#include "platform/core/program_version.h"
#include "tools/kord-import/candidate_file.h"
#include "tools/kord-import/import_config.h"
#include "tools/kord-import/input_file.h"
#include "tools/kord-import/open_data_layout.h"
#include "tools/kord-import/output_folder.h"
#include "tools/kord-import/result_tally.h"

namespace {

namespace fs = std::filesystem;
using namespace kord::import;

constexpr const char* kUsage =
    "Використання: kord-import НАЛАШТУВАННЯ ТЕКА\n"
    "              kord-import --open-data ФАЙЛ... ТЕКА\n"
    "Будує 24 таблиці результатів для kord-viewer --tables ТЕКА із файлів результатів\n"
    "учасників: названих у файлі НАЛАШТУВАННЯ, або відкритих даних (--open-data) такими, як\n"
    "їх оприлюднено, без налаштувань. ТЕКА має бути новою, порожньою або записаною\n"
    "kord-import раніше; її замінює ціла нова тека з таблицями, їхнім описом kord-tables.txt\n"
    "і звітом kord-import-report.txt про те, чого не вдалося використати. Формат налаштувань\n"
    "описано в README.md інструмента.\n"
    "Коди виходу: 0 — таблиці записано; 1 — не лишилося жодного придатного балу, файл не\n"
    "прочитано чи таблиць не записано; 2 — хибні аргументи чи налаштування.\n";

// 16 MiB. ReadAll refuses a longer file, so a large result file given as CONFIG by mistake ends in
// exit 2 instead of being loaded whole.
constexpr size_t kLongestConfig = size_t{16} << 20;

// A fault of the command line or of what it names: exit 2.
class ArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One of config and files is filled by ParseArguments, and ConfigOf tells the two forms apart by
// whether config is empty.
struct Arguments {
    std::string config;  // empty with --open-data
    std::vector<fs::path> files;
    fs::path folder;
};

// False leads to the usage text and exit 2. The open-data form needs the option, one file and the
// folder, so argc is at least 4; a shorter one falls through to the second form and is turned away
// for its leading dash. A configuration whose name begins with a dash must therefore be written as
// ./-name.
bool ParseArguments(int argc, char* argv[], Arguments& arguments) {
    if (argc >= 4 && std::strcmp(argv[1], "--open-data") == 0) {
        // The last argument is the folder, so the files end before it: with `--open-data a.csv
        // b.csv out` argc is 5 and i takes 2 and 3.
        for (int i = 2; i < argc - 1; ++i) arguments.files.emplace_back(argv[i]);
        arguments.folder = argv[argc - 1];
        return true;
    }
    if (argc != 3 || argv[1][0] == '-') return false;
    arguments.config = argv[1];
    arguments.folder = argv[2];
    return true;
}

ImportConfig ConfigOf(const Arguments& arguments) {
    if (arguments.config.empty()) return OpenDataConfig(arguments.files);
    InputFile file(arguments.config);
    const fs::path path(arguments.config);
    // The folder part of CONFIG goes along for resolving file names: for conf/zno.txt it is conf,
    // for a bare zno.txt it is empty.
    return ParseImportConfig(file.ReadAll(kLongestConfig), path.parent_path());
}

// Every result file opened before any is read; a file named twice, by whatever path, would be
// counted twice.
std::vector<std::unique_ptr<InputFile>> OpenFiles(const ImportConfig& config) {
    std::vector<std::unique_ptr<InputFile>> files;
    for (const fs::path& path : config.files) {
        try {
            // Each file stays open until Import returns, so the number of result files is bounded
            // by the process's limit on open files.
            files.push_back(std::make_unique<InputFile>(path));
        } catch (const InputFileError& error) {
            // A refused file is a wrong argument and ends in exit 2; another failure keeps its
            // type and ends in exit 1.
            if (error.Refused()) throw ArgumentError(error.what());
            throw;
        }
        // The new file is already the last in the vector, so the loop stops one short of it and
        // compares it with those before. Links and different spellings of one path are found too,
        // since the device and inode are compared.
        for (size_t i = 0; i + 1 < files.size(); ++i) {
            if (files[i]->SameFileAs(*files.back()))
                throw ArgumentError(path.string() + " — той самий файл, що й " +
                                    files[i]->Path().string() +
                                    "; названий двічі, він був би врахований двічі");
        }
    }
    return files;
}

// The year of the results: as configured, as the candidates' types name it, or as the first
// file's name does ("OpenDataZNO2019.csv").
int YearOfResults(const ImportConfig& config, const ResultTally& tally) {
    // Zero means unknown at each step, and is also the result when no source gives a year.
    if (config.year != 0) return config.year;
    if (const int year = tally.YearOfCandidates(); year != 0) return year;
    // A digit on either side would make the four part of a longer number, so each side must be a
    // non-digit or the end of the name: data2019.csv gives 2019, data120190.csv gives 0.
    static const std::regex kYear("(^|[^0-9])(20[0-9][0-9])([^0-9]|$)");
    std::smatch match;
    // The match points into this string, so it needs a variable that lives until stoi has read the
    // year.
    const std::string name = config.files.front().filename().string();
    return std::regex_search(name, match, kYear) ? std::stoi(match[2]) : 0;
}

kord::TTablesDescription DescriptionOf(const ImportConfig& config, const ResultTally& tally) {
    kord::TTablesDescription description;
    description.writer = "kord-import";
    description.kind = kord::TTablesKind::Results;
    description.year = YearOfResults(config, tally);
    // Names without their folders, in the order of the configuration: "a.csv, b.csv".
    for (const fs::path& file : config.files)
        description.source += (description.source.empty() ? "" : ", ") + file.filename().string();
    return description;
}

// figures is indexed like kSubjects and must have been filled by Tables; an empty one prints no
// subject lines.
void PrintSummary(const ResultTally& tally, const std::vector<SubjectFigures>& figures) {
    std::printf(
        "Записів прочитано: %lld, використано: %lld, зауважень у звіті: %lld (причин: %zu)\n",
        static_cast<long long>(tally.RecordsRead()), static_cast<long long>(tally.RecordsCounted()),
        static_cast<long long>(tally.Report().Count()), tally.Report().Reasons().size());
    for (const std::string& line : tally.SummaryLines()) std::printf("%s\n", line.c_str());
    for (size_t subject = 0; subject < figures.size(); ++subject) {
        const SubjectFigures& figure = figures[subject];
        if (figure.candidates == 0) continue;
        // The code is printed by its length, which %.*s takes as an int, so no closing zero is
        // needed.
        std::printf("%.*s: учасників %lld, закладів %zu, рядків районів %zu\n",
                    static_cast<int>(kord::kSubjects[subject].code.size()),
                    kord::kSubjects[subject].code.data(), static_cast<long long>(figure.candidates),
                    figure.schoolRows, figure.districtRows);
    }
}

void PrintFirstLines(const ResultTally& tally, const fs::path& folder) {
    const ImportReport& report = tally.Report();
    for (const std::string& line : report.FirstLines()) std::fprintf(stderr, "%s\n", line.c_str());
    const auto shown = static_cast<int64_t>(report.FirstLines().size());
    // With 25 places found and 10 shown, the line says 15 more.
    if (report.Count() > shown)
        std::fprintf(stderr, "… і ще %lld, за причинами в %s\n",
                     static_cast<long long>(report.Count() - shown),
                     (folder / kReportName).c_str());
}

// The configuration, the output folder and the result files are all checked before the first
// record is read, so a wrong argument fails at once and not after a long count. A finished run
// returns its exit code; failures leave as exceptions, which main turns into codes.
int Import(const Arguments& arguments) {
    const ImportConfig config = ConfigOf(arguments);
    // This may already remove leftovers of an earlier run, but it does not touch the target
    // itself.
    const OutputFolder output(arguments.folder);
    const std::vector<std::unique_ptr<InputFile>> files = OpenFiles(config);
    ResultTally tally(config);
    for (const std::unique_ptr<InputFile>& file : files) {
        const std::string name = file->Path().filename().string();
        ReadCandidateFile(*file, name, config,
                          [&](const CandidateRecord& record) { tally.Add(name, record); });
    }
    // One text for both outcomes: the error output when nothing counted, the report file
    // otherwise.
    const std::string report = tally.Report().Text(tally.SummaryLines());
    // Replace is not reached without a counted record, so tables from an earlier run stay in the
    // target.
    if (tally.RecordsCounted() == 0) {
        std::fputs(report.c_str(), stderr);
        std::fprintf(stderr,
                     "kord-import: не лишилося жодного придатного балу; таблиць не "
                     "записано, %s лишилася як була\n",
                     output.Target().c_str());
        return 1;
    }
    // Printed before anything is written, so these places are seen even when Replace throws.
    PrintFirstLines(tally, output.Target());
    std::vector<SubjectFigures> figures;
    // Tables fills figures while the arguments are evaluated, so the summary can only be printed
    // after this call.
    output.Replace(DescriptionOf(config, tally), tally.Tables(figures), report);
    PrintSummary(tally, figures);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (kord::PrintVersionIfAsked(argc, argv, "kord-import")) return 0;
    // Help has to be handled before ParseArguments, which rejects a lone option.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    Arguments arguments;
    if (!ParseArguments(argc, argv, arguments)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The handler for std::exception must stay last: it is a base of the more specific errors, and
    // ahead of them it would turn wrong arguments into exit 1.
    try {
        return Import(arguments);
    } catch (const ConfigError& error) {
        // The error's own message names a line but not the file, so CONFIG is added here.
        std::fprintf(stderr, "kord-import: %s: %s\n", arguments.config.c_str(), error.what());
        return 2;
    } catch (const ArgumentError& error) {
        std::fprintf(stderr, "kord-import: %s\n", error.what());
        return 2;
    } catch (const OutputFolderRefused& error) {
        std::fprintf(stderr, "kord-import: %s\n", error.what());
        return 2;
    } catch (const InputFileError& error) {
        std::fprintf(stderr, "kord-import: %s\n", error.what());
        // A refused CONFIG arrives here; OpenFiles has already turned a refused result file into
        // an ArgumentError.
        return error.Refused() ? 2 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kord-import: %s\n", error.what());
        return 1;
    }
}
