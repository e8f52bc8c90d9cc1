// The memory table: every table of the system lives in one. It keeps one record block per record
// in a list of pointers, serves records to the data-set layer's buffers, numbers records with the
// hidden calculated field RecId, keeps the identifiers (bookmarks) parallel to the records, and
// keeps an explicit list of the records that pass the filter handler (the view). It can hold its
// records ordered by a sort field, keep indexes on other fields, and store what the data-set
// layer's editing cycle posts.
//
// The members live in files by concern: mem_data.cpp (storage, cursor, filter, key search),
// table_sorting.cpp (sort field, repositioning, searches through orderings) and editing.cpp
// (the editing hooks).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "memtable/filter_pass.h"
#include "memtable/mem_fields.h"
#include "memtable/mem_indexes.h"
#include "memtable/persistent.h"
#include "memtable/record_pool.h"
#include "memtable/sort_options.h"
#include "memtable/text_index.h"
#include "platform/db/dataset.h"

namespace kord {

class TdxMemDataStreamReader;
class TdxPreparedRecords;
class TMemBlobStream;

// The values of a record's blob fields, by blob number; an empty text is no value.
using TBlobValues = std::vector<std::string>;

class TdxCustomMemData : public TDataSet {
public:
    explicit TdxCustomMemData(std::string name = {});
    ~TdxCustomMemData() override;

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    TdxMemPersistent& Persistent() { return persistent_; }
    // The table's RecId field, or none after it was removed.
    TField* RecIdField() const { return recIdField_; }
    void RemoveField(TField& field) override;
    // After the declaration: loads the persistent data of an open table whose option is poLoad.
    void Loaded() override;

    // Replaces the records by those of a stream in the memory-table format.
    void LoadFromStream(TStream& stream);
    // The next LoadFromStream of the bytes `prepared` was decoded from takes its records from it
    // (prepared_records.h) instead of decoding them; the next load of another stream drops it.
    void OfferPreparedRecords(std::unique_ptr<TdxPreparedRecords> prepared);

    // --- filtering ------------------------------------------------------------------------
    void SetFiltered(bool filtered) override;
    void SetOnFilterRecord(TFilterRecordEvent handler) override;
    virtual void RefreshFilter();
    // Lets the owner decide each filter pass once for all records (see filter_pass.h).
    void SetOnPrepareFilterPass(TdxPrepareFilterPassEvent handler);
    virtual void RecheckFilteredRecord();
    bool FilteringOn() const { return Filtered() && static_cast<bool>(OnFilterRecord()); }
    bool ViewActive() const { return viewActive_; }

    // --- key search -----------------------------------------------------------------------
    bool Locate(std::string_view keyFields, const Variant& keyValues,
                TLocateOptions options) override;
    Variant Lookup(std::string_view keyFields, const Variant& keyValues,
                   std::string_view resultFields) override;
    // The 1-based position in the view of the first record with these key values, or -1.
    virtual int KeyRecNo(const Variant& keyValues, std::string_view keyFields);
    // The 0-based position in the view of the first record matching the key, or -1.
    int FindRecordPosition(std::string_view keyFields, const Variant& keyValues,
                           TLocateOptions options);

    // --- sorting and indexes --------------------------------------------------------------
    const std::string& SortedField() const { return sortedField_; }
    // A different name is stored and the sort applied; the same name only resolves it again.
    void SetSortedField(std::string fieldName);
    TdxSortOptions SortOptions() const { return sortOptions_; }
    void SetSortOptions(TdxSortOptions options);
    // The stored field the records are ordered by, or none.
    TField* SortField() const { return sortField_; }
    // Orders the records by the sort field now. The cursor keeps its position number, and a
    // filtered view is built again from the new order.
    void ApplySort();
    TdxMemIndexes& Indexes() { return indexes_; }

    // --- counting, numbering, bookmarks ---------------------------------------------------
    int RecordCount() override;
    int RecNo() override;
    void SetRecNo(int recNo) override;
    bool BookmarkValid(const TBookmark& bookmark) override;
    int CompareBookmarks(const TBookmark& a, const TBookmark& b) override;

    // --- field data -----------------------------------------------------------------------
    bool GetFieldData(const TField& field, void* buffer) override;
    Variant GetFieldValue(const TField& field) override;
    bool FieldValueEquals(const TField& field, const Variant& value) override;
    void SetFieldData(TField& field, const void* buffer) override;
    bool CanGetFieldDataAt(const TField& field) const override;
    // Stored records are read in place when nothing but their stored values can be read: no blob
    // values and no calculated values besides RecId, which the block holds.
    bool BeginReadingWalk() override;
    void EndReadingWalk() override { filterPassInPlace_ = false; }
    bool GetFieldDataAt(int position, const TField& field, void* buffer) override;
    std::unique_ptr<TStream> CreateBlobStream(TField& field, TBlobStreamMode mode) override;
    virtual void StoreBlobValue(TBlobValues& values, int blobNumber, const std::string& value);
    virtual bool SupportsFieldType(TFieldType type) const;

    // --- storage, read by the stream reader and writer and by tools -----------------------
    const TdxMemFields& MemFields() const { return memFields_; }
    int StoredRecordCount() const { return static_cast<int>(records_.size()); }
    const uint8_t* StoredRecord(int index) const { return records_[static_cast<size_t>(index)]; }
    int32_t StoredIdentifier(int index) const { return identifiers_[static_cast<size_t>(index)]; }
    // The blob values of a stored record (none when it never had any).
    const TBlobValues* StoredBlobValues(int index) const;
    const std::vector<int32_t>& VisibleRecords() const { return visible_; }
    // The 1-based numbers, in stored order, of the stored records whose `fields` (stored 8-bit
    // text fields) hold `texts`, a null value reading as `nullText`. Answered through an index of
    // those fields (text_index.h), built on first use and dropped with any change of the stored
    // records, so that it costs the records it names rather than the table.
    const std::vector<int32_t>& RecordsHoldingTexts(std::span<const TdxMemField* const> fields,
                                                    std::string_view nullText,
                                                    std::span<const std::string_view> texts) const;
    int CurrentIndex() const { return currentIndex_; }
    bool Loading() const { return loading_; }

protected:
    // --- storage hooks of the data-set layer ----------------------------------------------
    void InternalOpen() override;
    void InternalClose() override;
    bool IsCursorOpen() const override { return cursorOpen_; }
    void InternalInitFieldDefs() override;
    TRecordBuffer AllocRecordBuffer() override;
    void FreeRecordBuffer(TRecordBuffer& buffer) override;
    void InternalInitRecord(TRecordBuffer buffer) override;
    int GetRecordSize() const override { return recordSize_; }
    TGetResult GetRecord(TRecordBuffer buffer, TGetMode mode, bool doCheck) override;
    bool GetCurrentRecord(TRecordBuffer buffer) override;
    void InternalFirst() override;
    void InternalLast() override;
    void GetBookmarkData(TRecordBuffer buffer, void* data) override;
    void SetBookmarkData(TRecordBuffer buffer, const void* data) override;
    TBookmarkFlag GetBookmarkFlag(TRecordBuffer buffer) override;
    void SetBookmarkFlag(TRecordBuffer buffer, TBookmarkFlag flag) override;
    void InternalGotoBookmark(const void* bookmark) override;
    void InternalSetToRecord(TRecordBuffer buffer) override;
    Variant GetStateFieldValue(TDataSetState state, const TField& field) override;
    bool GetCanModify() override { return !readOnly_ || loading_; }
    void ClearCalcFields(TRecordBuffer buffer) override;

    // --- editing hooks (editing.cpp) ------------------------------------------------------
    void InternalInsert() override;
    void InternalPost() override;
    void InternalAddRecord(TRecordBuffer buffer, bool append) override;
    void InternalDelete() override;
    // Moves the record just posted, the current one, to its place in the sort order.
    void RepositionRecord();

    void DoBeforeOpen() override;
    void DoAfterOpen() override;
    void DoBeforeClose() override;
    void DoAfterClose() override;

    // The buffer whose values field reads and writes see in the current state, or none.
    TRecordBuffer ActiveRecordBuffer() const;
    TBlobValues* BufferBlobValues(TRecordBuffer buffer) const;
    // The stored blob value of the current record (the first or last record when the cursor is
    // before or after them); empty when there is none.
    std::string CurrentStoredBlobValue(int blobNumber) const;
    // Writes a blob value into a buffer; only the active buffer, and never while filtering.
    void WriteBufferBlobValue(TRecordBuffer buffer, int blobNumber, const std::string& value);

private:
    friend class TdxMemDataStreamReader;
    friend class TdxPreparedRecords;
    friend class TMemBlobStream;

    // Takes the prepared records, their stream position and their failure, as reading the stream
    // would have left them.
    void AdoptPreparedRecords(TdxPreparedRecords& prepared, TStream& stream);
    // Appends a record block of the pool, filled by the loader, with its blob values (or none).
    void AppendStoredRecord(uint8_t* block, std::unique_ptr<TBlobValues> blobs);
    // A block of record size from the pool; its bytes are the caller's to fill (they are zero when
    // the pool says so).
    RecordPool::Block NewRecordBlock() { return pool_.Allocate(); }
    // Room for `count` more record blocks in one piece of memory (see RecordPool::Reserve).
    void ReserveRecordBlocks(size_t count) { pool_.Reserve(count); }
    // Gives back a block that never became a record.
    void DiscardRecordBlock(uint8_t* block) { pool_.Release(block); }
    void RenumberIdentifiers();
    // Every change of the stored records (their blocks or their order) goes through here.
    void StoredRecordsChanged() { textIndexes_.clear(); }
    int IndexOfIdentifier(int32_t identifier) const;
    bool HasBlobFields() const { return BlobFieldCount() > 0; }
    // A stored value of a record (a block or a buffer) as GetFieldData gives it.
    static bool CopyFieldData(const TdxMemField& item, const uint8_t* record, void* buffer);
    // The stored record that view position `p` stands for.
    int RecordOfPosition(int p) const {
        return viewActive_ ? visible_[static_cast<size_t>(p)] - 1 : p;
    }
    // Whether a record's value matches a key (none for null) as the scan of a key search sees it.
    bool KeyMatches(const TdxMemField& field, const uint8_t* record, const uint8_t* key,
                    TLocateOptions options) const;
    // The key search through the sort or an index of the key field, or nothing when neither
    // orders the field under the case option of the search.
    std::optional<int> SearchOrdering(const TdxMemField& field, const uint8_t* key,
                                      TLocateOptions options);
    Variant StoredFieldValue(int record, std::string_view fieldName) const;
    // The 1-based numbers of the records the filter admits, in stored order.
    std::vector<int32_t> AdmittedRecords();
    std::vector<int32_t> RecordsTheHandlerAdmits();
    void LoadPersistentData();

    // --- sorting (table_sorting.cpp) ------------------------------------------------------
    // The field of a name when the record block stores it, else none.
    TField* StoredFieldNamed(std::string_view fieldName) const;
    const TdxMemField* SortItem() const {
        return sortField_ != nullptr ? memFields_.Find(*sortField_) : nullptr;
    }
    const TdxMemField* RecIdItem() const {
        return recIdField_ != nullptr ? memFields_.Find(*recIdField_) : nullptr;
    }
    // Records of equal sort values: RecId order, when the table has its RecId field.
    int CompareRecIds(const uint8_t* a, const uint8_t* b) const;
    void SortStoredRecords(const TdxMemField& field);
    // Moves a stored record in every parallel list and renumbers the view; it becomes current.
    void MoveStoredRecord(int from, int to);

    // --- editing (editing.cpp) ------------------------------------------------------------
    // Gives every auto-increment field of a new record block its number.
    bool NeedsNextNumber(const TdxMemField& field, const uint8_t* block) const;
    // EdxException when a record posted now would need a number above the greatest int.
    void RequireNextNumbers(const uint8_t* block) const;
    void ApplyAutoIncrement(uint8_t* block);
    // Stores a copy of a buffer's record block as a new record at `index`, with the next
    // identifier and an empty blob entry.
    void InsertStoredRecord(int index, TRecordBuffer buffer);
    // Puts the posted new record, the current one, into the filtered view at the cursor.
    void AddPostedRecordToView();
    void StoreBufferBlobValues(TRecordBuffer buffer, int index);
    // What follows every post: the record's place in the sort order and in the filtered view.
    void FinishPostStep(bool reposition);

    TdxMemFields memFields_;
    RecordPool pool_;
    std::vector<uint8_t*> records_;  // blocks of pool_, in stored order
    std::vector<int32_t> identifiers_;
    std::vector<std::unique_ptr<TBlobValues>> blobs_;  // parallel to records_ with blob fields
    std::vector<int32_t> visible_;                     // 1-based record numbers, ascending
    int32_t identifierCounter_ = 0;
    int currentIndex_ = -1;
    int visiblePosition_ = -1;
    int recordSize_ = 0;
    bool viewActive_ = false;
    bool loading_ = false;
    bool cursorOpen_ = false;
    bool recordListExists_ = false;
    bool readOnly_ = false;
    bool persistentLoading_ = false;
    // A filter pass or a reading walk reads stored records without copies.
    bool filterPassInPlace_ = false;
    // Whether records can be read in place: nothing but stored values to read.
    bool ReadsStoredValuesOnly() const;
    TdxPrepareFilterPassEvent onPrepareFilterPass_;
    TField* recIdField_ = nullptr;
    std::string sortedField_;
    TdxSortOptions sortOptions_;
    // The resolved sort field while a sort is in force (bookmarks then compare positions).
    TField* sortField_ = nullptr;
    TdxMemIndexes indexes_{*this};
    mutable std::vector<std::unique_ptr<TdxTextIndex>> textIndexes_;  // built on first use
    TdxMemPersistent persistent_;
    std::unique_ptr<TdxPreparedRecords> offeredRecords_;
};

// The component the forms declare.
class TdxMemData : public TdxCustomMemData {
public:
    using TdxCustomMemData::TdxCustomMemData;
};

}  // namespace kord
