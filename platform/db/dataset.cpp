/*
 * Keeps one current record of an abstract storage in memory and runs opening, moving, editing and
 * view notification around it. Derived classes supply the storage through GetRecord and the
 * Internal operations; FetchInto and Resync read into a spare buffer and swap it with the active
 * one. cursorMoved_ records that the storage's cursor may have left the active record, and
 * UpdateCursorPos puts it back before a step that depends on it. Moves and inserts first go
 * through CheckBrowseMode, which posts or cancels a pending edit. Changes reach the views through
 * DataEvent, which folds them together while controls are disabled.
 */
#include "platform/db/dataset.h"

#include <algorithm>
#include <cstring>

#include "platform/core/code_page.h"
#include "platform/core/exception_handler.h"
#include "platform/core/exceptions.h"
#include "platform/db/data_source.h"
#include "platform/db/db_errors.h"

namespace kord {
namespace {

// Strips spaces only; tabs and other white space stay part of the name.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

TDataSet::TDataSet() = default;

TDataSet::~TDataSet() {
    // Views outlive nothing they look at: detach every data source still pointing here.
    for (TDataSource* source : std::vector<TDataSource*>(dataSources_)) source->SetDataSet(nullptr);
}

// --- fields -------------------------------------------------------------------------------

TField& TDataSet::AddField(std::unique_ptr<TField> field) {
    // The field list is fixed while the data set is open; both adding and removing raise an error
    // then.
    if (Active()) DatabaseError(kSDataSetOpen);
    if (FindField(field->FieldName()) != nullptr) {
        DatabaseErrorFmt(kSDuplicateFieldName, {field->FieldName()});
    }
    field->Bind(this, static_cast<int>(fields_.size()));
    fields_.push_back(std::move(field));
    fieldPositions_.Add(fields_.back()->FieldName(), static_cast<int>(fields_.size()) - 1);
    return *fields_.back();
}

void TDataSet::RemoveField(TField& field) {
    if (Active()) DatabaseError(kSDataSetOpen);
    const auto it =
        std::find_if(fields_.begin(), fields_.end(),
                     [&](const std::unique_ptr<TField>& f) { return f.get() == &field; });
    if (it == fields_.end()) return;
    // The list owns the field, so this destroys it and the caller's reference is dead afterwards.
    fields_.erase(it);
    // The fields behind the removed one have moved down by one, so positions are bound again and
    // the name index is rebuilt to match.
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->Bind(this, static_cast<int>(i));
    IndexFieldNames();
}

void TDataSet::IndexFieldNames() {
    fieldPositions_.Clear();
    for (size_t i = 0; i < fields_.size(); ++i) {
        fieldPositions_.Add(fields_[i]->FieldName(), static_cast<int>(i));
    }
}

TField* TDataSet::FindField(std::string_view fieldName) const {
    // A handful of names is searched directly: comparing the few of the same length (usually
    // written as declared, so equal at once) is quicker than hashing the name.
    constexpr size_t kDirectSearchFields = 32;
    // At 32 fields the list is still scanned; from 33 on the name index answers.
    if (fields_.size() > kDirectSearchFields) {
        const int position = fieldPositions_.Find(fieldName);
        return position == NameIndex::kNone ? nullptr
                                            : fields_[static_cast<size_t>(position)].get();
    }
    for (const auto& field : fields_) {
        const std::string& name = field->FieldName();
        if (name.size() != fieldName.size()) continue;
        if (name == fieldName || SameAnsiText(name, fieldName)) return field.get();
    }
    return nullptr;
}

TField& TDataSet::FieldByName(std::string_view fieldName) const {
    // Only names that were found are remembered, so an unknown name is searched for again and
    // raises the error each time.
    if (TField* remembered = fieldNameCache_.Find(fieldName)) return *remembered;
    TField* field = FindField(fieldName);
    if (field == nullptr) DatabaseErrorFmt(kSFieldNotFound, {fieldName});
    fieldNameCache_.Remember(fieldName, field);
    return *field;
}

// Splits at semicolons and trims each name, skipping empty ones: "A; B;;" gives A and B. Order and
// repeats are kept, and an unknown name raises an error through FieldByName.
std::vector<TField*> TDataSet::GetFieldList(std::string_view fieldNames) const {
    std::vector<TField*> list;
    while (!fieldNames.empty()) {
        const size_t semicolon = fieldNames.find(';');
        const std::string_view name = TrimBlanks(fieldNames.substr(0, semicolon));
        if (!name.empty()) list.push_back(&FieldByName(name));
        if (semicolon == std::string_view::npos) break;
        fieldNames.remove_prefix(semicolon + 1);
    }
    return list;
}

// Resets the numbering of every field and, when binding, assigns it anew. Calculated and lookup
// fields keep fieldNo_ 0, as does a field without a matching definition. offset_ is a running
// number among blob fields: in the order text, blob, number, blob, the two blobs get 0 and 1.
void TDataSet::BindFields(bool binding) {
    blobFieldCount_ = 0;
    calcFieldCount_ = 0;
    for (const auto& field : fields_) {
        field->fieldNo_ = 0;
        field->offset_ = 0;
        if (!binding) continue;
        const TFieldKind kind = field->FieldKind();
        if (kind == TFieldKind::fkCalculated || kind == TFieldKind::fkLookup) {
            ++calcFieldCount_;
        } else if (const TFieldDef* def = fieldDefs_.Find(field->FieldName())) {
            field->fieldNo_ = def->fieldNo;
        }
        if (field->IsBlob()) field->offset_ = blobFieldCount_++;
    }
}

// --- opening and closing --------------------------------------------------------------------

void TDataSet::SetActive(bool active) {
    if (active == Active()) return;
    if (active) {
        // Runs outside the try block, so an exception from here leaves the data set closed with
        // nothing to undo.
        DoBeforeOpen();
        try {
            OpenCursor();
        } catch (...) {
            // Also reached when InternalOpen itself failed, so InternalClose must cope with a
            // storage that is only partly open.
            CloseCursor();
            throw;
        }
        // The first record is in the buffer before the views learn that the data set is open.
        ClearBuffers();
        // The fetch asks for the next record, so InternalFirst has to leave the cursor before the
        // first one. With no records the fetch fails, and both eof_ and bof_ end up true.
        InternalFirst();
        eof_ = !FetchInto(TGetMode::gmNext);
        bof_ = true;
        // The state event makes the links active. It has to come before deDataSetChange, which an
        // inactive link ignores.
        SetState(TDataSetState::dsBrowse);
        DoAfterOpen();
        DataEvent(TDataEvent::deDataSetChange, 0);
    } else {
        // While destroying_ is set, a pending edit is neither posted nor cancelled and the close
        // events stay silent.
        if (!destroying_) {
            CheckBrowseMode();
            DoBeforeClose();
        }
        // The state changes before the buffers are freed, so a link notified here reacts while
        // they still exist.
        SetState(TDataSetState::dsInactive);
        CloseCursor();
        if (!destroying_) DoAfterClose();
    }
}

void TDataSet::OpenCursor() {
    InternalOpen();
    AllocateBuffers();
}

void TDataSet::CloseCursor() {
    FreeBuffers();
    ClearBuffers();
    InternalClose();
    BindFields(false);
}

void TDataSet::AllocateBuffers() {
    activeBuffer_ = AllocRecordBuffer();
    spareBuffer_ = AllocRecordBuffer();
}

void TDataSet::FreeBuffers() {
    if (activeBuffer_ != nullptr) FreeRecordBuffer(activeBuffer_);
    if (spareBuffer_ != nullptr) FreeRecordBuffer(spareBuffer_);
    // Clearing the pointers makes a second call harmless and lets FetchInto see that there is no
    // buffer to read into.
    activeBuffer_ = spareBuffer_ = calcBuffer_ = nullptr;
}

// --- moving ---------------------------------------------------------------------------------

bool TDataSet::FetchInto(TGetMode mode) {
    // Reads into the spare buffer, so a failed fetch leaves the active record as it was. Success
    // only swaps the two pointers; nothing is copied.
    if (spareBuffer_ == nullptr) return false;
    if (GetRecord(spareBuffer_, mode, true) != TGetResult::grOK) {
        // The storage's cursor may have left the active record.
        cursorMoved_ = hasRecord_;
        return false;
    }
    std::swap(activeBuffer_, spareBuffer_);
    hasRecord_ = true;
    cursorMoved_ = false;
    return true;
}

void TDataSet::ClearBuffers() {
    // Forgets the record but keeps the buffers allocated.
    hasRecord_ = false;
    cursorMoved_ = false;
}

void TDataSet::UpdateCursorPos() {
    // Suppose Next fails on record 5 of 5: record 5 stays active while the storage's cursor may be
    // past the end. Prior then returns the cursor to 5 before stepping, and so reaches 4 rather
    // than 5 again.
    if (cursorMoved_ && hasRecord_) InternalSetToRecord(activeBuffer_);
    cursorMoved_ = false;
}

// Reads the active record again from the storage. Resync with rmExact raises an error if it cannot
// be read, instead of settling on a neighbour.
void TDataSet::RefetchActive() {
    CursorPosChanged();
    UpdateCursorPos();
    Resync({TResyncMode::rmExact});
}

void TDataSet::First() {
    CheckBrowseMode();
    DoBeforeScroll();
    // Dropping the old record first means that a failed fetch leaves no current record, not a
    // stale one.
    ClearBuffers();
    InternalFirst();
    eof_ = !FetchInto(TGetMode::gmNext);
    bof_ = true;
    DataEvent(TDataEvent::deDataSetChange, 0);
    DoAfterScroll();
}

void TDataSet::Last() {
    CheckBrowseMode();
    DoBeforeScroll();
    ClearBuffers();
    InternalLast();
    // Mirrors First: InternalLast has to leave the cursor behind the last record so that gmPrior
    // fetches it.
    bof_ = !FetchInto(TGetMode::gmPrior);
    eof_ = true;
    DataEvent(TDataEvent::deDataSetChange, 0);
    DoAfterScroll();
}

void TDataSet::Next() {
    MoveBy(1);
}

void TDataSet::Prior() {
    MoveBy(-1);
}

// Returns the signed number of records actually passed. From record 3 of 5, MoveBy(4) reaches 4
// and 5, fails on the third fetch, sets eof_ and returns 2 with record 5 still active. MoveBy(2)
// also ends on 5 but leaves eof_ false, since only a failed fetch sets it. The scroll events fire
// even if nothing moves.
int TDataSet::MoveBy(int distance) {
    CheckBrowseMode();
    int moved = 0;
    DoBeforeScroll();
    if ((distance > 0 && !eof_) || (distance < 0 && !bof_)) {
        bof_ = eof_ = false;
        UpdateCursorPos();
        for (; distance > 0; --distance, ++moved) {
            if (!FetchInto(TGetMode::gmNext)) {
                eof_ = true;
                break;
            }
        }
        for (; distance < 0; ++distance, --moved) {
            if (!FetchInto(TGetMode::gmPrior)) {
                bof_ = true;
                break;
            }
        }
        if (moved != 0) DataEvent(TDataEvent::deDataSetScroll, moved);
    }
    DoAfterScroll();
    return moved;
}

void TDataSet::Resync(TResyncModes modes) {
    if (modes.Contains(TResyncMode::rmExact)) {
        if (GetRecord(spareBuffer_, TGetMode::gmCurrent, false) != TGetResult::grOK) {
            DatabaseError("Record not found");
        }
        std::swap(activeBuffer_, spareBuffer_);
        hasRecord_ = true;
    } else {
        // The storage's current record, or the nearest one after or before it.
        hasRecord_ = false;
        // After the last of several records is deleted there is usually no current or next one, so
        // the prior record becomes active.
        for (TGetMode mode : {TGetMode::gmCurrent, TGetMode::gmNext, TGetMode::gmPrior}) {
            if (spareBuffer_ != nullptr &&
                GetRecord(spareBuffer_, mode, false) == TGetResult::grOK) {
                std::swap(activeBuffer_, spareBuffer_);
                hasRecord_ = true;
                break;
            }
        }
    }
    cursorMoved_ = false;
    // Both flags are true only when no record was found. Landing on the first or last record does
    // not set them.
    bof_ = eof_ = !hasRecord_;
    DataEvent(TDataEvent::deDataSetChange, 0);
}

void TDataSet::Refresh() {
    CheckBrowseMode();
    // Puts the storage's cursor back on the active record, so that the Resync below starts from
    // there. As rmExact is not given, a vanished record gives way to a neighbour.
    if (hasRecord_) {
        CursorPosChanged();
        UpdateCursorPos();
    }
    Resync({});
}

TBookmark TDataSet::GetBookmark() {
    // A record being inserted carries bfInserted or bfEOF from BeginInsertAppend, so it yields an
    // empty bookmark, which GotoBookmark ignores.
    if (!hasRecord_ || GetBookmarkFlag(activeBuffer_) != TBookmarkFlag::bfCurrent) return {};
    TBookmark bookmark(static_cast<size_t>(bookmarkSize_));
    GetBookmarkData(activeBuffer_, bookmark.data());
    return bookmark;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark) {
    if (bookmark.empty()) return;
    CheckBrowseMode();
    DoBeforeScroll();
    InternalGotoBookmark(bookmark.data());
    // rmExact makes a bookmark whose record cannot be read an error rather than a jump to a nearby
    // record.
    Resync({TResyncMode::rmExact, TResyncMode::rmCenter});
    DoAfterScroll();
}

bool TDataSet::BookmarkValid(const TBookmark&) {
    return false;
}

int TDataSet::CompareBookmarks(const TBookmark&, const TBookmark&) {
    return 0;
}

bool TDataSet::GetCurrentRecord(TRecordBuffer) {
    return false;
}

// --- searching ------------------------------------------------------------------------------

bool TDataSet::Locate(std::string_view, const Variant&, TLocateOptions) {
    return false;
}

Variant TDataSet::Lookup(std::string_view, const Variant&, std::string_view) {
    return Variant::Null();
}

// --- states, calculated fields and events ---------------------------------------------------

void TDataSet::SetState(TDataSetState state) {
    if (state_ == state) return;
    state_ = state;
    DataEvent(TDataEvent::deUpdateState, 0);
}

// Switches the state without an event, unlike SetState, so views do not react to a brief internal
// change. Pair it with RestoreState.
TDataSetState TDataSet::SetTempState(TDataSetState state) {
    const TDataSetState previous = state_;
    state_ = state;
    return previous;
}

void TDataSet::RestoreState(TDataSetState previous) {
    state_ = previous;
}

void TDataSet::GetCalcFields(TRecordBuffer buffer) {
    if (!HasCalcFields()) return;
    // In this state AllowsReadOnlyWrites returns true while the handler computes values. The guard
    // below restores the earlier state even if the handler throws.
    const TDataSetState previous = SetTempState(TDataSetState::dsCalcFields);
    calcBuffer_ = buffer;
    struct Restore {
        TDataSet& dataSet;
        TDataSetState state;
        ~Restore() { dataSet.RestoreState(state); }
    } restore{*this, previous};
    // Clearing comes before the handler, so an override of ClearCalcFields cannot wipe out what
    // the handler has just computed.
    ClearCalcFields(buffer);
    DoOnCalcFields();
}

void TDataSet::ClearCalcFields(TRecordBuffer) {}

bool TDataSet::AllowsReadOnlyWrites() const {
    switch (state_) {
        case TDataSetState::dsSetKey:
        case TDataSetState::dsCalcFields:
        case TDataSetState::dsFilter:
        case TDataSetState::dsNewValue:
        case TDataSetState::dsInternalCalc:
            return true;
        default:
            return false;
    }
}

Variant TDataSet::GetStateFieldValue(TDataSetState state, const TField& field) {
    const TDataSetState previous = SetTempState(state);
    struct Restore {
        TDataSet& dataSet;
        TDataSetState state;
        ~Restore() { dataSet.RestoreState(state); }
    } restore{*this, previous};
    // The result is built before the guard's destructor runs, so the value is read in the
    // requested state.
    return field.Value();
}

std::unique_ptr<TStream> TDataSet::CreateBlobStream(TField& field, TBlobStreamMode) {
    DatabaseErrorFmt(kSNoBlobStorage, {field.DisplayName()});
}

void TDataSet::InternalHandleException(const std::exception& error) {
    HandleApplicationException(error);
}

void TDataSet::Error(std::string_view message) const {
    DatabaseError(message);
}

// Ends a pending edit before the caller goes on. UpdateRecord first lets links hand over their
// input, which can still set modified_, so the flag is tested only afterwards. An edit without
// changes is cancelled and never reaches BeforePost.
void TDataSet::CheckBrowseMode() {
    if (!Active()) DatabaseError(kSDataSetClosed);
    DataEvent(TDataEvent::deCheckBrowseMode, 0);
    if (!Editing()) return;
    UpdateRecord();
    if (modified_) {
        Post();
    } else {
        Cancel();
    }
}

// --- editing --------------------------------------------------------------------------------

void TDataSet::CheckCanModify() {
    if (!CanModify()) DatabaseError(kSDataSetReadOnly);
}

void TDataSet::UpdateRecord() {
    if (!Editing()) DatabaseError(kSNotEditing);
    DataEvent(TDataEvent::deUpdateRecord, 0);
}

// Checks data fields that are required and writable, in field order, and raises an error at the
// first null one.
void TDataSet::CheckRequiredFields() {
    for (const auto& field : fields_) {
        if (field->Required() && !field->ReadOnly() && field->FieldKind() == TFieldKind::fkData &&
            field->IsNull()) {
            DatabaseErrorFmt(kSFieldRequired, {field->DisplayName()});
        }
    }
}

// Repeats the operation until it succeeds or the handler gives up, so the operation must be fit to
// run more than once. An untouched action stays daFail and rethrows the original error, daAbort
// turns it into EAbort, and any other action retries. Exceptions other than EDatabaseError pass
// straight through.
void TDataSet::CheckOperation(const std::function<void()>& operation,
                              const TDataSetErrorEvent& onError) {
    for (;;) {
        try {
            operation();
            return;
        } catch (EDatabaseError& error) {
            if (!onError) throw;
            TDataAction action = TDataAction::daFail;
            onError(*this, error, action);
            if (action == TDataAction::daFail) throw;
            if (action == TDataAction::daAbort) throw EAbort();
        }
    }
}

void TDataSet::BeginInsertAppend(bool append) {
    CheckBrowseMode();
    CheckCanModify();
    Fire(BeforeInsert);
    if (append) {
        ClearBuffers();
        InternalLast();
    } else {
        UpdateCursorPos();
    }
    // The new record takes the active buffer; the storage's cursor stays where it was, so that
    // a cancel finds the record it left.
    InternalInitRecord(activeBuffer_);
    // Either flag keeps GetBookmark from handing out a bookmark for a record that is not stored
    // yet.
    SetBookmarkFlag(activeBuffer_, append ? TBookmarkFlag::bfEOF : TBookmarkFlag::bfInserted);
    hasRecord_ = true;
    cursorMoved_ = false;
    bof_ = eof_ = false;
    InternalInsert();
    SetState(TDataSetState::dsInsert);
    // Cleared before OnNewRecord, so a data field change reported by that handler counts as a
    // modification, and CheckBrowseMode will then post the record instead of cancelling it.
    modified_ = false;
    try {
        Fire(OnNewRecord);
    } catch (...) {
        // A failing handler discards the new record: EndEditing returns to browse state and reads
        // a stored record back into the buffer.
        EndEditing();
        throw;
    }
    DataEvent(TDataEvent::deDataSetChange, 0);
    Fire(AfterInsert);
}

void TDataSet::Edit() {
    if (Editing()) return;
    // With no record to edit, editing starts a new one.
    if (IsEmpty()) {
        Insert();
        return;
    }
    CheckBrowseMode();
    CheckCanModify();
    Fire(BeforeEdit);
    UpdateCursorPos();
    // The state changes only after InternalEdit succeeds, so a failure leaves the data set
    // browsing.
    CheckOperation([this] { InternalEdit(); }, OnEditError);
    modified_ = false;
    SetState(TDataSetState::dsEdit);
    DataEvent(TDataEvent::deRecordChange, 0);
    Fire(AfterEdit);
}

void TDataSet::Post() {
    UpdateRecord();
    FinishPost([this] { InternalPost(); });
}

// Values go to fields by position. Three values for five fields leave the last two as the new
// record was initialised; surplus values are ignored. A value that cannot be set cancels the
// insert.
void TDataSet::AddRecord(const std::vector<Variant>& values, bool append) {
    BeginInsertAppend(append);
    try {
        for (size_t i = 0; i < values.size() && i < fields_.size(); ++i)
            fields_[i]->SetValue(values[i]);
    } catch (...) {
        Cancel();
        throw;
    }
    FinishPost([this, append] { InternalAddRecord(activeBuffer_, append); });
}

void TDataSet::FinishPost(const std::function<void()>& store) {
    DataEvent(TDataEvent::deCheckBrowseMode, 0);
    Fire(BeforePost);
    // The required-field check is inside the operation, so OnPostError can supply a missing value
    // and retry. If the error is passed on, EndEditing is not reached and the edit stays open with
    // its values.
    CheckOperation(
        [&] {
            CheckRequiredFields();
            store();
        },
        OnPostError);
    EndEditing();
    Fire(AfterPost);
}

void TDataSet::Cancel() {
    if (!Editing()) return;
    DataEvent(TDataEvent::deCheckBrowseMode, 0);
    Fire(BeforeCancel);
    // Runs while the state is still edit or insert; EndEditing changes it afterwards.
    InternalCancel();
    EndEditing();
    Fire(AfterCancel);
}

void TDataSet::Delete() {
    if (!Active()) DatabaseError(kSDataSetClosed);
    // A record being inserted was never stored, so dropping it is a cancel and the delete events
    // do not fire.
    if (State() == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (IsEmpty()) DatabaseError(kSDataSetEmpty);
    CheckCanModify();
    // Sends only the event. CheckBrowseMode would post a changed record just before deleting it.
    DataEvent(TDataEvent::deCheckBrowseMode, 0);
    Fire(BeforeDelete);
    DoBeforeScroll();
    UpdateCursorPos();
    CheckOperation([this] { InternalDelete(); }, OnDeleteError);
    // Also leaves edit state, if there was one, and moves to a neighbour of the deleted record.
    EndEditing();
    Fire(AfterDelete);
    DoAfterScroll();
}

void TDataSet::EndEditing() {
    // A blob written during the edit is the edit's; the next edit starts unmodified.
    for (const auto& field : fields_) {
        if (auto* blob = dynamic_cast<TBlobField*>(field.get())) blob->SetModified(false);
    }
    modified_ = false;
    // The state changes first, then Resync replaces the edited buffer with what the storage holds.
    SetState(TDataSetState::dsBrowse);
    Resync({});
}

// --- views ----------------------------------------------------------------------------------

void TDataSet::DisableControls() {
    // Calls nest, and only the outermost one clears the pending flags, so an inner pair cannot
    // lose changes noted earlier.
    if (disableCount_++ == 0) {
        pendingStateChange_ = pendingDataChange_ = pendingLayoutChange_ = false;
    }
}

void TDataSet::EnableControls() {
    // After two disables the first enable brings the count to 1 and sends nothing; the second
    // reaches 0 and notifies. A surplus call is ignored.
    if (disableCount_ == 0 || --disableCount_ > 0) return;
    // State goes first so that links are active when the data event arrives. A layout event
    // replaces the data event, since LayoutChanged calls DataSetChanged by default.
    if (pendingStateChange_) NotifySources(TDataEvent::deUpdateState, 0);
    if (pendingLayoutChange_) {
        NotifySources(TDataEvent::deLayoutChange, 0);
    } else if (pendingDataChange_) {
        NotifySources(TDataEvent::deDataSetChange, 0);
    }
}

void TDataSet::DataEvent(TDataEvent event, intptr_t info) {
    // Comes before the disabled check, so modified_ and the field's own Change keep working while
    // views are silent. Calculated and lookup fields do not mark the record as modified.
    if (event == TDataEvent::deFieldChange && info != 0) {
        auto* field = reinterpret_cast<TField*>(info);
        if (Editing() && (field->FieldKind() == TFieldKind::fkData ||
                          field->FieldKind() == TFieldKind::fkInternalCalc)) {
            modified_ = true;
        }
        field->Change();
    }
    if (ControlsDisabled()) {
        switch (event) {
            case TDataEvent::deUpdateState:
                pendingStateChange_ = true;
                return;
            case TDataEvent::deLayoutChange:
                pendingLayoutChange_ = true;
                return;
            case TDataEvent::deCheckBrowseMode:
            case TDataEvent::deUpdateRecord:
            case TDataEvent::deFocusControl:
                break;  // views must answer these even while disabled
            default:
                // Field changes, record changes and scrolls all collapse into one later
                // deDataSetChange, so the scroll distance is dropped.
                pendingDataChange_ = true;
                return;
        }
    }
    NotifySources(event, info);
}

void TDataSet::NotifySources(TDataEvent event, intptr_t info) {
    // By index: a notice may attach or detach sources, and copying the list for every record a
    // cursor passes would cost an allocation each time.
    for (size_t i = 0; i < dataSources_.size(); ++i) dataSources_[i]->NotifyLinks(event, info);
}

}  // namespace kord
