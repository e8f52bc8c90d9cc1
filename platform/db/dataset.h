// The data-set layer's cursor: a data set owns its field objects, walks its records through
// the storage hooks that a derived class implements (open, close, fetch a record, bookmarks,
// field data, counting), keeps the current record in its active buffer, and tells the data
// sources linked to it (and through them the data-aware views) what changed.
//
// The record-buffer cache is a single active buffer: views of this system read records through
// their own data controllers, so the data set needs no window of buffers. "Resynchronising" the
// buffers re-fetches the current record; the cursor-moved mark tells that the storage's cursor
// no longer stands on the active record (after a failed move), so that the next move first
// returns it there.
//
// Editing works on the active buffer too: Edit leaves the current record in it, Insert and Append
// replace it with a new record, and Post hands it to the storage, which keeps it; Cancel and every
// end of an edit re-fetch the current record from the storage, so the buffer never outlives the
// edit that changed it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/enum_set.h"
#include "platform/core/streams.h"
#include "platform/core/variant.h"
#include "platform/db/field.h"
#include "platform/db/field_defs.h"
#include "platform/db/field_name_cache.h"
#include "platform/db/name_index.h"

namespace kord {

class TDataSource;
class EDatabaseError;

enum class TDataSetState : uint8_t {
    dsInactive,
    dsBrowse,
    dsEdit,
    dsInsert,
    dsSetKey,
    dsCalcFields,
    dsFilter,
    dsNewValue,
    dsOldValue,
    dsCurValue,
    dsBlockRead,
    dsInternalCalc,
    dsOpening,
};

enum class TGetMode : uint8_t { gmCurrent, gmNext, gmPrior };
enum class TGetResult : uint8_t { grOK, grBOF, grEOF, grError };
enum class TBookmarkFlag : uint8_t { bfCurrent, bfBOF, bfEOF, bfInserted };
enum class TBlobStreamMode : uint8_t { bmRead, bmWrite, bmReadWrite };
enum class TDataAction : uint8_t { daFail, daAbort, daRetry };

enum class TDataEvent : uint8_t {
    deFieldChange,
    deRecordChange,
    deDataSetChange,
    deDataSetScroll,
    deLayoutChange,
    deUpdateRecord,
    deUpdateState,
    deCheckBrowseMode,
    deFocusControl,
};

enum class TLocateOption : uint8_t { loCaseInsensitive, loPartialKey };
using TLocateOptions = EnumSet<TLocateOption>;

enum class TResyncMode : uint8_t { rmExact, rmCenter };
using TResyncModes = EnumSet<TResyncMode>;

using TRecordBuffer = uint8_t*;
using TBookmark = std::vector<uint8_t>;

using TDataSetNotifyEvent = std::function<void(class TDataSet&)>;
using TFilterRecordEvent = std::function<void(class TDataSet&, bool& accept)>;
using TDataSetErrorEvent = std::function<void(class TDataSet&, EDatabaseError&, TDataAction&)>;

class TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // --- fields ---------------------------------------------------------------------------
    // Adds a field object at the end of the field order and binds it to this data set.
    TField& AddField(std::unique_ptr<TField> field);
    template <typename FieldClass, typename... Args>
    FieldClass& AddField(std::string fieldName, Args&&... args) {
        auto field = std::make_unique<FieldClass>(std::forward<Args>(args)...);
        field->SetFieldName(std::move(fieldName));
        return static_cast<FieldClass&>(AddField(std::move(field)));
    }
    // Removes and destroys a field (the data set must be closed).
    virtual void RemoveField(TField& field);
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField& Field(int index) const { return *fields_[static_cast<size_t>(index)]; }
    // By name, ignoring letter case; the first match in field order.
    TField* FindField(std::string_view fieldName) const;
    TField& FieldByName(std::string_view fieldName) const;  // EDatabaseError "Field '%s' not found"
    // The fields named in a text of names separated by semicolons, in that order.
    std::vector<TField*> GetFieldList(std::string_view fieldNames) const;
    TFieldDefs& FieldDefs() { return fieldDefs_; }
    int BlobFieldCount() const { return blobFieldCount_; }

    // --- opening and closing --------------------------------------------------------------
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    bool Active() const { return state_ != TDataSetState::dsInactive; }
    void SetActive(bool active);
    TDataSetState State() const { return state_; }

    // --- moving ---------------------------------------------------------------------------
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return !hasRecord_; }
    // 1-based position of the current record, or -1 when the storage does not number records.
    virtual int RecNo() { return -1; }
    virtual void SetRecNo(int) {}
    virtual int RecordCount() { return -1; }

    TBookmark GetBookmark();
    void GotoBookmark(const TBookmark& bookmark);
    virtual bool BookmarkValid(const TBookmark& bookmark);
    virtual int CompareBookmarks(const TBookmark& a, const TBookmark& b);

    // --- editing --------------------------------------------------------------------------
    // A new record before the current one (Insert) or after the last (Append), in insert state.
    void Insert() { BeginInsertAppend(false); }
    void Append() { BeginInsertAppend(true); }
    // The current record in edit state; on an empty data set, Insert.
    void Edit();
    // Stores the edited or new record; EDatabaseError "Dataset not in edit or insert mode" in
    // browse state.
    void Post();
    // Discards the edit or the new record; nothing outside the editing states.
    void Cancel();
    // Removes the current record (while inserting, discards the new one instead).
    void Delete();
    // A new record with these values in field order, stored at once through the storage's
    // add-record step; fields beyond the values stay null.
    void InsertRecord(const std::vector<Variant>& values) { AddRecord(values, false); }
    void AppendRecord(const std::vector<Variant>& values) { AddRecord(values, true); }
    // Whether a field was written since the edit began.
    bool Modified() const { return modified_; }
    bool Editing() const {
        return state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert;
    }

    // --- searching ------------------------------------------------------------------------
    virtual bool Locate(std::string_view keyFields, const Variant& keyValues,
                        TLocateOptions options);
    virtual Variant Lookup(std::string_view keyFields, const Variant& keyValues,
                           std::string_view resultFields);

    // --- filtering ------------------------------------------------------------------------
    bool Filtered() const { return filtered_; }
    virtual void SetFiltered(bool filtered) { filtered_ = filtered; }
    const TFilterRecordEvent& OnFilterRecord() const { return onFilterRecord_; }
    virtual void SetOnFilterRecord(TFilterRecordEvent handler) {
        onFilterRecord_ = std::move(handler);
    }

    // The declaration of the data set (its fields and properties, as a form declares them) is
    // being read, from BeginDeclaration until Loaded; some properties only take effect then.
    void BeginDeclaration() { declaring_ = true; }
    bool Declaring() const { return declaring_; }
    // Called once the declaration of the data set is complete.
    virtual void Loaded() { declaring_ = false; }

    // --- views ----------------------------------------------------------------------------
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }
    void Resync(TResyncModes modes);
    void Refresh();
    // Finishes what a view has pending, then a pending edit: posted when a field was written,
    // cancelled otherwise. EDatabaseError on a closed data set.
    virtual void CheckBrowseMode();
    // Asks the views to write what their editors hold into the record being edited.
    void UpdateRecord();
    void UpdateCursorPos();
    void CursorPosChanged() { cursorMoved_ = true; }
    virtual void DataEvent(TDataEvent event, intptr_t info);

    // --- field data (the fields call these) -----------------------------------------------
    // Copies the value of the current record into `buffer` (DataSize() bytes) and tells whether it
    // is present; a null buffer asks only whether it is present.
    virtual bool GetFieldData(const TField& field, void* buffer) = 0;
    // The value of the current record as a variant; a storage that holds values in their binary
    // format can answer without copying them out first.
    virtual Variant GetFieldValue(const TField& field) { return field.ValueThroughBuffer(); }
    // Whether the value of the current record equals `value` as GetFieldValue(field) == value
    // says; a storage that holds values in their binary format can compare them where they lie.
    virtual bool FieldValueEquals(const TField& field, const Variant& value) {
        return GetFieldValue(field) == value;
    }
    virtual void SetFieldData(TField& field, const void* buffer) = 0;
    // A walk over every record that only reads them (First, Next and field reads, then back to a
    // bookmark) may let the storage show each record where it keeps it instead of copying it into
    // the active buffer: true when the data set does so until EndReadingWalk.
    virtual bool BeginReadingWalk() { return false; }
    virtual void EndReadingWalk() {}
    // Whether GetFieldDataAt reads this field: a storage that keeps its records at hand can give
    // a value of any record without moving the cursor to it.
    virtual bool CanGetFieldDataAt(const TField&) const { return false; }
    // The value of the record at a position of the records that First and Next visit (0 up to
    // RecordCount() - 1), as GetFieldData gives that of the current record: copied into
    // `buffer` (DataSize() bytes), and whether it is present. A position without a record has
    // no value. The cursor, the active buffer and the editing state stay as they are.
    virtual bool GetFieldDataAt(int /*position*/, const TField& /*field*/, void* /*buffer*/) {
        return false;
    }
    virtual std::unique_ptr<TStream> CreateBlobStream(TField& field, TBlobStreamMode mode);
    // True in the states in which the data set itself writes read-only fields.
    bool AllowsReadOnlyWrites() const;
    bool CanModify() { return GetCanModify(); }
    TRecordBuffer ActiveBuffer() const { return hasRecord_ ? activeBuffer_ : nullptr; }
    TRecordBuffer CalcBuffer() const { return calcBuffer_; }

    // --- events ---------------------------------------------------------------------------
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent OnCalcFields, OnNewRecord;
    // Called with an EDatabaseError of Post, Edit or Delete and the action daFail: daFail passes
    // the error on, daAbort ends the operation with EAbort, daRetry runs the operation again.
    TDataSetErrorEvent OnDeleteError, OnEditError, OnPostError;

protected:
    // --- storage hooks --------------------------------------------------------------------
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    virtual bool IsCursorOpen() const = 0;
    virtual void InternalInitFieldDefs() = 0;
    virtual void InternalHandleException(const std::exception& error);
    virtual TRecordBuffer AllocRecordBuffer() = 0;
    virtual void FreeRecordBuffer(TRecordBuffer& buffer) = 0;
    virtual void InternalInitRecord(TRecordBuffer buffer) = 0;
    virtual int GetRecordSize() const = 0;
    virtual TGetResult GetRecord(TRecordBuffer buffer, TGetMode mode, bool doCheck) = 0;
    virtual bool GetCurrentRecord(TRecordBuffer buffer);
    virtual void InternalFirst() = 0;
    virtual void InternalLast() = 0;
    virtual void GetBookmarkData(TRecordBuffer buffer, void* data) = 0;
    virtual void SetBookmarkData(TRecordBuffer buffer, const void* data) = 0;
    virtual TBookmarkFlag GetBookmarkFlag(TRecordBuffer buffer) = 0;
    virtual void SetBookmarkFlag(TRecordBuffer buffer, TBookmarkFlag flag) = 0;
    virtual void InternalGotoBookmark(const void* bookmark) = 0;
    virtual void InternalSetToRecord(TRecordBuffer buffer) = 0;
    virtual Variant GetStateFieldValue(TDataSetState state, const TField& field);
    virtual bool GetCanModify() { return true; }
    virtual void ClearCalcFields(TRecordBuffer buffer);
    // Editing hooks. Insert and edit prepare the active buffer (the storage's cursor stands on
    // the current record, or after the last one for Append); post stores the active buffer;
    // add-record stores a new record given in a buffer; delete removes the current record.
    virtual void InternalInsert() {}
    virtual void InternalEdit() {}
    virtual void InternalCancel() {}
    virtual void InternalPost() = 0;
    virtual void InternalAddRecord(TRecordBuffer buffer, bool append) = 0;
    virtual void InternalDelete() = 0;

    // --- event wrappers -------------------------------------------------------------------
    virtual void DoBeforeOpen() { Fire(BeforeOpen); }
    virtual void DoAfterOpen() { Fire(AfterOpen); }
    virtual void DoBeforeClose() { Fire(BeforeClose); }
    virtual void DoAfterClose() { Fire(AfterClose); }
    virtual void DoBeforeScroll() { Fire(BeforeScroll); }
    virtual void DoAfterScroll() { Fire(AfterScroll); }
    virtual void DoOnCalcFields() { Fire(OnCalcFields); }

    // --- services for the storage ---------------------------------------------------------
    void SetBookmarkSize(int size) { bookmarkSize_ = size; }
    int BookmarkSize() const { return bookmarkSize_; }
    // Computes the calculated fields of a buffer (the calculated-fields state around the event).
    void GetCalcFields(TRecordBuffer buffer);
    void ClearBuffers();
    // Enters a state for an internal step; RestoreState returns to the one before.
    TDataSetState SetTempState(TDataSetState state);
    void RestoreState(TDataSetState previous);
    void SetState(TDataSetState state);
    bool HasCalcFields() const { return calcFieldCount_ > 0; }
    // Binds the fields to the definitions: definition numbers and blob numbers.
    void BindFields(bool binding);
    bool IsDestroying() const { return destroying_; }
    void BeginDestroy() { destroying_ = true; }
    // Moves the storage's cursor back onto the active record and re-reads it.
    void RefetchActive();
    // EDatabaseError "Field '%s' must have a value" for the first required data field that is
    // null in the record being posted.
    void CheckRequiredFields();
    // Raise an EDatabaseError through the data set (the platform's error routine).
    [[noreturn]] void Error(std::string_view message) const;
    static void Fire(const TDataSetNotifyEvent& event, TDataSet& dataSet) {
        if (event) event(dataSet);
    }
    void Fire(const TDataSetNotifyEvent& event) { Fire(event, *this); }

    // A pass over the records during which FieldByName remembers the fields it finds.
    class TFieldNamePass {
    public:
        explicit TFieldNamePass(const TDataSet& dataSet) : cache_(dataSet.fieldNameCache_) {
            cache_.BeginPass();
        }
        ~TFieldNamePass() { cache_.EndPass(); }
        TFieldNamePass(const TFieldNamePass&) = delete;
        TFieldNamePass& operator=(const TFieldNamePass&) = delete;

    private:
        TFieldNameCache& cache_;
    };

private:
    friend class TDataSource;
    friend class TField;  // a bound field renamed re-indexes the fields
    void OpenCursor();
    void CloseCursor();
    bool FetchInto(TGetMode mode);
    void AllocateBuffers();
    void FreeBuffers();
    void NotifySources(TDataEvent event, intptr_t info);
    void CheckCanModify();
    void BeginInsertAppend(bool append);
    void AddRecord(const std::vector<Variant>& values, bool append);
    // Runs the storage step of a post, then leaves the editing state.
    void FinishPost(const std::function<void()>& store);
    // Back to browse state with the current record re-fetched from the storage.
    void EndEditing();
    // Runs an operation, offering its EDatabaseError to the error event (see OnPostError).
    void CheckOperation(const std::function<void()>& operation, const TDataSetErrorEvent& onError);

    std::string name_;
    std::vector<std::unique_ptr<TField>> fields_;
    NameIndex fieldPositions_;
    void IndexFieldNames();
    TFieldDefs fieldDefs_;
    std::vector<TDataSource*> dataSources_;
    TDataSetState state_ = TDataSetState::dsInactive;
    TRecordBuffer activeBuffer_ = nullptr;
    TRecordBuffer spareBuffer_ = nullptr;
    TRecordBuffer calcBuffer_ = nullptr;
    bool hasRecord_ = false;
    bool bof_ = true;
    bool eof_ = true;
    bool cursorMoved_ = false;
    bool filtered_ = false;
    bool destroying_ = false;
    bool declaring_ = false;
    bool modified_ = false;
    int bookmarkSize_ = 0;
    int blobFieldCount_ = 0;
    int calcFieldCount_ = 0;
    int disableCount_ = 0;
    // What the views missed while disabled: a state change and the strongest data event.
    bool pendingStateChange_ = false;
    bool pendingDataChange_ = false;
    bool pendingLayoutChange_ = false;
    TFilterRecordEvent onFilterRecord_;
    mutable TFieldNameCache fieldNameCache_;
};

}  // namespace kord
