// The command line of kord-export:
//
//     kord-export SUBJECT TERRITORY OUT.xls [--width PIXELS] [--sort FIELD[:desc]]...
//                 [--group-by FIELD]... [--footer FIELD=KIND]... [--group-footer FIELD=KIND]...
//
// Options that change the grid are kept in the order given, as a user would apply them.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/grid/model/summaries.h"

namespace kord {

// A command line that cannot be followed; the message names what is wrong (UTF-8).
class ExportUsageError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class TGridActionKind { Sort, GroupBy, Footer, GroupFooter };

struct TGridAction {
    TGridActionKind kind;
    std::string field;
    bool descending = false;                          // Sort
    TcxSummaryKind summary = TcxSummaryKind::skNone;  // Footer, GroupFooter
};

struct TExportOptions {
    std::string subject;  // upper case
    std::string territory;
    std::string output;
    int width = 1280;
    std::vector<TGridAction> actions;
};

// ExportUsageError for a missing or extra argument, an unknown option, a bad width or an unknown
// summary kind. Subjects, territories and fields are checked against the data later.
TExportOptions ParseExportOptions(const std::vector<std::string>& arguments);

// "sum", "min", "max", "count", "average"; ExportUsageError for anything else.
TcxSummaryKind SummaryKindOf(const std::string& name);

// The value of --width, a single export's or the batch's: 1 to 100000 pixels; ExportUsageError
// naming the text otherwise.
int ParseWidthOption(const std::string& text);

// OUT as a file name: ExportUsageError for one that names no file (empty, a folder's "dir/", "."
// or ".."), which would be written as a hidden ".xls".
const std::string& CheckedOutputName(const std::string& out);

extern const char* const kExportUsage;

}  // namespace kord
