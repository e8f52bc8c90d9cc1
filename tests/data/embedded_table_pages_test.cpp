// Where the embedded tables lie in memory: in the project's one shared library, each stream on
// pages of its own, mapped read-only from the library's file. The loader reads them in place,
// and pages mapped from a file can be given back to the system once a table is decoded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/resources.h"

namespace kord {
namespace {

struct Mapping {
    uintptr_t begin = 0;
    uintptr_t end = 0;
    std::string permissions;
    std::string file;
};

// The line of /proc/self/maps whose range holds `address`.
Mapping MappingOf(const void* address) {
    const auto at = reinterpret_cast<uintptr_t>(address);
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        Mapping mapping;
        char dash = 0;
        std::string offset, device, inode;
        fields >> std::hex >> mapping.begin >> dash >> mapping.end >> mapping.permissions >>
            offset >> device >> inode >> mapping.file;
        if (at >= mapping.begin && at < mapping.end) return mapping;
    }
    return {};
}

TEST(EmbeddedTablePages, EveryStreamStartsAPageOfTheTablesLibraryMappedReadOnly) {
    const auto pageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    ASSERT_FALSE(ProgramResources().Entries().empty());
    uintptr_t previousEnd = 0;
    for (const ResourceEntry& entry : ProgramResources().Entries()) {
        SCOPED_TRACE(std::string(entry.name));
        const auto begin = reinterpret_cast<uintptr_t>(entry.bytes.data());
        EXPECT_EQ(begin % pageSize, 0u);
        EXPECT_GE(begin, (previousEnd + pageSize - 1) / pageSize * pageSize)
            << "no page holds two streams";
        previousEnd = begin + entry.bytes.size();
        const Mapping first = MappingOf(entry.bytes.data());
        const Mapping last = MappingOf(entry.bytes.data() + entry.bytes.size() - 1);
        EXPECT_EQ(first.permissions, "r--p");
        EXPECT_EQ(first.file.substr(first.file.rfind('/') + 1), "libkord-tables.so");
        EXPECT_EQ(last.permissions, "r--p");
        EXPECT_EQ(last.file, first.file);
    }
}

}  // namespace
}  // namespace kord
