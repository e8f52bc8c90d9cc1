// The description that stands beside the viewer's tables, in a folder as the file
// kord-tables.txt and in the program as the resource of that name: who wrote the tables, whether
// they are made-up samples or results, and of which year and files. The viewer shows it, so that
// made-up numbers are never taken for real ones, and kord-import knows from it a folder that it
// may replace.
//
//     # …
//     kord-tables = 1
//     writer = kord-import
//     kind = results
//     year = 2019
//     source = OpenDataZNO2019.csv
//
// UTF-8 text of `key = value` lines; blank lines and lines starting with `#` are ignored, and so
// are keys a reader does not know.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kord {

inline constexpr std::string_view kTablesDescriptionName = "kord-tables.txt";

enum class TTablesKind { Samples, Results };

struct TTablesDescription {
    std::string writer;  // the program that wrote the tables: "kord-import", "kord-gen"
    TTablesKind kind = TTablesKind::Results;
    int year = 0;        // of the results; 0 when not known
    std::string source;  // the files the results were read from (UTF-8), or empty
};

// The file's text for a description.
std::string FormatTablesDescription(const TTablesDescription& description);
// The description a text gives, or none when it is not one (no "kord-tables = 1" line, or a
// kind, year or line it cannot read).
std::optional<TTablesDescription> ParseTablesDescription(std::string_view text);

// What the window says of the tables it shows (UTF-8): "Демонстраційні дані — не справжні
// результати" for samples; "дані 2019 року, OpenDataZNO2019.csv" for results, as far as their
// year and source are known.
std::string TablesNotice(const TTablesDescription& description);

}  // namespace kord
