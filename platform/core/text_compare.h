// Locale-aware ordering of texts: the user's collation (Ukrainian when the locale names none),
// with or without regard to case, in the manner of a word sort: hyphens and apostrophes, very
// common in Ukrainian names, weigh almost nothing — texts are compared with them removed first and
// only a tie looks at the whole texts.
#pragma once

#include <string>
#include <string_view>

namespace kord {

// -1, 0 or 1. Ansi texts are Windows-1251; comparison stops at the first zero character, as the
// texts of record buffers are zero-terminated.
int CompareAnsiText(std::string_view a, std::string_view b, bool ignoreCase);
int CompareWideText(std::u16string_view a, std::u16string_view b, bool ignoreCase);

// Byte strings whose plain byte order equals the order of the comparisons above; for sorting many
// rows, where each text is keyed once. Keys of Windows-1251 texts come from the collator's weights
// of each byte (ansi_sort_weights.h) where those express its order, else from the collator; keys
// of one kind are only ever compared with keys of that kind.
std::string AnsiSortKey(std::string_view text, bool ignoreCase);
std::string WideSortKey(std::u16string_view text, bool ignoreCase);

// The first half of those keys: the order of the texts with hyphens and apostrophes removed. Two
// texts whose word keys differ compare in the keys' order; equal word keys leave the order to
// CompareAnsiText / CompareWideText. A sort keys each text once this way and compares the rare
// ties directly, at half the cost of full keys.
std::string AnsiWordSortKey(std::string_view text, bool ignoreCase);
std::string WideWordSortKey(std::u16string_view text, bool ignoreCase);

// The locale whose collation is used: from LC_ALL, LC_COLLATE or LANG, "uk_UA" when none names one.
std::string CollationLocale();

}  // namespace kord
