/*
 * Gives byte-stream access to one blob value of a memory table's current record. The constructor
 * settles which record buffer the stream works on and whether it is cached; from then on Value()
 * supplies the bytes that Size, Read and seeking from the end depend on, while Write replaces the
 * whole value through the table. Field, table and record buffer are borrowed, so they must outlive
 * the stream. Listeners hear of a change only when the stream is destroyed, not at each Write.
 */
#include "memtable/blob_stream.h"

#include <algorithm>
#include <cstring>

#include "memtable/mem_data.h"
#include "platform/core/exception_handler.h"
#include "platform/db/db_errors.h"

namespace kord {
namespace {

bool IsWriteMode(TBlobStreamMode mode) {
    return mode == TBlobStreamMode::bmWrite || mode == TBlobStreamMode::bmReadWrite;
}

bool IsEditingState(TDataSetState state) {
    return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert ||
           state == TDataSetState::dsSetKey;
}

// A field that is not a TBlobField counts as unmodified, so a write stream on it always goes
// through the read-only and editing checks.
bool BlobModified(const TField& field) {
    const auto* blob = dynamic_cast<const TBlobField*>(&field);
    return blob != nullptr && blob->Modified();
}

}  // namespace

TMemBlobStream::TMemBlobStream(TField& field, TdxCustomMemData& table, TBlobStreamMode mode)
    : field_(field), table_(table), mode_(mode) {
    buffer_ = table_.ActiveRecordBuffer();
    if (buffer_ == nullptr) return;
    // Once the blob is marked modified, a further write stream skips these checks and is cached
    // only if its buffer is the active one.
    if (IsWriteMode(mode_) && !BlobModified(field_)) {
        if (field_.ReadOnly()) DatabaseErrorFmt(kSFieldReadOnly, {field_.DisplayName()});
        if (!IsEditingState(table_.State())) DatabaseError(kSNotEditing);
        cached_ = true;
    } else {
        cached_ = buffer_ == table_.ActiveBuffer();
    }
    if (!cached_) storedValue_ = table_.CurrentStoredBlobValue(field_.Offset());
    opened_ = true;
    // Plain bmWrite starts from an empty value and counts as a change even if nothing is written;
    // bmReadWrite keeps the old bytes.
    if (mode_ == TBlobStreamMode::bmWrite) {
        table_.WriteBufferBlobValue(buffer_, field_.Offset(), std::string());
        modified_ = true;
    }
}

TMemBlobStream::~TMemBlobStream() {
    if (opened_ && modified_) {
        if (auto* blob = dynamic_cast<TBlobField*>(&field_)) blob->SetModified(true);
    }
    if (!modified_) return;
    // An exception leaving a destructor would end the program, so failures of the listeners go to
    // the application's handler.
    try {
        table_.DataEvent(TDataEvent::deFieldChange, reinterpret_cast<intptr_t>(&field_));
    } catch (const std::exception& error) {
        HandleApplicationException(error);
    }
}

const std::string& TMemBlobStream::Value() const {
    if (cached_) {
        const TBlobValues* values = table_.BufferBlobValues(buffer_);
        if (values != nullptr) return (*values)[static_cast<size_t>(field_.Offset())];
    }
    return storedValue_;
}

int64_t TMemBlobStream::Size() {
    return opened_ ? static_cast<int64_t>(Value().size()) : 0;
}

int64_t TMemBlobStream::Read(void* buffer, int64_t count) {
    if (!opened_) return 0;
    const std::string& value = Value();
    // For a 10-byte value at position 8, a request for 5 bytes reads 2; at or past the end n is
    // not positive and nothing is copied.
    const int64_t n = std::min(count, static_cast<int64_t>(value.size()) - position_);
    if (n <= 0 || position_ < 0) return 0;
    std::memcpy(buffer, value.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

int64_t TMemBlobStream::Write(const void* buffer, int64_t count) {
    if (!opened_ || !cached_ || count <= 0 || position_ < 0) return 0;
    std::string value = Value();
    // Writing 4 bytes at position 10 of a 6-byte value grows it to 14, with bytes 6 to 9 zero; a
    // write inside the value keeps its tail.
    if (static_cast<int64_t>(value.size()) < position_ + count)
        value.resize(static_cast<size_t>(position_ + count));
    std::memcpy(value.data() + position_, buffer, static_cast<size_t>(count));
    table_.WriteBufferBlobValue(buffer_, field_.Offset(), value);
    position_ += count;
    modified_ = true;
    return count;
}

int64_t TMemBlobStream::Seek(int64_t offset, SeekOrigin origin) {
    switch (origin) {
        case SeekOrigin::Beginning:
            position_ = offset;
            break;
        case SeekOrigin::Current:
            position_ += offset;
            break;
        case SeekOrigin::End:
            position_ = Size() + offset;
            break;
    }
    return position_;
}

}  // namespace kord
