/*
 * Runs a Python reading script and turns its printed output into lines that tests query by key.
 * ReadWorkbook builds the arguments, RunReader runs the command and splits the output, and All,
 * One and Records search the lines afterwards. A reading whose command could not be started stays
 * empty with ok false.
 */
#include "workbook_reading.h"

#include <cstdio>
#include <memory>

namespace kord::testing {

std::vector<std::string> WorkbookReading::All(std::string_view key) const {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        // The space after the key keeps "cell 1 1" from matching the line of cell 1 10.
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 &&
            line[key.size()] == ' ') {
            found.push_back(line.substr(key.size() + 1));
        }
    }
    return found;
}

std::string WorkbookReading::One(std::string_view key) const {
    const std::vector<std::string> found = All(key);
    // Several matches also give an empty string, so a fact printed twice fails a comparison with
    // an expected value.
    return found.size() == 1 ? found.front() : std::string();
}

std::vector<std::string> WorkbookReading::Records(int id) const {
    char key[16];
    std::snprintf(key, sizeof key, "record %04X", id);
    return All(key);
}

WorkbookReading RunReader(const std::string& script, const std::string& arguments) {
    // Errors go into the same pipe, so a script's traceback ends up in the output and in the
    // failure message.
    const std::string command =
        std::string(KORD_READBACK_PYTHON) + " " + script + " " + arguments + " 2>&1";
    WorkbookReading reading;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return reading;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) reading.output.append(chunk, n);
    reading.ok = ::pclose(pipe) == 0;
    size_t start = 0;
    while (start < reading.output.size()) {
        size_t end = reading.output.find('\n', start);
        // A last line without a newline is kept, and a newline at the very end adds no empty line.
        if (end == std::string::npos) end = reading.output.size();
        reading.lines.push_back(reading.output.substr(start, end - start));
        start = end + 1;
    }
    return reading;
}

WorkbookReading ReadWorkbook(const std::string& path, ReadOptions options) {
    return RunReader(KORD_READBACK_SCRIPT, "'" + path + "'" +
                                               (options.summary ? " --summary" : "") +
                                               (options.records ? " --records" : "") +
                                               (options.container ? " --container" : ""));
}

std::string Hex(std::initializer_list<int> bytes) {
    std::string hex;
    for (const int byte : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", byte & 0xFF);
        hex += pair;
    }
    return hex;
}

}  // namespace kord::testing
