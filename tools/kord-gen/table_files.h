// Tables written as one file per resource into a folder. Each file is written beside its final
// name and renamed into place, so a failed run leaves no half-written table behind.
#pragma once

#include <filesystem>
#include <span>

#include "tools/kord-gen/generated_tables.h"

namespace kord::gen {

// Creates `folder` when missing; throws std::runtime_error with a Ukrainian message on failure.
void WriteTableFiles(const std::filesystem::path& folder, std::span<const SampleTable> tables);

}  // namespace kord::gen
