/*
 * Creates the folder, then writes the tables one after another in the given order. The first
 * failure throws and ends the run, and tables renamed before it stay in place.
 */
#include "toolkit/tables/table_files.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace kord::tables {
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
        // Closing flushes what is still buffered, so a write error that shows only then is caught
        // by the test below, as is a failed open. The rename must come after it, when the data is
        // complete.
        out.close();
        if (!out) throw std::runtime_error("не вдалося записати файл " + partial.string());
    }
    std::error_code error;
    fs::rename(partial, path, error);
    if (error) throw std::runtime_error("не вдалося записати файл " + path.string());
}

}  // namespace

void WriteTableFiles(const fs::path& folder, std::span<const TableFile> tables) {
    CreateFolder(folder);
    for (const TableFile& table : tables) WriteFile(folder / table.resource, table.bytes);
}

}  // namespace kord::tables
