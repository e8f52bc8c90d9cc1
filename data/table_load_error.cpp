#include "data/table_load_error.h"

#include <charconv>

#include "memtable/stream_format.h"

namespace kord {

ETableLoadError::ETableLoadError(std::string resource, std::string cause, std::string message)
    : EdxException(std::move(message)), resource_(std::move(resource)), cause_(std::move(cause)) {}

std::string NewerVersionFault(double version) {
    if (!(version > kStreamVersion191)) return {};
    // Written with a decimal point whatever the locale, as the format's versions are.
    char number[32];
    const auto end = std::to_chars(number, number + sizeof number, version).ptr;
    return "потік версії " + std::string(number, end) + ", а програма читає версії до 1.91";
}

std::string UnreadTailFault(TStream& stream, int records) {
    const int64_t position = stream.Position();
    const int64_t size = stream.Size();
    // An empty stream has not even a header; one read back to its start had no whole field
    // definitions.
    if (size == 0) return "потік порожній: у ньому немає навіть заголовка";
    if (position <= 0)
        return "потік обривається в заголовку чи визначеннях полів, або вони пошкоджені";
    if (position >= size) return {};
    return "потік обривається посеред запису або має зайві байти: після запису " +
           std::to_string(records) + " (байт " + std::to_string(position) + " з " +
           std::to_string(size) + ") лишилося " + std::to_string(size - position) +
           " байтів, що не складають цілого запису";
}

}  // namespace kord
