// kord-import CONFIG OUTDIR: the 24 tables of the viewer built from per-candidate result files.
// CONFIG names the files and maps their columns (tools/kord-import/README.md); OUTDIR receives
// the tables, one file per resource, and kord-import-report.txt with every record or score that
// could not be used.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>

#include "data/subjects.h"
#include "platform/core/program_version.h"
#include "tools/kord-gen/table_files.h"
#include "tools/kord-import/candidate_file.h"
#include "tools/kord-import/import_config.h"
#include "tools/kord-import/result_tally.h"

namespace {

namespace fs = std::filesystem;
using namespace kord::import;

constexpr const char* kUsage =
    "Використання: kord-import НАЛАШТУВАННЯ ТЕКА\n"
    "Будує 24 таблиці результатів із файлів результатів учасників, названих у файлі\n"
    "НАЛАШТУВАННЯ, і записує їх у ТЕКУ разом зі звітом kord-import-report.txt про записи,\n"
    "яких не вдалося використати. Формат налаштувань описано в README.md інструмента.\n"
    "Коди виходу: 0 — таблиці записано; 1 — не лишилося жодного придатного балу або\n"
    "файл не прочитано; 2 — хибні аргументи чи налаштування.\n";

constexpr const char* kReportName = "kord-import-report.txt";
constexpr size_t kRejectionsShown = 10;

std::string ReadConfigText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ConfigError("не вдалося відкрити файл налаштувань " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteReport(const fs::path& folder, const ResultTally& tally) {
    fs::create_directories(folder);
    std::ofstream out(folder / kReportName, std::ios::trunc);
    for (const Rejection& rejection : tally.Rejections())
        out << rejection.file << ':' << rejection.line << ": " << rejection.reason << '\n';
    if (!out) throw std::runtime_error("не вдалося записати звіт у " + folder.string());
}

void PrintSummary(const ResultTally& tally, const std::vector<SubjectFigures>& figures) {
    std::printf("Записів прочитано: %lld, використано: %lld, зауважень у звіті: %zu\n",
                static_cast<long long>(tally.RecordsRead()),
                static_cast<long long>(tally.RecordsCounted()), tally.Rejections().size());
    for (size_t subject = 0; subject < figures.size(); ++subject) {
        const SubjectFigures& figure = figures[subject];
        if (figure.candidates == 0) continue;
        std::printf("%.*s: учасників %lld, закладів %zu, рядків районів %zu\n",
                    static_cast<int>(kord::kSubjects[subject].code.size()),
                    kord::kSubjects[subject].code.data(), static_cast<long long>(figure.candidates),
                    figure.schoolRows, figure.districtRows);
    }
}

void PrintRejections(const ResultTally& tally, const fs::path& folder) {
    const auto& rejections = tally.Rejections();
    for (size_t i = 0; i < std::min(rejections.size(), kRejectionsShown); ++i)
        std::fprintf(stderr, "%s:%lld: %s\n", rejections[i].file.c_str(),
                     static_cast<long long>(rejections[i].line), rejections[i].reason.c_str());
    if (rejections.size() > kRejectionsShown)
        std::fprintf(stderr, "… і ще %zu, усі в %s\n", rejections.size() - kRejectionsShown,
                     (folder / kReportName).c_str());
}

}  // namespace

int main(int argc, char* argv[]) {
    if (kord::PrintVersionIfAsked(argc, argv, "kord-import")) return 0;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const fs::path configPath = argv[1];
    const fs::path folder = argv[2];
    try {
        const ImportConfig config =
            ParseImportConfig(ReadConfigText(configPath), configPath.parent_path());
        ResultTally tally(config);
        for (const fs::path& file : config.files) {
            const std::string name = file.filename().string();
            ReadCandidateFile(file, config,
                              [&](const CandidateRecord& record) { tally.Add(name, record); });
        }
        WriteReport(folder, tally);
        PrintRejections(tally, folder);
        if (tally.RecordsCounted() == 0) {
            std::fprintf(stderr,
                         "kord-import: не лишилося жодного придатного балу; таблиць не записано\n");
            return 1;
        }
        std::vector<SubjectFigures> figures;
        kord::gen::WriteTableFiles(folder, tally.Tables(figures));
        PrintSummary(tally, figures);
    } catch (const ConfigError& error) {
        std::fprintf(stderr, "kord-import: %s: %s\n", configPath.c_str(), error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kord-import: %s\n", error.what());
        return 1;
    }
    return 0;
}
