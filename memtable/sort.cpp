/*
 * Orders records by one field and finds keys in that order. CompareInOrder sets the rule that the
 * rest follows: nulls first, then the field's value order, reversed by soDesc. TdxSortKeys answers
 * the same question for two list positions, but compares text through sort keys built beforehand.
 * SortSearch and KeyComparesEqual both ask a KeyOrder where the key stands, so they agree on what
 * counts as equal. A search is only meaningful on a list already arranged by the same field and
 * options.
 */
#include "memtable/sort.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "memtable/compare_values.h"
#include "platform/core/text_compare.h"

namespace kord {
namespace {

bool IgnoresCase(TdxSortOptions options) {
    return options.Contains(TdxSortOption::soCaseInsensitive);
}

// A factor for comparison results, applied only when both values are present, so that nulls stay
// in front when descending.
int Direction(TdxSortOptions options) {
    return options.Contains(TdxSortOption::soDesc) ? -1 : 1;
}

// Where a search key stands against the value of a record, in the order of an arrangement.
class KeyOrder {
public:
    KeyOrder(const TdxMemField& field, const uint8_t* key, TLocateOptions locateOptions,
             TdxSortOptions sortOptions)
        : field_(field), key_(key), options_(sortOptions) {
        const int charSize = field.CharacterSize();
        if (key != nullptr && charSize > 0 && locateOptions.Contains(TLocateOption::loPartialKey)) {
            // The buffer holds the key's length plus a terminator: a two-character key needs 3
            // bytes with 1-byte characters and 6 with 2-byte ones. An empty key still gets room
            // for the terminator, so prefix_ is not empty and partial comparison stays on.
            keyLength_ = StoredTextLength(key, charSize);
            prefix_.resize(static_cast<size_t>((keyLength_ + 1) * charSize));
        }
    }

    // -1: the key goes before the record, 0: with it, 1: after it.
    int operator()(const uint8_t* record) {
        const uint8_t* value = field_.ValueOrNull(record);
        if (key_ == nullptr || value == nullptr || prefix_.empty())
            return CompareInOrder(field_, key_, value, options_);
        return CompareInOrder(field_, key_, Prefix(value), options_);
    }

    // The key equals the whole value (the partial-key option aside).
    bool Equals(const uint8_t* record) const {
        return CompareValues(field_.dataType, key_, field_.ValueOrNull(record),
                             IgnoresCase(options_)) == 0;
    }

private:
    // The value's first characters, as many as the key has, as a text of their own.
    const uint8_t* Prefix(const uint8_t* value) {
        const int charSize = field_.CharacterSize();
        const int64_t length = std::min(StoredTextLength(value, charSize), keyLength_);
        // The buffer is overwritten for each record, so the returned text lasts only until the
        // next call. With key "ab", the value "abcd" is compared as "ab", while a shorter "a" is
        // copied whole.
        std::memcpy(prefix_.data(), value, static_cast<size_t>(length * charSize));
        std::memset(prefix_.data() + length * charSize, 0, static_cast<size_t>(charSize));
        return prefix_.data();
    }

    const TdxMemField& field_;
    const uint8_t* key_;
    TdxSortOptions options_;
    int64_t keyLength_ = 0;
    std::vector<uint8_t> prefix_;  // empty unless a text key is compared over its length
};

}  // namespace

int CompareInOrder(const TdxMemField& field, const uint8_t* a, const uint8_t* b,
                   TdxSortOptions options) {
    // Nulls are settled before the direction is applied: two nulls are equal, and a lone null goes
    // first even with soDesc.
    if (a == nullptr || b == nullptr)
        return (a == nullptr) == (b == nullptr) ? 0 : (a == nullptr ? -1 : 1);
    return CompareValues(field.dataType, a, b, IgnoresCase(options)) * Direction(options);
}

TdxSortKeys::TdxSortKeys(std::span<uint8_t* const> records, const TdxMemField& field,
                         TdxSortOptions options)
    : records_(records), field_(field), options_(options), direction_(Direction(options)) {
    const TFieldType type = field.dataType;
    const int charSize = field.CharacterSize();
    keyed_ = charSize > 0;
    if (!keyed_) return;
    // Texts are found again by their stored bytes, which stay put while the keys live.
    std::unordered_map<std::string_view, uint32_t> textOfBytes;
    // Records without a value keep kNoText, which Compare reads as null.
    textOfRecord_.resize(records.size(), kNoText);
    keyStart_.push_back(0);
    for (size_t i = 0; i < records.size(); ++i) {
        if (!field.HasValue(records[i])) continue;
        const uint8_t* value = field.Value(records[i]);
        const std::string_view bytes(
            reinterpret_cast<const char*>(value),
            static_cast<size_t>(StoredTextLength(value, charSize) * charSize));
        // The number offered is that of the next new text, as keyStart_ has one entry more than
        // there are texts. The values "B", "A", "B" get 0, 1, 0 and leave three offsets. Texts are
        // told apart by exact bytes, so "Ab" and "ab" get separate numbers even when case is
        // ignored.
        const auto [known, added] =
            textOfBytes.try_emplace(bytes, static_cast<uint32_t>(keyStart_.size() - 1));
        textOfRecord_[i] = known->second;
        if (!added) continue;
        keys_ += type == TFieldType::ftWideString
                     ? WideWordSortKey(StoredWideText(value), IgnoresCase(options))
                     : AnsiWordSortKey(bytes, IgnoresCase(options));
        keyStart_.push_back(static_cast<uint32_t>(keys_.size()));
    }
}

int TdxSortKeys::Compare(int32_t a, int32_t b) const {
    if (!keyed_) {
        return CompareInOrder(field_, field_.ValueOrNull(records_[static_cast<size_t>(a)]),
                              field_.ValueOrNull(records_[static_cast<size_t>(b)]), options_);
    }
    const uint32_t textA = textOfRecord_[static_cast<size_t>(a)];
    const uint32_t textB = textOfRecord_[static_cast<size_t>(b)];
    // Covers two nulls as well, so at most one side is null in the next test.
    if (textA == textB) return 0;
    if (textA == kNoText || textB == kNoText) return textA == kNoText ? -1 : 1;
    // The keys are compared as unsigned bytes, and the result is reduced to its sign before the
    // direction is applied.
    const int order = Key(textA).compare(Key(textB));
    if (order != 0) return (order < 0 ? -1 : 1) * direction_;
    // The same words with other hyphens or apostrophes: the whole texts decide.
    return CompareInOrder(field_, field_.Value(records_[static_cast<size_t>(a)]),
                          field_.Value(records_[static_cast<size_t>(b)]), options_);
}

bool KeyComparesEqual(const TdxMemField& field, const uint8_t* record, const uint8_t* key,
                      TLocateOptions locateOptions, TdxSortOptions sortOptions) {
    return KeyOrder(field, key, locateOptions, sortOptions)(record) == 0;
}

TdxSortSearchResult SortSearch(std::span<uint8_t* const> records, const TdxMemField* field,
                               const uint8_t* key, TLocateOptions locateOptions,
                               TdxSortOptions sortOptions, int lowerBound, int upperBound) {
    TdxSortSearchResult result;
    // The result keeps its defaults here: position -1 and not found.
    if (records.empty() || field == nullptr) return result;
    KeyOrder order(*field, key, locateOptions, sortOptions);
    const auto at = [&](int i) { return order(records[static_cast<size_t>(i)]); };
    const bool descending = sortOptions.Contains(TdxSortOption::soDesc);
    // Bounds that are given must be positions in the list, the lower not above the upper; nothing
    // here checks them.
    const int first = lowerBound < 0 ? 0 : lowerBound;
    const int last = upperBound < 0 ? static_cast<int>(records.size()) - 1 : upperBound;
    int lo = first;
    int hi = last;
    int position = -1;
    int comparison = 0;
    // The end that holds the smallest values answers at once for a key at or beyond it.
    const int smallestEnd = descending ? hi : lo;
    const int atSmallestEnd = at(smallestEnd);
    if (descending ? atSmallestEnd >= 0 : atSmallestEnd <= 0) {
        position = smallestEnd;
        comparison = atSmallestEnd == 0 ? 0 : -1;  // unequal: the key lies beyond that end
    } else {
        do {
            // With two positions left the midpoint always rounds down to lo, so if lo was just
            // probed the loop would never end; the range is narrowed to the end not yet probed.
            // Searching 25 in 10, 20, 30 probes position 1, moves lo there, then steps to position
            // 2 and stops.
            if (hi - lo == 1) {
                if (position == lo) {
                    lo = hi;
                } else if (position == hi) {
                    hi = lo;
                }
            }
            position = lo + (hi - lo) / 2;
            comparison = at(position);
            if (comparison < 0) {
                hi = position;
            } else if (comparison == 0) {
                // Ends the loop with position on the match, which may be any one of several equal
                // records.
                lo = hi;
            } else {
                lo = position;
            }
        } while (lo != hi);
    }
    if (comparison == 0) {
        while (position > first && at(position - 1) == 0) --position;
        // Judged on the whole value: partial key "ab" may stop at "abc", giving its position but
        // leaving found false.
        result.found = order.Equals(records[static_cast<size_t>(position)]);
    } else if (comparison > 0) {
        if (descending) {
            while (position < last && at(position) > 0) ++position;
        } else if (position < last) {
            // One step is enough, because the last probe was either next to a record already known
            // to follow the key or at the upper end. In the latter case position stays on a record
            // that precedes the key: 40 in 10, 20, 30 gives position 2, not 3.
            ++position;
        }
    }
    result.position = position;
    return result;
}

}  // namespace kord
