// What csv2xls had to change in the values of a file, for standard error: each kind of change once,
// where it first happened (line and field, both from 1) and in how many more fields.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/csv/csv_reader.h"

namespace kord {

enum class CsvChange {
    NulBytesLeftOut,   // readers of the sheet disagree on what a NUL shows
    NumberKeptAsText,  // beyond the range of a worksheet number
    TextCut,           // longer than a worksheet text holds
    InvalidUtf8,       // the bytes that are not UTF-8 shown as U+FFFD
};

class CsvNotes {
public:
    void Note(CsvChange change, const CsvField& field);
    std::vector<std::string> Messages() const;

private:
    struct FirstAndCount {
        int64_t line = 0;
        int64_t field = 0;
        int64_t count = 0;
    };
    std::array<FirstAndCount, 4> notes_{};
};

}  // namespace kord
