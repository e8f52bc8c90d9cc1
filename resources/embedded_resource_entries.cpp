// Makes the tables of libkord-tables.so the resources of the executable this is linked into: its
// definition replaces platform/core's weak default of none. It lives in each executable rather
// than in the library because that default is linked into the executable too, and a definition
// inside the executable is found before any in a shared library, weak or not.
#include "resources/table_streams.h"

namespace kord {

std::span<const ResourceEntry> EmbeddedResourceEntries() {
    return EmbeddedTableStreams();
}

}  // namespace kord
