/*
 * Keeps a table's records in memory as blocks from a pool and serves them to the dataset machinery
 * through record buffers. The stored blocks, their identifiers and, when there are blob fields,
 * their blob values are lists that run in step. Navigation goes through GetRecord, which moves a
 * cursor and copies the stored record out; field reads and writes then work on that copy. The
 * cursor runs over all stored records or, while a filter is on, over an ascending list of admitted
 * record numbers that RefreshFilter rebuilds. Loading closes and reopens the table, fills the
 * lists, then renumbers, sorts and filters before the controls wake up.
 */
#include "memtable/mem_data.h"

#include <algorithm>
#include <cstring>

#include "memtable/blob_stream.h"
#include "memtable/compare_values.h"
#include "memtable/mem_errors.h"
#include "memtable/prepared_records.h"
#include "memtable/table_stream_reader.h"
#include "platform/core/exceptions.h"
#include "platform/core/unaligned.h"
#include "platform/db/db_errors.h"

namespace kord {
namespace {

// The record buffer after the record block: the identifier (the bookmark), the bookmark flag,
// then, for a table with blob fields, the pointer to the buffer's blob values.
constexpr int kBookmarkBytes = 4;
// Five bytes in all, so the blob pointer behind them is generally misaligned and has to go through
// LoadUnaligned and StoreUnaligned.
constexpr int kBufferTrailer = kBookmarkBytes + 1;

}  // namespace

// The record identifier field is marked calculated, which keeps it out of the field definitions.
// Its pointer is remembered because ClearCalcFields and ReadsStoredValuesOnly make an exception
// for it.
TdxCustomMemData::TdxCustomMemData(std::string name) {
    SetName(std::move(name));
    auto& recId = AddField<TIntegerField>("RecId");
    recId.SetName(Name() + "RecId");
    recId.SetFieldKind(TFieldKind::fkCalculated);
    recId.SetVisible(false);
    recIdField_ = &recId;
}

// Close has to run here rather than be left to the base destructor, where this class's overrides
// would no longer be called.
TdxCustomMemData::~TdxCustomMemData() {
    BeginDestroy();
    Close();
}

// The table's own pointers to the field are dropped before the base class removes it, so that
// neither the sort nor an index is left holding a field that is gone.
void TdxCustomMemData::RemoveField(TField& field) {
    if (&field == recIdField_) recIdField_ = nullptr;
    if (&field == sortField_) sortField_ = nullptr;
    indexes_.ForgetField(field);
    TDataSet::RemoveField(field);
}

// --- opening and closing ----------------------------------------------------------------

bool TdxCustomMemData::SupportsFieldType(TFieldType type) const {
    switch (type) {
        case TFieldType::ftUnknown:
        case TFieldType::ftBytes:
        case TFieldType::ftVarBytes:
        case TFieldType::ftVariant:
            return false;
        default:
            return true;
    }
}

// The types are checked before any state changes, so an unsupported field leaves the table as it
// was. After that the order matters: the record size is known only once the layout is built, the
// pool needs that size, and sorting comes after the cursor counts as open.
void TdxCustomMemData::InternalOpen() {
    for (int i = 0; i < FieldCount(); ++i) {
        if (!SupportsFieldType(Field(i).DataType())) {
            DatabaseErrorFmt(kSdxUnsupportedFieldType, {Field(i).FieldName()});
        }
    }
    RenumberIdentifiers();
    currentIndex_ = -1;
    visiblePosition_ = -1;
    SetBookmarkSize(kBookmarkBytes);
    InternalInitFieldDefs();
    std::vector<TField*> fields;
    for (int i = 0; i < FieldCount(); ++i) fields.push_back(&Field(i));
    memFields_.Build(fields);
    recordSize_ = memFields_.RecordBlockSize();
    records_.clear();
    StoredRecordsChanged();
    pool_.Reset(static_cast<size_t>(recordSize_));
    recordListExists_ = true;
    BindFields(true);
    cursorOpen_ = true;
    ApplySort();
    indexes_.ResolveFields();
}

// Splits the fields in two: calculated and lookup fields are listed in the layout's own list, all
// others become field definitions.
void TdxCustomMemData::InternalInitFieldDefs() {
    FieldDefs().Clear();
    memFields_.CalculatedFields().clear();
    for (int i = 0; i < FieldCount(); ++i) {
        TField& field = Field(i);
        if (field.Calculated() || field.Lookup()) {
            memFields_.CalculatedFields().push_back(&field);
        } else {
            FieldDefs().Add(field.FieldName(), field.DataType(), field.Size(), field.Required());
        }
    }
}

// A table being destroyed only marks its cursor closed, since its members release their contents
// themselves. Otherwise the record list is emptied before the pool is reset, because its entries
// point into the pool's blocks.
void TdxCustomMemData::InternalClose() {
    if (!IsDestroying()) {
        records_.clear();
        StoredRecordsChanged();
        pool_.Reset(static_cast<size_t>(recordSize_));  // the blocks go; the pool keeps its chunks
        recordListExists_ = false;
        memFields_.Clear();
        identifiers_.clear();
        visible_.clear();
        blobs_.clear();
        indexes_.MarkDirty();
        sortField_ = nullptr;
        identifierCounter_ = 0;
        currentIndex_ = -1;
        visiblePosition_ = -1;
    }
    cursorOpen_ = false;
}

// Numbers the records 1 to n in stored order and leaves the counter at n: three records get 1, 2
// and 3, and the counter reads 3. Bookmarks taken earlier hold the old numbers and may then name
// other records.
void TdxCustomMemData::RenumberIdentifiers() {
    identifiers_.resize(records_.size());
    for (size_t i = 0; i < identifiers_.size(); ++i) identifiers_[i] = static_cast<int32_t>(i + 1);
    identifierCounter_ = static_cast<int32_t>(identifiers_.size());
}

// Persistent data is loaded at one of two moments: here for poLoad, if the table is already
// active, or in DoAfterOpen for poActive.
void TdxCustomMemData::Loaded() {
    TDataSet::Loaded();
    indexes_.ApplyDeclaredFieldNames();
    if (Active() && persistent_.Option() == TdxMemPersistentOption::poLoad) LoadPersistentData();
}

// LoadFromStream closes and reopens the table, and the reopening comes back here through
// DoAfterOpen. The mark stops that second call, which would otherwise recurse without end.
// ClearMark takes the mark away again even when loading raises.
void TdxCustomMemData::LoadPersistentData() {
    if (!persistent_.HasData() || persistentLoading_) return;
    persistentLoading_ = true;
    struct ClearMark {
        bool& mark;
        ~ClearMark() { mark = false; }
    } clearMark{persistentLoading_};
    // An earlier load leaves the position behind the data it read, so each load starts again from
    // the beginning.
    persistent_.Data().SetPosition(0);
    LoadFromStream(persistent_.Data());
}

// The four open and close notifications are held back while loading_ is set. LoadFromStream sets
// it only after its own Close and Open, so those two still notify.
void TdxCustomMemData::DoBeforeOpen() {
    if (!loading_) TDataSet::DoBeforeOpen();
}

// The persistent records are loaded before the notification, so a handler of it already finds them
// in the table.
void TdxCustomMemData::DoAfterOpen() {
    if (persistent_.Option() == TdxMemPersistentOption::poActive) LoadPersistentData();
    if (!loading_) TDataSet::DoAfterOpen();
}

void TdxCustomMemData::DoBeforeClose() {
    if (!loading_) TDataSet::DoBeforeClose();
}

void TdxCustomMemData::DoAfterClose() {
    if (!loading_) TDataSet::DoAfterClose();
}

// --- loading ----------------------------------------------------------------------------

void TdxCustomMemData::LoadFromStream(TStream& stream) {
    // Controls stay disabled for the whole load, and Resume enables them again on every way out,
    // the rethrow at the end included.
    DisableControls();
    struct Resume {
        TDataSet& table;
        ~Resume() { table.EnableControls(); }
    } resume{*this};
    Close();
    Open();  // may load the persistent definitions, a stream of their own
    // The offer is for the stream a caller loads, not for the definitions an opening loads.
    std::unique_ptr<TdxPreparedRecords> prepared;
    // Taking the offer uses it up whether or not it fits the stream, so a later load needs a new
    // one.
    if (!persistentLoading_) prepared = std::move(offeredRecords_);
    loading_ = true;
    // A failure is held back rather than passed on at once: the records read before it stay in the
    // table and still have to be numbered, sorted and filtered.
    std::exception_ptr failure;
    try {
        if (prepared && prepared->Fits(stream, *this)) {
            AdoptPreparedRecords(*prepared, stream);
        } else {
            TdxMemDataStreamReader reader(*this, stream);
            reader.ReadStream();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    loading_ = false;
    // Adopted records arrive without identifiers, and GetRecord reads one for every record, so the
    // numbering has to be done before anything moves the cursor.
    RenumberIdentifiers();
    try {
        ApplySort();
    } catch (...) {
        // A loaded value the sort cannot compare: the table stays unsorted, and the view and
        // the cursor are set up all the same before the failure passes on.
        if (!failure) failure = std::current_exception();
    }
    indexes_.MarkDirty();
    RefreshFilter();
    if (!viewActive_) First();
    Resync({});
    Refresh();
    if (failure) std::rethrow_exception(failure);
}

void TdxCustomMemData::OfferPreparedRecords(std::unique_ptr<TdxPreparedRecords> prepared) {
    offeredRecords_ = std::move(prepared);
}

// Takes the twin's records by swapping instead of copying. The pool and the record list must
// change hands together, because the list points into the pool's blocks; the twin is left with
// what this table held. Only the setting for making pages present stays with its own table.
void TdxCustomMemData::AdoptPreparedRecords(TdxPreparedRecords& prepared, TStream& stream) {
    TdxCustomMemData& twin = prepared.Twin();
    const bool makesPagesPresent = pool_.MakesPagesPresent();
    std::swap(pool_, twin.pool_);
    pool_.SetMakesPagesPresent(makesPagesPresent);
    std::swap(records_, twin.records_);
    std::swap(blobs_, twin.blobs_);
    StoredRecordsChanged();
    // The numbers the records carry, as appending them one by one counted them (the layouts are
    // the same field for field).
    for (const int index : memFields_.AutoIncrementFields())
        memFields_[index].autoIncrementMaximum = twin.memFields_[index].autoIncrementMaximum;
    // The stream is left where the preparation stopped reading. A failure met there is raised only
    // now, with the records before it already adopted, and LoadFromStream holds it until the table
    // is set up.
    stream.SetPosition(prepared.EndPosition());
    if (prepared.Failure()) std::rethrow_exception(prepared.Failure());
}

// Stores the pointer, not a copy, so the block has to live as long as the record does. The
// identifier is the new record count, 3 for the third record. Blob values are kept only when the
// table has blob fields, and then a null entry is added too, so that the list stays in step with
// the records.
void TdxCustomMemData::AppendStoredRecord(uint8_t* block, std::unique_ptr<TBlobValues> blobs) {
    ApplyAutoIncrement(block);
    records_.push_back(block);
    StoredRecordsChanged();
    identifiers_.push_back(static_cast<int32_t>(records_.size()));
    if (HasBlobFields()) blobs_.push_back(std::move(blobs));
}

// Null means either that the index is out of range or that the record has no blob values. The
// values still belong to the table.
const TBlobValues* TdxCustomMemData::StoredBlobValues(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= blobs_.size()) return nullptr;
    return blobs_[static_cast<size_t>(index)].get();
}

// --- buffers ----------------------------------------------------------------------------

TRecordBuffer TdxCustomMemData::AllocRecordBuffer() {
    // With a record size of 100, the identifier lies at 100, the flag at 104 and the blob pointer
    // at 105; with 8-byte pointers that makes 113 bytes. Zeroed memory makes every field start out
    // null.
    const size_t size = static_cast<size_t>(recordSize_ + kBufferTrailer) +
                        (HasBlobFields() ? sizeof(TBlobValues*) : 0);
    auto* buffer = static_cast<uint8_t*>(std::calloc(1, size));
    if (buffer == nullptr) throw std::bad_alloc();
    if (HasBlobFields()) {
        auto* values = new TBlobValues(static_cast<size_t>(BlobFieldCount()));
        StoreUnaligned(buffer + recordSize_ + kBufferTrailer, values);
    }
    return buffer;
}

// The blob values are found through recordSize_ and HasBlobFields, so both must still be what they
// were when the buffer was allocated. They are deleted first, since their pointer lies inside the
// memory being freed.
void TdxCustomMemData::FreeRecordBuffer(TRecordBuffer& buffer) {
    if (buffer == nullptr) return;
    delete BufferBlobValues(buffer);
    std::free(buffer);
    buffer = nullptr;
}

TBlobValues* TdxCustomMemData::BufferBlobValues(TRecordBuffer buffer) const {
    if (buffer == nullptr || !HasBlobFields()) return nullptr;
    return LoadUnaligned<TBlobValues*>(buffer + recordSize_ + kBufferTrailer);
}

// Clears the record block only. The bytes behind it hold the bookmark and the pointer to the blob
// values, and wiping that pointer would lose the values, so these are emptied one by one.
void TdxCustomMemData::InternalInitRecord(TRecordBuffer buffer) {
    std::memset(buffer, 0, static_cast<size_t>(recordSize_));
    if (TBlobValues* values = BufferBlobValues(buffer)) {
        for (std::string& value : *values) value.clear();
    }
}

void TdxCustomMemData::StoreBlobValue(TBlobValues& values, int blobNumber,
                                      const std::string& value) {
    if (blobNumber < 0 || static_cast<size_t>(blobNumber) >= values.size()) return;
    values[static_cast<size_t>(blobNumber)] = value;
}

// Without a filter view, a cursor before the first or behind the last record is taken as being on
// that record: after InternalLast on five records the index is 5 and becomes 4. With a view there
// is no such clamping, and a position outside it gives an empty value.
std::string TdxCustomMemData::CurrentStoredBlobValue(int blobNumber) const {
    int index = currentIndex_;
    if (index < 0 && !records_.empty()) index = 0;
    if (index >= StoredRecordCount()) index = StoredRecordCount() - 1;
    if (viewActive_) {
        const bool inView =
            visiblePosition_ >= 0 && visiblePosition_ < static_cast<int>(visible_.size());
        index = inView ? visible_[static_cast<size_t>(visiblePosition_)] - 1 : -1;
    }
    const TBlobValues* values = StoredBlobValues(index);
    if (values == nullptr || blobNumber < 0 || static_cast<size_t>(blobNumber) >= values->size())
        return {};
    return (*values)[static_cast<size_t>(blobNumber)];
}

// Writes into any buffer but the active one are ignored, and so are writes made in the filter
// state.
void TdxCustomMemData::WriteBufferBlobValue(TRecordBuffer buffer, int blobNumber,
                                            const std::string& value) {
    if (buffer != ActiveBuffer() || State() == TDataSetState::dsFilter) return;
    if (TBlobValues* values = BufferBlobValues(buffer)) StoreBlobValue(*values, blobNumber, value);
}

// During a pass in place the result is a stored block, which has no bookmark or blob pointer
// behind it. That works because such passes run only on tables without blob fields, where
// BufferBlobValues returns null before it reads that far. States not listed here give null, and
// callers must expect it.
TRecordBuffer TdxCustomMemData::ActiveRecordBuffer() const {
    switch (State()) {
        case TDataSetState::dsBrowse:
            // During a filter pass the handler reads the stored record itself (see RefreshFilter).
            if (filterPassInPlace_ && ActiveBuffer() != nullptr)
                return records_[static_cast<size_t>(currentIndex_)];
            return ActiveBuffer();
        case TDataSetState::dsEdit:
        case TDataSetState::dsInsert:
            return ActiveBuffer();
        case TDataSetState::dsCalcFields:
            return CalcBuffer();
        default:
            return nullptr;
    }
}

// --- moving -----------------------------------------------------------------------------

TGetResult TdxCustomMemData::GetRecord(TRecordBuffer buffer, TGetMode mode, bool doCheck) {
    // A table without a record list is an error, while an empty one is simply at its end, whatever
    // the mode.
    if (!recordListExists_) return TGetResult::grError;
    if (records_.empty()) return TGetResult::grEOF;
    // A reference, so the moves below change whichever cursor is in charge: the place in the view,
    // or the place among all stored records.
    int& p = viewActive_ ? visiblePosition_ : currentIndex_;
    const int count = RecordCount();
    TGetResult result = TGetResult::grOK;
    switch (mode) {
        case TGetMode::gmCurrent:
            if (p < 0 || p >= count) result = TGetResult::grError;
            break;
        case TGetMode::gmNext:
            // InternalFirst leaves the cursor at -1, so the first step lands on 0. On the last
            // record the cursor stays put and the end is reported.
            if (p >= count - 1)
                result = TGetResult::grEOF;
            else
                ++p;
            break;
        case TGetMode::gmPrior:
            // The mirror case: InternalLast leaves the cursor at the count, so with five records
            // the first step back goes from 5 to 4.
            if (p <= 0)
                result = TGetResult::grBOF;
            else
                --p;
            break;
    }
    // The view holds record numbers counted from 1. With a view of 2 and 5, position 1 means
    // record 5, stored at index 4.
    if (viewActive_)
        currentIndex_ = result == TGetResult::grOK ? visible_[static_cast<size_t>(p)] - 1 : -1;
    if (result == TGetResult::grOK) {
        const auto index = static_cast<size_t>(currentIndex_);
        // In a pass in place the buffer's record block is left as it was, since fields are read
        // from the stored block. Only the bookmark and its flag are set, and the blob and
        // calculated values further down are skipped.
        if (!filterPassInPlace_)
            std::memcpy(buffer, records_[index], static_cast<size_t>(recordSize_));
        SetBookmarkFlag(buffer, TBookmarkFlag::bfCurrent);
        StoreUnaligned(buffer + recordSize_, identifiers_[index]);
        if (filterPassInPlace_) {
            // Records are visited in stored order: fetch the next ones' first bytes ahead of time.
            if (index + 8 < records_.size()) {
                __builtin_prefetch(records_[index + 8]);
                // The first 64 bytes of a block may straddle two cache lines, so their last byte
                // is asked for as well.
                __builtin_prefetch(records_[index + 8] + 63);
            }
            return result;
        }
        // A record without blob values still has every value in the buffer emptied; otherwise the
        // buffer would show those of the record it held before.
        if (TBlobValues* values = BufferBlobValues(buffer)) {
            const TBlobValues* stored = blobs_[index].get();
            for (int blob = 0; blob < BlobFieldCount(); ++blob) {
                StoreBlobValue(*values, blob,
                               stored ? (*stored)[static_cast<size_t>(blob)] : std::string());
            }
        }
        GetCalcFields(buffer);
    } else if (result == TGetResult::grError && doCheck) {
        // Of the three modes only gmCurrent can end in an error here, so stepping past either end
        // does not raise.
        DatabaseError(kSdxNoRecords);
    }
    return result;
}

bool TdxCustomMemData::GetCurrentRecord(TRecordBuffer buffer) {
    // Copies the record block alone, without bookmark or blob values, so the target needs room for
    // recordSize_ bytes.
    if (ActiveBuffer() == nullptr) return false;
    const uint8_t* active =
        filterPassInPlace_ ? records_[static_cast<size_t>(currentIndex_)] : ActiveBuffer();
    std::memcpy(buffer, active, static_cast<size_t>(recordSize_));
    return true;
}

// Both cursors go in front of the first record, so that the next gmNext fetches it.
void TdxCustomMemData::InternalFirst() {
    currentIndex_ = -1;
    visiblePosition_ = -1;
}

// Both cursors go one past the end, so that the next gmPrior fetches the last record.
void TdxCustomMemData::InternalLast() {
    if (viewActive_) visiblePosition_ = static_cast<int>(visible_.size());
    currentIndex_ = static_cast<int>(records_.size());
}

// --- bookmarks --------------------------------------------------------------------------

void TdxCustomMemData::GetBookmarkData(TRecordBuffer buffer, void* data) {
    // A bookmark is the record's identifier rather than its position, so it still finds the record
    // after others have moved.
    std::memcpy(data, buffer + recordSize_, kBookmarkBytes);
}

void TdxCustomMemData::SetBookmarkData(TRecordBuffer buffer, const void* data) {
    std::memcpy(buffer + recordSize_, data, kBookmarkBytes);
}

TBookmarkFlag TdxCustomMemData::GetBookmarkFlag(TRecordBuffer buffer) {
    return static_cast<TBookmarkFlag>(buffer[recordSize_ + kBookmarkBytes]);
}

void TdxCustomMemData::SetBookmarkFlag(TRecordBuffer buffer, TBookmarkFlag flag) {
    buffer[recordSize_ + kBookmarkBytes] = static_cast<uint8_t>(flag);
}

int TdxCustomMemData::IndexOfIdentifier(int32_t identifier) const {
    // Unsorted tables keep identifier i at position i - 1 until records are inserted or deleted.
    if (identifier >= 1 && static_cast<size_t>(identifier) <= identifiers_.size() &&
        identifiers_[static_cast<size_t>(identifier) - 1] == identifier) {
        return identifier - 1;
    }
    // Needed once identifiers and positions have drifted apart. If 2 is taken out of 1, 2, 3,
    // identifier 3 exceeds the two entries left and is found here at index 1.
    const auto it = std::find(identifiers_.begin(), identifiers_.end(), identifier);
    return it == identifiers_.end() ? -1 : static_cast<int>(it - identifiers_.begin());
}

// An identifier the table does not know raises, whereas a record that exists but is filtered out
// leaves both cursors where they were. The binary search relies on the view being in ascending
// order.
void TdxCustomMemData::InternalGotoBookmark(const void* bookmark) {
    const int index =
        IndexOfIdentifier(LoadUnaligned<int32_t>(static_cast<const uint8_t*>(bookmark)));
    if (index < 0) DatabaseError(kSdxBookmarkNotFound);
    if (viewActive_) {
        const auto it = std::lower_bound(visible_.begin(), visible_.end(), index + 1);
        if (it == visible_.end() || *it != index + 1) return;  // filtered out: nothing changes
        visiblePosition_ = static_cast<int>(it - visible_.begin());
    }
    currentIndex_ = index;
}

void TdxCustomMemData::InternalSetToRecord(TRecordBuffer buffer) {
    InternalGotoBookmark(buffer + recordSize_);
}

// Besides naming a stored record, a valid bookmark must name one that is in the view while a
// filter is on.
bool TdxCustomMemData::BookmarkValid(const TBookmark& bookmark) {
    if (bookmark.size() < kBookmarkBytes) return false;
    const int index = IndexOfIdentifier(LoadUnaligned<int32_t>(bookmark.data()));
    if (index < 0 || index >= StoredRecordCount()) return false;
    return !viewActive_ || std::binary_search(visible_.begin(), visible_.end(), index + 1);
}

int TdxCustomMemData::CompareBookmarks(const TBookmark& a, const TBookmark& b) {
    const bool hasA = a.size() >= kBookmarkBytes;
    const bool hasB = b.size() >= kBookmarkBytes;
    // A bookmark too short to hold an identifier orders after a complete one, and two such
    // bookmarks are equal.
    if (!hasA || !hasB) return hasA == hasB ? 0 : (!hasA ? 1 : -1);
    int32_t idA = LoadUnaligned<int32_t>(a.data());
    int32_t idB = LoadUnaligned<int32_t>(b.data());
    if (idA == idB) return 0;
    // In a sorted table the order is that of the positions. With identifiers stored as 3, 1, 2,
    // comparing 3 with 1 becomes comparing 0 with 1 and gives -1, where the bare numbers would
    // give 1.
    if (sortField_ != nullptr) {
        idA = IndexOfIdentifier(idA);
        idB = IndexOfIdentifier(idB);
    }
    return idA > idB ? 1 : -1;
}

// --- counting and numbering -------------------------------------------------------------

int TdxCustomMemData::RecordCount() {
    return static_cast<int>(viewActive_ ? visible_.size() : records_.size());
}

// While calculated fields are computed, GetRecord has just moved the cursor to the record in
// question, so it is taken as it stands. A cursor in front of the first record reports 1 if there
// are records.
int TdxCustomMemData::RecNo() {
    if (State() != TDataSetState::dsCalcFields) UpdateCursorPos();
    if (currentIndex_ == -1 && RecordCount() > 0) return 1;
    return viewActive_ ? visiblePosition_ + 1 : currentIndex_ + 1;
}

// The number counts within the view when there is one. A number outside 1 to RecordCount is
// ignored without an error.
void TdxCustomMemData::SetRecNo(int recNo) {
    if (Active()) CheckBrowseMode();
    if (recNo < 1 || recNo > RecordCount()) return;
    int target = recNo - 1;
    if (viewActive_) {
        target = visible_[static_cast<size_t>(recNo) - 1] - 1;
        visiblePosition_ = recNo - 1;
    }
    // Being there already means no scroll events and no Resync; a caller that needs the buffers
    // refreshed must do it itself, as RefreshFilter and Locate do.
    if (target == currentIndex_) return;
    DoBeforeScroll();
    currentIndex_ = target;
    Resync({TResyncMode::rmCenter});
    DoAfterScroll();
}

// --- field data -------------------------------------------------------------------------

bool TdxCustomMemData::GetFieldData(const TField& field, void* buffer) {
    // For a blob field only the presence of a value is reported and the buffer is left alone. An
    // empty blob counts as null. A blob field's Offset is its number among the blob values, not a
    // place in the record block.
    const TRecordBuffer record = ActiveRecordBuffer();
    if (record == nullptr) return false;
    if (field.IsBlob()) {
        const TBlobValues* values = BufferBlobValues(record);
        return values != nullptr && !(*values)[static_cast<size_t>(field.Offset())].empty();
    }
    const TdxMemField* item = memFields_.Find(field);
    return item != nullptr && CopyFieldData(*item, record, buffer);
}

// A null buffer merely asks whether there is a value. Otherwise the buffer needs room for the
// field's whole stored width.
bool TdxCustomMemData::CopyFieldData(const TdxMemField& item, const uint8_t* record, void* buffer) {
    if (!item.HasValue(record)) return false;
    if (buffer != nullptr) {
        const uint8_t* value = item.Value(record);
        auto* out = static_cast<uint8_t*>(buffer);
        const int charSize = item.CharacterSize();
        if (charSize > 0) {
            // Up to the terminator and at most Size characters, then a zero character.
            const int64_t limit = item.valueWidth / charSize - 1;
            // A stored width of 22 bytes with 2-byte characters gives a limit of 10: at most 20
            // bytes are copied, and the 2 bytes of the terminator follow.
            const int64_t length = std::min(StoredTextLength(value, charSize), limit);
            std::memcpy(out, value, static_cast<size_t>(length * charSize));
            std::memset(out + length * charSize, 0, static_cast<size_t>(charSize));
        } else {
            std::memcpy(out, value, static_cast<size_t>(item.valueWidth));
        }
    }
    return true;
}

// Stored fields only: calculated values live in the buffer of the record they were computed for,
// and blob values beside the record block.
bool TdxCustomMemData::CanGetFieldDataAt(const TField& field) const {
    return field.FieldKind() == TFieldKind::fkData && !field.IsBlob() &&
           memFields_.Find(field) != nullptr;
}

// The position counts within the view when there is one. The stored block is read directly, so the
// cursor does not move and changes still in the edit buffer are not seen.
bool TdxCustomMemData::GetFieldDataAt(int position, const TField& field, void* buffer) {
    if (!Active() || position < 0 || position >= RecordCount() || !CanGetFieldDataAt(field))
        return false;
    const uint8_t* record = records_[static_cast<size_t>(RecordOfPosition(position))];
    return CopyFieldData(*memFields_.Find(field), record, buffer);
}

Variant TdxCustomMemData::GetFieldValue(const TField& field) {
    if (field.IsBlob()) return TDataSet::GetFieldValue(field);
    const TRecordBuffer record = ActiveRecordBuffer();
    const TdxMemField* item = record != nullptr ? memFields_.Find(field) : nullptr;
    if (item == nullptr || !item->HasValue(record)) return Variant::Null();
    // The stored value is in the field's own binary format (texts terminated within their
    // Size characters), so the field converts it where it lies.
    return field.VariantFromData(item->Value(record));
}

// Compares a text field with a text where it lies, without building a variant for it; other
// combinations go to the base class. The lengths are compared first, so "ab" does not equal "abc".
bool TdxCustomMemData::FieldValueEquals(const TField& field, const Variant& value) {
    if (field.DataType() != TFieldType::ftString || value.Type() != VarType::AnsiString)
        return TDataSet::FieldValueEquals(field, value);
    const TRecordBuffer record = ActiveRecordBuffer();
    const TdxMemField* item = record != nullptr ? memFields_.Find(field) : nullptr;
    if (item == nullptr || !item->HasValue(record)) return false;  // null equals no text
    // The text as the field's variant would hold it: up to its terminator, at most Size bytes.
    const auto* stored = reinterpret_cast<const char*>(item->Value(record));
    const std::string& text = value.Get<std::string>();
    const size_t length = strnlen(stored, static_cast<size_t>(field.Size()));
    return length == text.size() && std::memcmp(stored, text.data(), length) == 0;
}

// More states pass this check than can write. For dsSetKey, dsFilter, dsNewValue and
// dsInternalCalc there is no active record buffer, so the call returns below without an error and
// without effect.
void TdxCustomMemData::SetFieldData(TField& field, const void* buffer) {
    switch (State()) {
        case TDataSetState::dsEdit:
        case TDataSetState::dsInsert:
        case TDataSetState::dsSetKey:
        case TDataSetState::dsCalcFields:
        case TDataSetState::dsFilter:
        case TDataSetState::dsNewValue:
        case TDataSetState::dsInternalCalc:
            break;
        default:
            DatabaseError(kSNotEditing);
    }
    const TRecordBuffer record = ActiveRecordBuffer();
    if (record == nullptr) return;
    const TdxMemField* item = memFields_.Find(field);
    if (item == nullptr) DatabaseErrorFmt(kSFieldUnsupportedType, {field.FieldName()});
    // Runs before the first write, so a value refused by an exception leaves the record unchanged.
    field.Validate(buffer);
    uint8_t* value = item->Value(record);
    if (buffer == nullptr) {
        // Setting null clears the flag only; the old bytes stay in place and mean nothing until
        // the flag is set again.
        record[item->flagOffset] = 0;
    } else {
        record[item->flagOffset] = 1;
        const int charSize = item->CharacterSize();
        if (charSize > 0) {
            const auto* text = static_cast<const uint8_t*>(buffer);
            const int64_t length =
                std::min<int64_t>(StoredTextLength(text, charSize), field.Size());
            // Clearing the whole width first provides the terminator and removes what a longer
            // text left behind: "ab" written over "abcdef" leaves no "cdef" in the block.
            std::memset(value, 0, static_cast<size_t>(item->valueWidth));
            std::memcpy(value, text, static_cast<size_t>(length * charSize));
        } else {
            std::memcpy(value, buffer, static_cast<size_t>(item->valueWidth));
        }
    }
    // Values set while computing calculated fields are not announced as changes made by an edit.
    const TDataSetState state = State();
    if (state != TDataSetState::dsCalcFields && state != TDataSetState::dsFilter &&
        state != TDataSetState::dsNewValue) {
        DataEvent(TDataEvent::deFieldChange, reinterpret_cast<intptr_t>(&field));
    }
}

// An edit writes to the active buffer only, so until it is posted the stored record still holds
// the old values.
Variant TdxCustomMemData::GetStateFieldValue(TDataSetState state, const TField& field) {
    if (state == TDataSetState::dsOldValue && State() == TDataSetState::dsEdit &&
        currentIndex_ >= 0 && currentIndex_ < StoredRecordCount()) {
        return StoredFieldValue(currentIndex_, field.FieldName());
    }
    return TDataSet::GetStateFieldValue(state, field);
}

// Only the flags are cleared, which makes the values null. The record identifier keeps its value,
// and a layout of fewer than two fields has nothing else to clear.
void TdxCustomMemData::ClearCalcFields(TRecordBuffer buffer) {
    if (State() == TDataSetState::dsCalcFields || memFields_.Count() < 2) return;
    for (TField* field : memFields_.CalculatedFields()) {
        if (field == recIdField_) continue;
        if (const TdxMemField* item = memFields_.Find(*field)) buffer[item->flagOffset] = 0;
    }
}

std::unique_ptr<TStream> TdxCustomMemData::CreateBlobStream(TField& field, TBlobStreamMode mode) {
    return std::make_unique<TMemBlobStream>(field, *this, mode);
}

// --- filtering --------------------------------------------------------------------------

void TdxCustomMemData::SetFiltered(bool filtered) {
    if (filtered == Filtered()) return;
    TDataSet::SetFiltered(filtered);
    RefreshFilter();
}

void TdxCustomMemData::SetOnFilterRecord(TFilterRecordEvent handler) {
    TDataSet::SetOnFilterRecord(std::move(handler));
    RefreshFilter();
}

// Replacing the preparation changes what is admitted, so the filter runs again at once; on a
// closed table RefreshFilter does nothing.
void TdxCustomMemData::SetOnPrepareFilterPass(TdxPrepareFilterPassEvent handler) {
    onPrepareFilterPass_ = std::move(handler);
    RefreshFilter();
}

// Rebuilds the view from all stored records and goes to its first one, so the cursor's former
// place is not kept. Controls are enabled at the end only if this call disabled them, which lets
// it run inside LoadFromStream.
void TdxCustomMemData::RefreshFilter() {
    if (!IsCursorOpen()) return;
    const bool wasDisabled = ControlsDisabled();
    if (!wasDisabled) DisableControls();
    struct Reenable {
        TDataSet& table;
        bool enable;
        ~Reenable() {
            if (enable) table.EnableControls();
        }
    } reenable{*this, !wasDisabled};

    visible_.clear();
    const bool filtering = FilteringOn();
    if (filtering) {
        // The view has to be off during the pass: First and Next must walk every stored record,
        // and the list they would otherwise follow is just being built.
        viewActive_ = false;
        visible_ = AdmittedRecords();
    }
    ClearBuffers();
    viewActive_ = filtering;
    if (viewActive_) {
        if (!visible_.empty()) SetRecNo(1);
        // With nothing admitted this brings the position to -1; otherwise it keeps it within the
        // list.
        visiblePosition_ = std::min(visiblePosition_, static_cast<int>(visible_.size()) - 1);
        Resync({});
    } else {
        First();
    }
}

// Gives the admitted record numbers, counted from 1 and ascending. InternalGotoBookmark and
// BookmarkValid search the view by halves, so any other order would make them miss records.
std::vector<int32_t> TdxCustomMemData::AdmittedRecords() {
    const TdxFilterPass pass = onPrepareFilterPass_ ? onPrepareFilterPass_(*this) : TdxFilterPass{};
    std::vector<int32_t> admitted;
    switch (pass.kind) {
        case TdxFilterPass::Kind::Handler:
            return RecordsTheHandlerAdmits();
        case TdxFilterPass::Kind::AdmitNone:
            return admitted;
        case TdxFilterPass::Kind::Test:
            // The test sees the bare stored blocks, and the cursor does not move. Accepting the
            // blocks at index 0 and 2 gives the numbers 1 and 3.
            for (size_t k = 0; k < records_.size(); ++k) {
                if (k + 8 < records_.size()) __builtin_prefetch(records_[k + 8]);
                if (pass.test(records_[k])) admitted.push_back(static_cast<int32_t>(k + 1));
            }
            return admitted;
        // Taken over unchecked: the preparation itself must keep the numbers within the table and
        // in ascending order.
        case TdxFilterPass::Kind::Records:
            return pass.records;
    }
    return admitted;
}

// True when every value but the record identifier lies in the stored block, so that reading the
// block in place misses nothing.
bool TdxCustomMemData::ReadsStoredValuesOnly() const {
    if (HasBlobFields() || OnCalcFields) return false;
    return std::all_of(memFields_.CalculatedFields().begin(), memFields_.CalculatedFields().end(),
                       [this](const TField* field) { return field == recIdField_; });
}

// The mark stays set after this call. Until it is cleared, GetRecord does not fill the buffer's
// record block, so whoever starts a walk has to end it before anything relies on the buffer
// itself.
bool TdxCustomMemData::BeginReadingWalk() {
    filterPassInPlace_ = State() == TDataSetState::dsBrowse && ReadsStoredValuesOnly();
    return filterPassInPlace_;
}

std::vector<int32_t> TdxCustomMemData::RecordsTheHandlerAdmits() {
    // The handler only reads the record it is shown, so unless calculated values or blob values
    // have to be put into the buffer, the pass lets it read the stored record in place instead of
    // copying every record into the active buffer.
    filterPassInPlace_ = !HasBlobFields() && !OnCalcFields;  // the handler reads no other value
    // Ends the pass in place even when the handler raises; otherwise later reads would go on
    // bypassing the buffer.
    struct EndPass {
        bool& inPlace;
        ~EndPass() { inPlace = false; }
    } endPass{filterPassInPlace_};
    const TFieldNamePass fieldNamePass(*this);
    const TFilterRecordEvent handler = OnFilterRecord();
    std::vector<int32_t> admitted;
    // The counter equals the stored record number only because the walk starts at the first record
    // with the view off, as RefreshFilter arranges. A handler that accepts the second and fourth
    // records gives 2 and 4.
    First();
    for (int32_t k = 1; !Eof(); ++k) {
        bool accept = true;
        handler(*this, accept);
        if (accept) admitted.push_back(k);
        Next();
    }
    return admitted;
}

// An index is built the first time a combination of fields and null text is asked for, and found
// again on later calls. The result is a reference, so a caller that wants to keep the list should
// copy it.
const std::vector<int32_t>& TdxCustomMemData::RecordsHoldingTexts(
    std::span<const TdxMemField* const> fields, std::string_view nullText,
    std::span<const std::string_view> texts) const {
    auto index = std::find_if(textIndexes_.begin(), textIndexes_.end(),
                              [&](const auto& built) { return built->Indexes(fields, nullText); });
    if (index == textIndexes_.end()) {
        textIndexes_.push_back(std::make_unique<TdxTextIndex>(
            records_, std::vector<const TdxMemField*>(fields.begin(), fields.end()),
            std::string(nullText)));
        // Adding an entry may move the vector's storage, so the iterator is taken afresh.
        index = textIndexes_.end() - 1;
    }
    return (*index)->RecordsHolding(texts);
}

// Asks the handler about the current record alone and can only take it out of the view, never put
// one in.
void TdxCustomMemData::RecheckFilteredRecord() {
    if (!FilteringOn()) return;
    bool accept = true;
    OnFilterRecord()(*this, accept);
    if (!accept && visiblePosition_ >= 0 && visiblePosition_ < static_cast<int>(visible_.size())) {
        // The position stays and now names the record that followed: at position 1, a view of 2,
        // 5, 7 becomes 2, 7 and the cursor stands on 7. After removing the last entry it lies one
        // past the end.
        visible_.erase(visible_.begin() + visiblePosition_);
        viewActive_ = true;
    }
}

// --- key search -------------------------------------------------------------------------

int TdxCustomMemData::FindRecordPosition(std::string_view keyFields, const Variant& keyValues,
                                         TLocateOptions options) {
    // Returns the position of the first match, counted from 0 within the view or the stored
    // records, or -1 for none. The cursor is not moved to the match; Locate does that.
    CheckBrowseMode();
    CursorPosChanged();
    UpdateCursorPos();
    const std::vector<TField*> fields = GetFieldList(keyFields);
    if (fields.empty()) throw EdxException(FormatMessage(kSdxFieldNotFound, {keyFields}));
    std::vector<const TdxMemField*> items;
    for (const TField* field : fields) {
        const TdxMemField* item = memFields_.Find(*field);
        if (item == nullptr) DatabaseErrorFmt(kSFieldUnsupportedType, {field->FieldName()});
        items.push_back(item);
    }
    if (RecordCount() == 0) return -1;
    // A single value cannot stand for several key fields, so it finds nothing rather than raising.
    if (fields.size() > 1 && !keyValues.IsArray()) return -1;

    // One key buffer per key field; none stands for a null key.
    std::vector<std::optional<std::vector<uint8_t>>> keys;
    for (size_t i = 0; i < items.size(); ++i) {
        const Variant* key = &keyValues;
        if (keyValues.IsArray()) {
            static const Variant kNull = Variant::Null();
            // Key fields beyond the end of the array are searched for as null, and surplus array
            // elements are ignored.
            key = i < keyValues.ElementCount() ? &keyValues.Elements()[i] : &kNull;
        }
        if (key->IsNull()) {
            keys.emplace_back();
        } else {
            keys.emplace_back(KeyToFieldFormat(items[i]->dataType, *key, items[i]->valueWidth));
        }
    }
    const auto keyBytes = [&keys](size_t i) { return keys[i] ? keys[i]->data() : nullptr; };
    // An ordering is tried only for one key field and no view. If it gives an answer, that is
    // final, even if it is negative; if it gives none, the scan below decides.
    if (items.size() == 1 && !viewActive_) {
        if (const std::optional<int> p = SearchOrdering(*items[0], keyBytes(0), options)) return *p;
    }
    const int count = RecordCount();
    // Each record is dropped at its first key field that differs, and the first record to match in
    // all of them ends the scan.
    for (int p = 0; p < count; ++p) {
        const uint8_t* record = records_[static_cast<size_t>(RecordOfPosition(p))];
        bool all = true;
        for (size_t i = 0; i < items.size() && all; ++i) {
            all = KeyMatches(*items[i], record, keyBytes(i), options);
        }
        if (all) return p;
    }
    return -1;
}

// Null matches null and nothing else. Without options, and for fields that are not text, the
// values are compared whole; the length rules below apply only to texts searched with an option.
bool TdxCustomMemData::KeyMatches(const TdxMemField& field, const uint8_t* record,
                                  const uint8_t* key, TLocateOptions options) const {
    const bool present = field.HasValue(record);
    if (key == nullptr || !present) return key == nullptr && !present;
    const uint8_t* value = field.Value(record);
    const bool ignoreCase = options.Contains(TLocateOption::loCaseInsensitive);
    const int charSize = field.CharacterSize();
    if (options.Empty() || charSize == 0) {
        return CompareValues(field.dataType, key, value, ignoreCase) == 0;
    }
    const int64_t keyLength = StoredTextLength(key, charSize);
    const int64_t valueLength = StoredTextLength(value, charSize);
    if (keyLength == valueLength) return CompareValues(field.dataType, key, value, ignoreCase) == 0;
    // From here the lengths differ, which only a partial key may overcome, and only one that is
    // shorter than the value. An empty key matches no longer text.
    if (!options.Contains(TLocateOption::loPartialKey) || keyLength <= 0 ||
        keyLength >= valueLength) {
        return false;
    }
    // The value's first keyLength characters, compared as a text of their own.
    std::vector<uint8_t> prefix(value, value + keyLength * charSize);
    // Adds the terminator CompareValues needs. The key "Ber" against "Berlin" has lengths 3 and 6,
    // so the first three characters are cut out, terminated and compared with the key.
    prefix.resize(prefix.size() + static_cast<size_t>(charSize), 0);
    return CompareValues(field.dataType, key, prefix.data(), ignoreCase) == 0;
}

bool TdxCustomMemData::Locate(std::string_view keyFields, const Variant& keyValues,
                              TLocateOptions options) {
    const int p = FindRecordPosition(keyFields, keyValues, options);
    if (p < 0) return false;
    // SetRecNo would do nothing for the record the cursor is already on, so the buffers are
    // refreshed here instead.
    if (RecNo() == p + 1) {
        Resync({});
    } else {
        SetRecNo(p + 1);
    }
    return true;
}

// Reads the stored record, not the active buffer. An unknown field name gives Null, but a blob
// field without a value gives an empty text. The caller must pass a valid record index.
Variant TdxCustomMemData::StoredFieldValue(int record, std::string_view fieldName) const {
    const TField* field = FindField(fieldName);
    if (field == nullptr) return Variant::Null();
    if (field->IsBlob()) {
        const TBlobValues* values = StoredBlobValues(record);
        return Variant(values ? (*values)[static_cast<size_t>(field->Offset())] : std::string());
    }
    const TdxMemField* item = memFields_.Find(*field);
    const uint8_t* block = records_[static_cast<size_t>(record)];
    if (item == nullptr || !item->HasValue(block)) return Variant::Null();
    return StoredValueToVariant(item->dataType, item->Value(block), item->valueWidth);
}

// One result field gives its bare value, several give an array in the order of their names, and no
// match gives Null.
Variant TdxCustomMemData::Lookup(std::string_view keyFields, const Variant& keyValues,
                                 std::string_view resultFields) {
    const int p = FindRecordPosition(keyFields, keyValues, {});
    if (p < 0) return Variant::Null();
    const int record = RecordOfPosition(p);
    if (resultFields.find(';') == std::string_view::npos)
        return StoredFieldValue(record, resultFields);
    std::vector<Variant> values;
    for (std::string_view rest = resultFields;;) {
        const size_t semicolon = rest.find(';');
        // For "City;Zip" the first round takes "City" and cuts the list down to "Zip"; the second
        // finds no semicolon, takes all that is left and ends the loop.
        values.push_back(StoredFieldValue(record, rest.substr(0, semicolon)));
        if (semicolon == std::string_view::npos) break;
        rest.remove_prefix(semicolon + 1);
    }
    return Variant(std::move(values));
}

// The result is a record number as SetRecNo takes it, counted from 1, but a missing key gives -1
// and not 0.
int TdxCustomMemData::KeyRecNo(const Variant& keyValues, std::string_view keyFields) {
    const int p = FindRecordPosition(keyFields, keyValues, {});
    return p < 0 ? -1 : p + 1;
}

}  // namespace kord
