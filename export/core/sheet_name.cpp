/*
 * Makes a worksheet name from a path: the base name without its extension is converted to UTF-16,
 * then cleaned, trimmed and shortened.
 */
#include "export/core/sheet_name.h"

#include "platform/core/code_page.h"

namespace kord {
namespace {

constexpr size_t kMaxSheetName = 31;

bool IsForbidden(char16_t c) {
    return std::u16string_view(u":\\/?*[]").find(c) != std::u16string_view::npos;
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

}  // namespace

std::u16string LegalSheetName(std::u16string_view name) {
    std::u16string legal(name);
    for (char16_t& c : legal) {
        if (IsForbidden(c)) c = u'_';
    }
    legal.erase(0, legal.find_first_not_of(u'\''));
    // The cut comes before the trailing apostrophes are dropped, because it can bring a new one to
    // the end.
    if (legal.size() > kMaxSheetName) {
        // Never keep half of a character that takes two code units.
        legal.resize(IsHighSurrogate(legal[kMaxSheetName - 1]) ? kMaxSheetName - 1 : kMaxSheetName);
    }
    while (!legal.empty() && legal.back() == u'\'') legal.pop_back();
    return legal.empty() ? u"Sheet1" : legal;
}

std::u16string SheetNameFromFileName(std::string_view fileName) {
    const size_t slash = fileName.rfind('/');
    std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    // Only the last extension goes: "a.tar.xls" gives "a.tar", while ".xls" leaves nothing and
    // ends as "Sheet1".
    const size_t dot = base.rfind('.');
    if (dot != std::string_view::npos) base = base.substr(0, dot);
    return LegalSheetName(Utf8ToWide(base));
}

}  // namespace kord
