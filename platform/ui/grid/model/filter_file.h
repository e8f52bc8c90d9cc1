// The filter file (.flt): a grid's filter saved by the filter builder and opened again, in a small
// text format of our own. UTF-8, one group or condition a line, lines ending in LF (a CR before it
// is allowed):
//
//   kord-filter 1
//   and
//     SCName like "Гімназія%"
//     or
//       C > 50
//       ScTypeID in "Гімназія", "Ліцей"
//     C10Per not-blank
//
// - The first line names the format and its version. The second is the root group; every later
//   line is indented by two spaces per level below the root and belongs to the nearest group
//   above it that is one level less indented. Groups nest at most kFilterFileMaxDepth deep.
// - A group line is "and" or "or": how its entries join.
// - A condition line is a column's field name (letters, digits, '_'), an operator (= <> < <= >
//   >= like not-like in blank not-blank) and, but after blank and not-blank, a value: a number
//   (-12, 23.7257) for columns that hold numbers, a text in double quotes (escapes \" \\ \n \r
//   \t) for columns that hold or show texts and for like patterns ('%' any run of characters,
//   '_' one character), or null. "in" takes one or more values separated by ", ".
// - Nothing else: no comments, no empty lines but after the last entry, at most
//   kFilterFileMaxSize bytes.
//
// This part reads and writes the text; which columns the names mean and what the values are is
// the view's (filter_file_io.h), which reads a value as the named column's field holds it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/ui/grid/model/filter_criteria.h"

namespace kord {

inline constexpr size_t kFilterFileMaxSize = 1 << 20;
inline constexpr int kFilterFileMaxDepth = 32;

// A value as the file writes it: a number's digits, a text (UTF-8), or null.
struct TcxFilterFileValue {
    enum class Kind : uint8_t { Null, Number, Text };
    Kind kind = Kind::Null;
    std::string text;
    friend bool operator==(const TcxFilterFileValue&, const TcxFilterFileValue&) = default;
};

// A group (with its entries) or a condition, and the line it stands on (1-based; 0 when made
// for writing).
struct TcxFilterFileEntry {
    bool isGroup = true;
    TcxFilterBoolOperatorKind boolOperator = TcxFilterBoolOperatorKind::fboAnd;
    std::vector<std::unique_ptr<TcxFilterFileEntry>> entries;
    std::string fieldName;
    TcxFilterOperatorKind op = TcxFilterOperatorKind::foEqual;
    std::vector<TcxFilterFileValue> values;
    int line = 0;
};

// A file that is not a filter file, or a damaged one, or one that does not fit the grid it is
// opened in. The message is UTF-8, from the grid's texts.
class EcxFilterFileError : public Exception {
    using Exception::Exception;
};

// The root group of a file's bytes; EcxFilterFileError naming the first line that is wrong.
TcxFilterFileEntry ParseFilterFile(std::string_view bytes);
// The file's bytes for a root group.
std::string FormatFilterFile(const TcxFilterFileEntry& root);

// The message for a damaged file at a line.
EcxFilterFileError DamagedFilterFile(int line);
// The failure of a file above kFilterFileMaxSize bytes.
EcxFilterFileError TooLargeFilterFile();

}  // namespace kord
