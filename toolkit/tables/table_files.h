// Tables written as one file per resource into a folder. Each file is written beside its final
// name and renamed into place, so a failed run leaves no half-written table behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace kord::tables {

// One table's stream, named by its resource.
struct TableFile {
    std::string resource;  // "MDREGIONS", "MDSCTYPE", "MDUKR", "MDUKR_A", …
    std::vector<uint8_t> bytes;
};

// Creates `folder` when missing; throws std::runtime_error with a Ukrainian message on failure.
void WriteTableFiles(const std::filesystem::path& folder, std::span<const TableFile> tables);

}  // namespace kord::tables
