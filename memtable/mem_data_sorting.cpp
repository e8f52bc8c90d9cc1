// The memory table ordered by its sort field: applying the sort, moving a posted record to its
// place, and key searches through the sort or an index instead of a scan.
#include <algorithm>
#include <numeric>

#include "memtable/compare_values.h"
#include "memtable/mem_data.h"
#include "memtable/sort.h"
#include "platform/core/unaligned.h"

namespace kord {
namespace {

// Arranges a list in a new order of its positions: item k of the result is item order[k].
template <typename T>
void Rearrange(std::vector<T>& list, std::span<const int32_t> order) {
    std::vector<T> arranged;
    arranged.reserve(list.size());
    for (int32_t position : order)
        arranged.push_back(std::move(list[static_cast<size_t>(position)]));
    list = std::move(arranged);
}

template <typename T>
void MoveItem(std::vector<T>& list, int from, int to) {
    const auto begin = list.begin();
    if (from < to) {
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    } else {
        std::rotate(begin + to, begin + from, begin + from + 1);
    }
}

bool IgnoresCase(TdxSortOptions options) {
    return options.Contains(TdxSortOption::soCaseInsensitive);
}

}  // namespace

void TdxCustomMemData::SetSortedField(std::string fieldName) {
    if (fieldName == sortedField_) {
        if (cursorOpen_ && !loading_) sortField_ = StoredFieldNamed(sortedField_);
        return;
    }
    sortedField_ = std::move(fieldName);
    ApplySort();
}

void TdxCustomMemData::SetSortOptions(TdxSortOptions options) {
    if (options == sortOptions_) return;
    sortOptions_ = options;
    ApplySort();
}

TField* TdxCustomMemData::StoredFieldNamed(std::string_view fieldName) const {
    TField* field = FindField(fieldName);
    return field != nullptr && memFields_.Find(*field) != nullptr ? field : nullptr;
}

void TdxCustomMemData::ApplySort() {
    // A pending edit belongs to the record under the cursor, which the sort is about to replace
    // by another: it is finished first, in the order it was begun in.
    if (Editing()) CheckBrowseMode();
    sortField_ = nullptr;
    if (loading_ || !cursorOpen_) return;
    sortField_ = StoredFieldNamed(sortedField_);
    // While the table opens it has no records yet, and the cursor has nothing to keep.
    if (sortField_ == nullptr || !Active()) return;
    UpdateCursorPos();
    const int position = currentIndex_;
    try {
        SortStoredRecords(*SortItem());
    } catch (...) {
        // A value that cannot be compared (a damaged decimal) stops the sort before any record
        // moved; the table is not in the field's order, so it has no sort field.
        sortField_ = nullptr;
        throw;
    }
    indexes_.MarkDirty();
    RefreshFilter();
    if (!viewActive_) SetRecNo(position + 1);
    Resync({});
}

int TdxCustomMemData::CompareRecIds(const uint8_t* a, const uint8_t* b) const {
    const TdxMemField* recId = RecIdItem();
    return recId != nullptr
               ? CompareInOrder(*recId, recId->ValueOrNull(a), recId->ValueOrNull(b), {})
               : 0;
}

void TdxCustomMemData::SortStoredRecords(const TdxMemField& field) {
    std::vector<int32_t> order(records_.size());
    std::iota(order.begin(), order.end(), 0);
    const TdxSortKeys keys(records_, field, sortOptions_);
    // The RecIds that order equal values, read once: a null one first, as CompareValues has it.
    std::vector<int64_t> recIds(records_.size(), 0);
    if (const TdxMemField* recId = RecIdItem()) {
        for (size_t i = 0; i < records_.size(); ++i) {
            recIds[i] = recId->HasValue(records_[i])
                            ? LoadUnaligned<int32_t>(recId->Value(records_[i]))
                            : INT64_MIN;
        }
    }
    QuickSort(order, [&](int32_t a, int32_t b) {
        const int byValue = keys.Compare(a, b);
        if (byValue != 0) return byValue;
        const int64_t recIdA = recIds[static_cast<size_t>(a)];
        const int64_t recIdB = recIds[static_cast<size_t>(b)];
        return recIdA < recIdB ? -1 : (recIdA > recIdB ? 1 : 0);
    });
    Rearrange(records_, order);
    StoredRecordsChanged();
    Rearrange(identifiers_, order);
    if (!blobs_.empty()) Rearrange(blobs_, order);
}

void TdxCustomMemData::RepositionRecord() {
    const TdxMemField* field = SortItem();
    if (loading_ || !cursorOpen_ || records_.size() < 2 || field == nullptr) return;
    const int current = currentIndex_;
    const int last = StoredRecordCount() - 1;
    const auto value = [&](int i) { return field->ValueOrNull(records_[static_cast<size_t>(i)]); };
    // Only the side of the list the record belongs to is searched.
    int lowerBound = -1;
    int upperBound = -1;
    if (current > 0 &&
        CompareInOrder(*field, value(current), value(current - 1), sortOptions_) < 0) {
        upperBound = current - 1;
    } else if (current < last &&
               CompareInOrder(*field, value(current), value(current + 1), sortOptions_) > 0) {
        lowerBound = current + 1;
    }
    int target =
        SortSearch(records_, field, value(current), {}, sortOptions_, lowerBound, upperBound)
            .position;
    // Moving forward, the record leaves its place before it is put in: one place less.
    if (current < target) {
        const int byValue = CompareInOrder(*field, value(target), value(current), sortOptions_);
        const int order = byValue != 0 ? byValue
                                       : CompareRecIds(records_[static_cast<size_t>(target)],
                                                       records_[static_cast<size_t>(current)]);
        if (order > 0) --target;
    }
    MoveStoredRecord(current, std::clamp(target, 0, last));
}

void TdxCustomMemData::MoveStoredRecord(int from, int to) {
    currentIndex_ = to;
    if (from == to) return;
    MoveItem(records_, from, to);
    StoredRecordsChanged();
    MoveItem(identifiers_, from, to);
    if (!blobs_.empty()) MoveItem(blobs_, from, to);
    if (!viewActive_) return;
    // Record numbers between the two places shift by one towards the old place.
    const int32_t oldNumber = from + 1;
    const int32_t newNumber = to + 1;
    const auto entry = std::lower_bound(visible_.begin(), visible_.end(), oldNumber);
    const bool visible = entry != visible_.end() && *entry == oldNumber;
    if (visible) visible_.erase(entry);
    for (int32_t& number : visible_) {
        if (from < to && number > oldNumber && number <= newNumber) --number;
        if (to < from && number >= newNumber && number < oldNumber) ++number;
    }
    if (!visible) return;
    const auto place = std::lower_bound(visible_.begin(), visible_.end(), newNumber);
    visiblePosition_ = static_cast<int>(visible_.insert(place, newNumber) - visible_.begin());
}

std::optional<int> TdxCustomMemData::SearchOrdering(const TdxMemField& field, const uint8_t* key,
                                                    TLocateOptions options) {
    const bool ignoreCase = options.Contains(TLocateOption::loCaseInsensitive);
    std::span<uint8_t* const> ordering;
    TdxSortOptions orderingOptions;
    const std::vector<int32_t>* positions = nullptr;  // none: the ordering is the record list
    if (field.field == sortField_ && IgnoresCase(sortOptions_) == ignoreCase) {
        ordering = records_;
        orderingOptions = sortOptions_;
    } else if (TdxMemIndex* index = indexes_.Find(*field.field);
               index != nullptr && IgnoresCase(index->SortOptions()) == ignoreCase) {
        index->Build(records_, memFields_);
        if (index->Dirty()) return std::nullopt;
        ordering = index->SortedRecords();
        orderingOptions = index->SortOptions();
        positions = &index->Positions();
    } else {
        return std::nullopt;
    }
    const TdxSortSearchResult result = SortSearch(ordering, &field, key, options, orderingOptions);
    // A partial key need not equal a whole value: the first value it begins is the candidate.
    if (result.position < 0 || (!result.found && !options.Contains(TLocateOption::loPartialKey)))
        return -1;
    // The scan's own rule decides, and the scan answers with the first match in the record
    // list. Values the collation holds equal may still differ for it (in length, say), so the
    // candidates are the records that compare equal to the key. In the record list they come in
    // order; in an index, equal values come in record order, but a partial key's candidates
    // have different values, and the first match is the one nearest the list's start.
    const bool firstMatchWins =
        positions == nullptr || !options.Contains(TLocateOption::loPartialKey);
    int match = -1;
    for (auto p = static_cast<size_t>(result.position); p < ordering.size(); ++p) {
        const int record = positions != nullptr ? (*positions)[p] : static_cast<int>(p);
        if ((match < 0 || record < match) &&
            KeyMatches(field, records_[static_cast<size_t>(record)], key, options)) {
            match = record;
            if (firstMatchWins) break;
        }
        if (!KeyComparesEqual(field, ordering[p], key, options, orderingOptions)) break;
    }
    return match;
}

}  // namespace kord
