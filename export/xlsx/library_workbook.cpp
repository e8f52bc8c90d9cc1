/*
 * Holds one libxlsxwriter workbook from creation to closing and turns a null pointer or an error
 * code from the library into an exception through Fail. Sheets and formats belong to the workbook
 * behind book_, so their pointers end with it. Close comes last: it empties book_, which the other
 * calls pass to the library.
 */
#include "export/xlsx/library_workbook.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "export/core/export_exceptions.h"
#include "platform/core/exceptions.h"
#include "platform/core/texts/export_strings.h"

namespace kord {
namespace {

// The system's reason after a failed write of the library's, when it left one that says why.
std::string WriteErrorReason(int error) {
    // Other values give no text, because errno may then hold a leftover that has nothing to do
    // with the write.
    switch (error) {
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
        case EIO:
        case EROFS:
        case EACCES:
            return std::string(" (") + std::strerror(error) + ")";
        default:
            return {};
    }
}

}  // namespace

void LibraryWorkbook::Fail(const std::string& shownName, const std::string& reason) {
    throw EcxExportData(
        FormatMessage("%s \"%s\". %s", {ResourceText(scxXlsxWrite), shownName, reason}));
}

LibraryWorkbook::LibraryWorkbook(const std::string& path, const std::string& scratchFolder,
                                 const std::string& shownName)
    : scratchFolder_(scratchFolder), shownName_(shownName) {
    lxw_workbook_options options{};
    options.tmpdir = scratchFolder_.data();
    errno = 0;
    book_ = workbook_new_opt(path.c_str(), &options);
    if (book_ == nullptr)
        Fail(shownName_, "The workbook cannot be started." + WriteErrorReason(errno));
}

LibraryWorkbook::~LibraryWorkbook() {
    if (book_ != nullptr) workbook_close(book_);
}

lxw_worksheet* LibraryWorkbook::AddWorksheet(const std::string& name) {
    lxw_worksheet* sheet = workbook_add_worksheet(book_, name.c_str());
    if (sheet == nullptr) Fail(shownName_, "The sheet \"" + name + "\" cannot be added.");
    return sheet;
}

lxw_format* LibraryWorkbook::AddFormat() {
    lxw_format* format = workbook_add_format(book_);
    if (format == nullptr) Fail(shownName_, lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
    return format;
}

void LibraryWorkbook::Check(lxw_error result) const {
    if (result != LXW_NO_ERROR) Fail(shownName_, lxw_strerror(result));
}

void LibraryWorkbook::Close() {
    errno = 0;
    // The handle is emptied before the result is looked at: workbook_close frees the workbook even
    // when it fails, so the destructor must find null after Fail throws, or it would free it
    // twice.
    const lxw_error result = workbook_close(std::exchange(book_, nullptr));
    if (result != LXW_NO_ERROR) Fail(shownName_, lxw_strerror(result) + WriteErrorReason(errno));
}

}  // namespace kord
