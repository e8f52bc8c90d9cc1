// A view's filter and its filter file (filter_file.h): the filter as the file's entries, with
// columns by field name and values in their field's form, and back, every name and value read
// against the view's columns before anything of the filter changes.
#pragma once

#include <QString>

#include "platform/ui/grid/model/filter_file.h"

namespace kord {

class TcxGridTableView;

// The entries of a filter of the view's columns.
TcxFilterFileEntry FilterFileOf(const TcxGridTableView& view, const TcxDataFilterCriteria& filter);
// Reads a file's entries into `into` (a filter apart from the view's); EcxFilterFileError for a
// column the view lacks or a value that is not one of its column's, with `into` left empty.
void ReadFilterFile(const TcxGridTableView& view, const TcxFilterFileEntry& root,
                    TcxDataFilterCriteria& into);

// The file's bytes, at most kFilterFileMaxSize of them; EcxFilterFileError when it cannot be read.
std::string ReadFilterFileBytes(const QString& path);
// Writes a file whole or not at all: into a temporary file beside it, renamed over it when
// complete; EcxFilterFileError when that fails, with an existing file left as it was.
void WriteFilterFileBytes(const QString& path, const std::string& bytes);

}  // namespace kord
