// What readers written elsewhere (olefile and xlrd) see in a workbook file: the lines that
// read_workbook.py prints, one fact a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kord::testing {

struct WorkbookReading {
    bool ok = false;     // the readers opened the file and the script ended normally
    std::string output;  // everything printed, for failure messages
    std::vector<std::string> lines;

    // The rest of every line that starts with `key` and a space, in order.
    std::vector<std::string> All(std::string_view key) const;
    // The rest of the one line that starts with `key` and a space ("" when there is none).
    std::string One(std::string_view key) const;
    // Bodies (upper-case hex) of the records with this id, in stream order; needs `records`.
    std::vector<std::string> Records(int id) const;
};

struct ReadOptions {
    bool summary = false;    // no cell lines
    bool records = false;    // a line per record with its body
    bool container = false;  // the compound document only, with the stream's CRC-32
};

WorkbookReading ReadWorkbook(const std::string& path, ReadOptions options = {});

// Runs another reading script under the same interpreter; `arguments` as the shell reads them.
WorkbookReading RunReader(const std::string& script, const std::string& arguments);

// Upper-case hex of bytes, as the reading prints record bodies.
std::string Hex(std::initializer_list<int> bytes);

}  // namespace kord::testing
