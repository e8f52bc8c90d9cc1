// The memory table's side of the editing cycle: numbering new records, storing posted records
// with their blob values, keeping the identifier, blob and visible lists parallel to the record
// list, and deleting.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "memtable/compare_values.h"
#include "memtable/mem_data.h"
#include "platform/core/code_page.h"
#include "platform/core/exceptions.h"
#include "platform/core/unaligned.h"

namespace kord {

// A new record keeps a number above every earlier one; a missing, repeated or smaller one is
// replaced by the next. Loading keeps the numbers the stream gives.
bool TdxCustomMemData::NeedsNextNumber(const TdxMemField& field, const uint8_t* block) const {
    // Take a maximum of 7. Outside loading, a null, 5 or 7 gets the next number, while 12 is kept.
    // During loading a present 5 also stays, and only a null is numbered.
    const bool present = field.HasValue(block);
    if (present && loading_) return false;
    return !(present && LoadUnaligned<int32_t>(field.Value(block)) > field.autoIncrementMaximum);
}

// Makes the same test as ApplyAutoIncrement but changes nothing, so a full counter stops the
// insert before the parallel lists differ in length. A loaded number still passes at the limit,
// because it needs no new one.
void TdxCustomMemData::RequireNextNumbers(const uint8_t* block) const {
    for (const int index : memFields_.AutoIncrementFields()) {
        const TdxMemField& field = memFields_[index];
        if (field.autoIncrementMaximum == INT32_MAX && NeedsNextNumber(field, block)) {
            throw EdxException("Field '" + AnsiToUtf8(field.field->FieldName()) +
                               "' has no number left above 2147483647");
        }
    }
}

// Works on the stored block, not on the caller's buffer, so the final number appears only in the
// record list.
void TdxCustomMemData::ApplyAutoIncrement(uint8_t* block) {
    for (const int index : memFields_.AutoIncrementFields()) {
        TdxMemField& field = memFields_[index];
        if (NeedsNextNumber(field, block)) {
            ++field.autoIncrementMaximum;
            block[field.flagOffset] = 1;
            StoreUnaligned(field.Value(block), field.autoIncrementMaximum);
        } else if (field.HasValue(block)) {
            // A loaded number may lie below the maximum, which must not fall back: with 7 reached,
            // a loaded 5 leaves 7.
            field.autoIncrementMaximum =
                std::max(field.autoIncrementMaximum, LoadUnaligned<int32_t>(field.Value(block)));
        }
    }
}

void TdxCustomMemData::InternalInsert() {
    // The number the record will get unless the post gives it a greater one; the maximum moves
    // only when the record is stored, so a cancelled insert uses no number.
    const TdxMemField* recId = RecIdItem();
    if (recId == nullptr) return;
    const TRecordBuffer buffer = ActiveBuffer();
    buffer[recId->flagOffset] = 1;
    // With a maximum of 7 the buffer shows 8. At the post 8 is above 7, so it is kept and the
    // maximum becomes 8. Had another record taken 8 meanwhile, this one would get 9.
    StoreUnaligned(recId->Value(buffer), recId->autoIncrementMaximum + 1);
}

void TdxCustomMemData::InternalPost() {
    const TRecordBuffer buffer = ActiveBuffer();
    const bool inserting = State() == TDataSetState::dsInsert;
    bool sortValueChanged = false;
    if (inserting) {
        // The cursor is at -1 when the table is empty, and the first record then goes to place 0.
        currentIndex_ = std::max(currentIndex_, 0);
        InsertStoredRecord(currentIndex_, buffer);
        AddPostedRecordToView();
    } else {
        uint8_t* stored = records_[static_cast<size_t>(currentIndex_)];
        // The old sort value has to be compared before the copy below overwrites it.
        if (const TdxMemField* sortItem = SortItem()) {
            sortValueChanged =
                CompareValues(sortItem->dataType, sortItem->ValueOrNull(buffer),
                              sortItem->ValueOrNull(stored),
                              sortOptions_.Contains(TdxSortOption::soCaseInsensitive)) != 0;
        }
        std::memcpy(stored, buffer, static_cast<size_t>(recordSize_));
        StoredRecordsChanged();
    }
    if (HasBlobFields()) {
        // Must run before FinishPostStep, which may move the record together with its blob entry.
        // The clamp matches InsertStoredRecord, which puts an index past the end at the last
        // place.
        StoreBufferBlobValues(buffer, std::clamp(currentIndex_, 0, StoredRecordCount() - 1));
    }
    FinishPostStep(inserting || sortValueChanged);
}

void TdxCustomMemData::InternalAddRecord(TRecordBuffer buffer, bool append) {
    if (append) InternalLast();
    currentIndex_ = append ? StoredRecordCount() : std::max(currentIndex_, 0);
    InsertStoredRecord(currentIndex_, buffer);
    if (HasBlobFields()) StoreBufferBlobValues(buffer, currentIndex_);
    AddPostedRecordToView();
    FinishPostStep(true);
}

void TdxCustomMemData::InsertStoredRecord(int index, TRecordBuffer buffer) {
    RequireNextNumbers(buffer);  // before anything changes
    ++identifierCounter_;
    const auto at = static_cast<size_t>(std::min(index, StoredRecordCount()));
    // The slot starts empty and StoreBufferBlobValues fills it.
    if (HasBlobFields()) blobs_.insert(blobs_.begin() + static_cast<ptrdiff_t>(at), nullptr);
    uint8_t* block = NewRecordBlock().bytes;
    std::memcpy(block, buffer, static_cast<size_t>(recordSize_));
    ApplyAutoIncrement(block);
    records_.insert(records_.begin() + static_cast<ptrdiff_t>(at), block);
    StoredRecordsChanged();
    identifiers_.insert(identifiers_.begin() + static_cast<ptrdiff_t>(at), identifierCounter_);
}

// Visible entries are record numbers counted from 1. With entries 2, 5, 9, position 1 and a record
// inserted at index 4, the later entries become 6 and 10 and the result is 2, 5, 6, 10. The filter
// is not tested here.
void TdxCustomMemData::AddPostedRecordToView() {
    if (!FilteringOn()) return;
    const int32_t number = currentIndex_ + 1;
    const auto position = static_cast<size_t>(std::max(visiblePosition_, 0));
    if (position < visible_.size()) {
        // The records from here on moved one place down the record list.
        for (size_t k = position; k < visible_.size(); ++k) ++visible_[k];
        visible_.insert(visible_.begin() + static_cast<ptrdiff_t>(position), number);
        visiblePosition_ = static_cast<int>(position);
    } else {
        visible_.push_back(number);
        visiblePosition_ = static_cast<int>(visible_.size()) - 1;
    }
}

void TdxCustomMemData::StoreBufferBlobValues(TRecordBuffer buffer, int index) {
    const TBlobValues* values = BufferBlobValues(buffer);
    std::unique_ptr<TBlobValues>& stored = blobs_[static_cast<size_t>(index)];
    // A newly inserted record has no value list yet, while an edited one keeps its own.
    if (stored == nullptr) stored = std::make_unique<TBlobValues>(values->size());
    for (size_t blob = 0; blob < values->size(); ++blob)
        StoreBlobValue(*stored, static_cast<int>(blob), (*values)[blob]);
}

void TdxCustomMemData::FinishPostStep(bool reposition) {
    // The move comes first because it changes the cursor's index and visible position.
    if (reposition) RepositionRecord();
    RecheckFilteredRecord();
    indexes_.MarkDirty();
}

void TdxCustomMemData::InternalDelete() {
    // The indexes hold pointers to record blocks, one of which is released below.
    indexes_.MarkDirty();
    const auto index = static_cast<ptrdiff_t>(currentIndex_);
    pool_.Release(records_[static_cast<size_t>(index)]);
    records_.erase(records_.begin() + index);
    StoredRecordsChanged();
    identifiers_.erase(identifiers_.begin() + index);
    if (HasBlobFields()) blobs_.erase(blobs_.begin() + index);
    if (!viewActive_) {
        // The cursor stays on the following record, steps back after the last one, and becomes -1
        // when none is left.
        currentIndex_ = std::min(currentIndex_, StoredRecordCount() - 1);
        return;
    }
    visible_.erase(visible_.begin() + visiblePosition_);
    // Deleting entry 5 from 2, 5, 9 leaves 2, 8, and the cursor moves to index 7.
    for (size_t k = static_cast<size_t>(visiblePosition_); k < visible_.size(); ++k) --visible_[k];
    visiblePosition_ = std::min(visiblePosition_, static_cast<int>(visible_.size()) - 1);
    currentIndex_ =
        visiblePosition_ >= 0 ? visible_[static_cast<size_t>(visiblePosition_)] - 1 : -1;
}

}  // namespace kord
