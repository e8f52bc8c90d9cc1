// kord-gen OUTDIR: writes the 24 sample tables of the viewer into OUTDIR, one file per resource,
// named by the resource name, and their description kord-tables.txt, which says that they are
// made-up samples: the viewer says so while it shows them.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "data/tables_description.h"
#include "platform/core/program_version.h"
#include "toolkit/tables/table_files.h"
#include "tools/kord-gen/generated_tables.h"

namespace {

constexpr const char* kUsage =
    "Використання: kord-gen ТЕКА\n"
    "Записує 24 зразкові таблиці результатів у ТЕКУ з їхнім описом kord-tables.txt.\n";

}  // namespace

int main(int argc, char* argv[]) {
    if (kord::PrintVersionIfAsked(argc, argv, "kord-gen")) return 0;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        std::vector<kord::tables::TableFile> files = kord::gen::GenerateSampleTables();
        const std::string description =
            kord::FormatTablesDescription({"kord-gen", kord::TTablesKind::Samples, 0, {}});
        files.push_back({std::string(kord::kTablesDescriptionName),
                         std::vector<uint8_t>(description.begin(), description.end())});
        kord::tables::WriteTableFiles(argv[1], files);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kord-gen: %s\n", error.what());
        return 1;
    }
    return 0;
}
