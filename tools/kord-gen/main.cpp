// kord-gen OUTDIR: writes the 24 sample tables of the viewer into OUTDIR, one file per resource,
// named by the resource name. Each file is written beside its final name and renamed into place,
// so a failed run leaves no half-written table behind.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "tools/kord-gen/generated_tables.h"

namespace {

namespace fs = std::filesystem;

void CreateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder))
        throw std::runtime_error("не вдалося створити теку " + folder.string());
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    const fs::path partial = fs::path(path) += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) throw std::runtime_error("не вдалося записати файл " + partial.string());
    }
    std::error_code error;
    fs::rename(partial, path, error);
    if (error) throw std::runtime_error("не вдалося записати файл " + path.string());
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr,
                     "Використання: kord-gen ТЕКА\n"
                     "Записує 24 зразкові таблиці результатів у ТЕКУ.\n");
        return 2;
    }
    try {
        const fs::path folder = argv[1];
        CreateFolder(folder);
        for (const kord::gen::SampleTable& table : kord::gen::GenerateSampleTables())
            WriteFile(folder / table.resource, table.bytes);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kord-gen: %s\n", error.what());
        return 1;
    }
    return 0;
}
