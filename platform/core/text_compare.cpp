#include "platform/core/text_compare.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/core/ansi_sort_weights.h"
#include "platform/core/code_page.h"
#include "platform/core/exceptions.h"

namespace kord {
namespace {

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using CollatorPtr = std::unique_ptr<UCollator, CollatorCloser>;

CollatorPtr OpenCollator(bool ignoreCase) {
    UErrorCode status = U_ZERO_ERROR;
    CollatorPtr collator(ucol_open(CollationLocale().c_str(), &status));
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        collator.reset(ucol_open("uk_UA", &status));
    }
    if (U_FAILURE(status)) throw Exception("The text collation cannot be opened");
    ucol_setStrength(collator.get(), ignoreCase ? UCOL_SECONDARY : UCOL_TERTIARY);
    return collator;
}

// One collator per case mode for the whole run; they hold no state that changes after creation.
const UCollator* Collator(bool ignoreCase) {
    static const std::array<CollatorPtr, 2> collators{OpenCollator(false), OpenCollator(true)};
    return collators[ignoreCase ? 1 : 0].get();
}

bool IsWordSortIgnorable(char16_t c) {
    return c == u'-' || c == u'\'' || c == u'\u2019' || c == u'\u02BC' || c == u'\u00AD';
}

// The Windows-1251 bytes of the characters above.
const std::array<bool, 256>& WordSortIgnorableBytes() {
    static const std::array<bool, 256> bytes = [] {
        std::array<bool, 256> ignorable{};
        for (int byte = 1; byte < 256; ++byte) {
            const char ansi = static_cast<char>(byte);
            const std::u16string wide = AnsiToWide(std::string_view(&ansi, 1));
            ignorable[static_cast<size_t>(byte)] = wide.size() == 1 && IsWordSortIgnorable(wide[0]);
        }
        return ignorable;
    }();
    return bytes;
}

// The byte weights of each collator, built once; none where they cannot express its order.
const TAnsiSortWeights* SortWeights(bool ignoreCase) {
    static const std::array<std::optional<TAnsiSortWeights>, 2> weights{
        TAnsiSortWeights::Build(Collator(false)), TAnsiSortWeights::Build(Collator(true))};
    const std::optional<TAnsiSortWeights>& ofCase = weights[ignoreCase ? 1 : 0];
    return ofCase ? &*ofCase : nullptr;
}

void AssignWithoutIgnorables(std::u16string_view text, std::u16string& result) {
    result.clear();
    for (char16_t c : text) {
        if (!IsWordSortIgnorable(c)) result += c;
    }
}

std::u16string WithoutIgnorables(std::u16string_view text) {
    std::u16string result;
    AssignWithoutIgnorables(text, result);
    return result;
}

// Comparisons run by the thousand in scans and sorts; their working texts reuse these buffers
// instead of allocating on every call.
struct CompareScratch {
    std::u16string a, b, strippedA, strippedB;
};

CompareScratch& Scratch() {
    thread_local CompareScratch scratch;
    return scratch;
}

int Collate(const UCollator* collator, std::u16string_view a, std::u16string_view b) {
    const UCollationResult r = ucol_strcoll(
        collator, reinterpret_cast<const UChar*>(a.data()), static_cast<int32_t>(a.size()),
        reinterpret_cast<const UChar*>(b.data()), static_cast<int32_t>(b.size()));
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

std::string CollationKey(const UCollator* collator, std::u16string_view text) {
    std::string key(text.size() * 4 + 16, '\0');
    for (;;) {
        const int32_t needed = ucol_getSortKey(
            collator, reinterpret_cast<const UChar*>(text.data()),
            static_cast<int32_t>(text.size()), reinterpret_cast<uint8_t*>(key.data()),
            static_cast<int32_t>(key.size()));
        if (needed <= static_cast<int32_t>(key.size())) {
            key.resize(static_cast<size_t>(needed));  // includes ICU's terminating zero byte
            return key;
        }
        key.resize(static_cast<size_t>(needed));
    }
}

std::u16string_view UpToZero(std::u16string_view text) {
    const size_t zero = text.find(u'\0');
    return zero == std::u16string_view::npos ? text : text.substr(0, zero);
}

std::string_view UpToZero(std::string_view text) {
    const size_t zero = text.find('\0');
    return zero == std::string_view::npos ? text : text.substr(0, zero);
}

}  // namespace

std::string CollationLocale() {
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        std::string locale(value);
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale == "C" || locale == "POSIX") break;
        return locale;
    }
    return "uk_UA";
}

int CompareWideText(std::u16string_view a, std::u16string_view b, bool ignoreCase) {
    a = UpToZero(a);
    b = UpToZero(b);
    const UCollator* collator = Collator(ignoreCase);
    CompareScratch& scratch = Scratch();
    AssignWithoutIgnorables(a, scratch.strippedA);
    AssignWithoutIgnorables(b, scratch.strippedB);
    const int words = Collate(collator, scratch.strippedA, scratch.strippedB);
    // Texts without hyphens and apostrophes were just compared whole.
    const bool nothingStripped =
        scratch.strippedA.size() == a.size() && scratch.strippedB.size() == b.size();
    return words != 0 || nothingStripped ? words : Collate(collator, a, b);
}

int CompareAnsiText(std::string_view a, std::string_view b, bool ignoreCase) {
    CompareScratch& scratch = Scratch();
    AnsiToWideInto(UpToZero(a), scratch.a);
    AnsiToWideInto(UpToZero(b), scratch.b);
    return CompareWideText(scratch.a, scratch.b, ignoreCase);
}

std::string WideWordSortKey(std::u16string_view text, bool ignoreCase) {
    return CollationKey(Collator(ignoreCase), WithoutIgnorables(UpToZero(text)));
}

std::string AnsiWordSortKey(std::string_view text, bool ignoreCase) {
    if (const TAnsiSortWeights* weights = SortWeights(ignoreCase))
        return weights->Key(text, WordSortIgnorableBytes());
    return WideWordSortKey(AnsiToWide(UpToZero(text)), ignoreCase);
}

std::string WideSortKey(std::u16string_view text, bool ignoreCase) {
    text = UpToZero(text);
    const UCollator* collator = Collator(ignoreCase);
    // Both keys end in a zero byte that no other key byte equals, so comparing the joined keys
    // byte by byte compares the stripped texts first and the whole texts on a tie. A text with
    // nothing to strip has one key twice.
    const std::u16string stripped = WithoutIgnorables(text);
    const std::string key = CollationKey(collator, stripped);
    return key + (stripped.size() == text.size() ? key : CollationKey(collator, text));
}

std::string AnsiSortKey(std::string_view text, bool ignoreCase) {
    if (const TAnsiSortWeights* weights = SortWeights(ignoreCase)) {
        // Every unit of a key starts above its zero byte here: the joined keys compare the
        // stripped texts first, the whole texts on a tie. A text with nothing to strip has one
        // key twice.
        const std::array<bool, 256>& ignorable = WordSortIgnorableBytes();
        const std::string stripped = weights->Key(text, ignorable);
        const std::string_view whole = UpToZero(text);
        const bool stripsSome = std::any_of(
            whole.begin(), whole.end(), [&](char c) { return ignorable[static_cast<uint8_t>(c)]; });
        return stripped + '\0' + (stripsSome ? weights->Key(text) : stripped);
    }
    return WideSortKey(AnsiToWide(UpToZero(text)), ignoreCase);
}

}  // namespace kord
