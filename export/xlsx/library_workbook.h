// libxlsxwriter's workbook for one file, with every result the library returns checked: anything
// it refuses raises EcxExportData "Error write XLSX file" with the file's name and the library's
// reason, so that no cell, size or range is lost without a word. The library keeps its scratch
// files in a folder it is given (the target's, so that neither a full nor a missing $TMPDIR
// matters) and removes each of them as soon as it has made it.
#pragma once

#include <xlsxwriter.h>

#include <string>

namespace kord {

class LibraryWorkbook {
public:
    // `shownName` is the file as the user named it, for messages.
    LibraryWorkbook(const std::string& path, const std::string& scratchFolder,
                    const std::string& shownName);
    // Closes the workbook quietly when Close was not reached (the export failed before it).
    ~LibraryWorkbook();
    LibraryWorkbook(const LibraryWorkbook&) = delete;
    LibraryWorkbook& operator=(const LibraryWorkbook&) = delete;

    lxw_workbook* Get() const { return book_; }
    lxw_worksheet* AddWorksheet(const std::string& name);
    lxw_format* AddFormat();
    // Raises for any result but LXW_NO_ERROR.
    void Check(lxw_error result) const;
    // Writes the file.
    void Close();

    // The failure of writing `shownName`, for `reason`.
    [[noreturn]] static void Fail(const std::string& shownName, const std::string& reason);

private:
    std::string scratchFolder_;  // the library keeps a pointer to it
    std::string shownName_;
    lxw_workbook* book_ = nullptr;
};

}  // namespace kord
