// The directory of the tables in the project's shared library libkord-tables.so: one entry per
// table stream, pointing into the library's read-only, page-aligned copy of the stream. The
// build generates its definition from the folder of tables it embeds (cmake/KordTables.cmake).
#pragma once

#include <span>

#include "platform/core/resources.h"

namespace kord {

[[gnu::visibility("default")]] std::span<const ResourceEntry> EmbeddedTableStreams();

}  // namespace kord
