// The filter file reader over any bytes: it never reads outside the input, refuses with a
// message naming a line of the input, and what it accepts writes back to a text that reads the
// same and writes back to itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ui/grid/model/filter_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string written;
    try {
        written = kord::FormatFilterFile(kord::ParseFilterFile(bytes));
    } catch (const kord::EcxFilterFileError& error) {
        if (error.Message().empty()) std::abort();
        return 0;
    }
    if (kord::FormatFilterFile(kord::ParseFilterFile(written)) != written) std::abort();
    return 0;
}
