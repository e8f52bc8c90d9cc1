// Indexes of a memory table: extra orderings of its records by other fields than the sort field,
// which key searches on those fields use instead of a scan. An index holds record pointers and
// positions, so every change of the table's records makes it dirty; it is built again on the
// first search that needs it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "memtable/mem_fields.h"
#include "memtable/sort_options.h"
#include "platform/db/dataset.h"

namespace kord {

class TdxMemIndex {
public:
    explicit TdxMemIndex(TDataSet& table) : table_(table) {}

    const std::string& FieldName() const { return fieldName_; }
    // While the table's declaration is read the name is only remembered until Loaded. Otherwise
    // a name that differs from the current one (letter case ignored) and names a field of the
    // table makes that field the index's, under the field's own name; any other name changes
    // nothing.
    void SetFieldName(std::string_view name);
    TdxSortOptions SortOptions() const { return sortOptions_; }
    void SetSortOptions(TdxSortOptions options);
    void Assign(const TdxMemIndex& source);
    TField* Field() const { return field_; }
    // The ordering must be built before it is used.
    bool Dirty() const { return dirty_; }

    // --- used by the table ----------------------------------------------------------------
    void MarkDirty();
    // Orders the table's records by the index's field when dirty; an index without a stored
    // field stays dirty.
    void Build(std::span<uint8_t* const> records, const TdxMemFields& fields);
    std::span<uint8_t* const> SortedRecords() const { return sortedRecords_; }
    // For each entry of SortedRecords, the record's position in the table's record list.
    const std::vector<int32_t>& Positions() const { return positions_; }
    void ResolveField();
    void ApplyDeclaredFieldName();
    void ForgetField(const TField& field);

private:
    TDataSet& table_;
    std::string fieldName_;
    std::string declaredFieldName_;  // read with the declaration, applied by Loaded
    TdxSortOptions sortOptions_;
    TField* field_ = nullptr;
    bool dirty_ = true;
    std::vector<uint8_t*> sortedRecords_;
    std::vector<int32_t> positions_;
};

// The table's collection of indexes, in the order they were added.
class TdxMemIndexes {
public:
    explicit TdxMemIndexes(TDataSet& table) : table_(table) {}

    TdxMemIndex& Add();
    void Delete(int index);
    int Count() const { return static_cast<int>(items_.size()); }
    TdxMemIndex& operator[](int index) { return *items_[static_cast<size_t>(index)]; }
    // The first index on a field, or none.
    TdxMemIndex* Find(const TField& field);

    // --- used by the table ----------------------------------------------------------------
    void MarkDirty();
    // At opening: every index takes the field its name names (or none) and is dirty.
    void ResolveFields();
    void ApplyDeclaredFieldNames();
    void ForgetField(const TField& field);

private:
    TDataSet& table_;
    std::vector<std::unique_ptr<TdxMemIndex>> items_;
};

}  // namespace kord
