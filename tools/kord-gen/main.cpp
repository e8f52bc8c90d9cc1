// kord-gen OUTDIR: writes the 24 sample tables of the viewer into OUTDIR, one file per resource,
// named by the resource name.
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/core/program_version.h"
#include "tools/kord-gen/generated_tables.h"
#include "tools/kord-gen/table_files.h"

namespace {

constexpr const char* kUsage =
    "Використання: kord-gen ТЕКА\n"
    "Записує 24 зразкові таблиці результатів у ТЕКУ.\n";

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
        kord::gen::WriteTableFiles(argv[1], kord::gen::GenerateSampleTables());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kord-gen: %s\n", error.what());
        return 1;
    }
    return 0;
}
