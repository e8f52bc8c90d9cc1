/*
 * Keeps extra orderings of a table's records, sorted only on demand. A new field, new options or a
 * change of the records just drops the ordering through MarkDirty, and the next Build sorts again.
 * The sorted pointers and their positions run in parallel and borrow the table's records, so an
 * ordering must not be used once those records have changed.
 */
#include "memtable/mem_indexes.h"

#include <numeric>

#include "memtable/sort.h"
#include "platform/core/code_page.h"

namespace kord {

void TdxMemIndex::SetFieldName(std::string_view name) {
    if (table_.Declaring()) {
        declaredFieldName_ = name;
        return;
    }
    if (SameAnsiText(name, fieldName_)) return;
    TField* field = table_.FindField(name);
    if (field == nullptr) return;
    fieldName_ = field->FieldName();
    field_ = field;
    MarkDirty();
}

void TdxMemIndex::SetSortOptions(TdxSortOptions options) {
    if (options == sortOptions_) return;
    sortOptions_ = options;
    MarkDirty();
}

void TdxMemIndex::Assign(const TdxMemIndex& source) {
    SetFieldName(source.FieldName());
    SetSortOptions(source.SortOptions());
}

void TdxMemIndex::MarkDirty() {
    dirty_ = true;
    sortedRecords_.clear();
    positions_.clear();
}

void TdxMemIndex::Build(std::span<uint8_t* const> records, const TdxMemFields& fields) {
    if (!dirty_ || field_ == nullptr) return;
    const TdxMemField* item = fields.Find(*field_);
    // A field without a descriptor, such as a blob, leaves the index dirty, so callers check
    // Dirty() after Build.
    if (item == nullptr) return;
    positions_.resize(records.size());
    std::iota(positions_.begin(), positions_.end(), 0);
    const TdxSortKeys keys(records, *item, sortOptions_);
    // Equal values keep the order of the table's records, so that a search finds the first of
    // them in that order, as a scan does.
    QuickSort(positions_, [&keys](int32_t a, int32_t b) {
        const int order = keys.Compare(a, b);
        // Positions differ, so no two entries tie: ascending values 30, 10, 10 give positions 1,
        // 2, 0.
        return order != 0 ? order : (a < b ? -1 : (a > b ? 1 : 0));
    });
    sortedRecords_.clear();
    sortedRecords_.reserve(records.size());
    for (int32_t position : positions_)
        sortedRecords_.push_back(records[static_cast<size_t>(position)]);
    // Cleared last, so that an exception during the sort leaves the index dirty.
    dirty_ = false;
}

void TdxMemIndex::ResolveField() {
    field_ = table_.FindField(fieldName_);
    MarkDirty();
}

void TdxMemIndex::ApplyDeclaredFieldName() {
    if (declaredFieldName_.empty()) return;
    // The table must have finished declaring by now, or SetFieldName would only store the name
    // again.
    const std::string name = std::move(declaredFieldName_);
    declaredFieldName_.clear();
    SetFieldName(name);
}

void TdxMemIndex::ForgetField(const TField& field) {
    if (field_ != &field) return;
    // The name is kept, so ResolveField can bind a field of that name later.
    field_ = nullptr;
    MarkDirty();
}

TdxMemIndex& TdxMemIndexes::Add() {
    // Each index is allocated on its own, so the returned reference survives later additions.
    items_.push_back(std::make_unique<TdxMemIndex>(table_));
    return *items_.back();
}

void TdxMemIndexes::Delete(int index) {
    // The position is not checked: it must lie between 0 and Count() - 1.
    items_.erase(items_.begin() + index);
}

TdxMemIndex* TdxMemIndexes::Find(const TField& field) {
    for (const auto& index : items_) {
        if (index->Field() == &field) return index.get();
    }
    return nullptr;
}

void TdxMemIndexes::MarkDirty() {
    for (const auto& index : items_) index->MarkDirty();
}

void TdxMemIndexes::ResolveFields() {
    for (const auto& index : items_) index->ResolveField();
}

void TdxMemIndexes::ApplyDeclaredFieldNames() {
    for (const auto& index : items_) index->ApplyDeclaredFieldName();
}

void TdxMemIndexes::ForgetField(const TField& field) {
    for (const auto& index : items_) index->ForgetField(field);
}

}  // namespace kord
