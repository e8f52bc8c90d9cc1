// A minimal storage for testing the data-set layer on its own: a list of integers served as
// records of one field "N" (with a text field "Label" computed from it). A null N is stored as
// std::nullopt; editing stores the active buffer back into the list.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/db_errors.h"

namespace kord::testing {

// A record buffer has ten bytes: the number in 0 to 3, its list index in 4 to 7, the bookmark flag
// in 8 and the presence byte in 9. GetRecord fills a buffer from the list, the field methods work
// on the active buffer, and InternalPost copies it back. Until then the list is unchanged.
class ArrayDataSet : public TDataSet {
public:
    explicit ArrayDataSet(std::vector<std::optional<int32_t>> values) : values_(std::move(values)) {
        AddField<TIntegerField>("N");
        AddField<TStringField>("Label", 20);
    }
    ~ArrayDataSet() override {
        // Closing has to happen here, while this class's overrides and its list still exist; the
        // base destructor could no longer reach them. Closing may also store a pending edit.
        BeginDestroy();
        Close();
    }

    const std::vector<std::optional<int32_t>>& Values() const { return values_; }

    bool GetFieldData(const TField& field, void* buffer) override {
        const TRecordBuffer record = ActiveBuffer();
        if (record == nullptr || record[kPresent] == 0) return false;
        // A null buffer asks just whether the field has a value.
        if (buffer == nullptr) return true;
        const int32_t value = Load(record);
        if (field.FieldName() == "N") {
            std::memcpy(buffer, &value, sizeof value);
        } else {
            const std::string text = "#" + std::to_string(value);
            // 21 bytes are the field's 20 characters and a terminating zero. The longest label,
            // "#-2147483648", takes 12.
            std::memset(buffer, 0, 21);
            std::memcpy(buffer, text.data(), text.size());
        }
        return true;
    }
    void SetFieldData(TField& field, const void* buffer) override {
        if (!Editing()) DatabaseError(kSNotEditing);
        TRecordBuffer record = ActiveBuffer();
        // Null is recorded in the presence byte alone; the old number stays in the buffer but is
        // no longer read.
        record[kPresent] = buffer != nullptr ? 1 : 0;
        if (buffer != nullptr) std::memcpy(record, buffer, 4);
        // Sent after the bytes change, so that listeners read the new value.
        DataEvent(TDataEvent::deFieldChange, reinterpret_cast<intptr_t>(&field));
    }
    int RecordCount() override { return static_cast<int>(values_.size()); }
    // Counts from 1, so the place before the first record gives 0.
    int RecNo() override { return current_ + 1; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

protected:
    void InternalOpen() override {
        // The definitions must exist before the fields can be bound to them.
        InternalInitFieldDefs();
        BindFields(true);
        open_ = true;
        // A bookmark is the four-byte list index.
        SetBookmarkSize(4);
    }
    void InternalClose() override { open_ = false; }
    bool IsCursorOpen() const override { return open_; }
    void InternalInitFieldDefs() override {
        FieldDefs().Clear();
        FieldDefs().Add("N", TFieldType::ftInteger, 0, false);
        FieldDefs().Add("Label", TFieldType::ftString, 20, false);
    }
    TRecordBuffer AllocRecordBuffer() override { return new uint8_t[kSize](); }
    void FreeRecordBuffer(TRecordBuffer& buffer) override {
        delete[] buffer;
        buffer = nullptr;
    }
    void InternalInitRecord(TRecordBuffer buffer) override { std::memset(buffer, 0, kSize); }
    // Counts the data alone, not the index, flag and presence bytes that follow it.
    int GetRecordSize() const override { return 4; }
    // Steps from the cursor according to the mode and loads that record; any mode but next and
    // prior reloads the current one. At either end it returns before the cursor or the buffer is
    // touched.
    TGetResult GetRecord(TRecordBuffer buffer, TGetMode mode, bool) override {
        int p = current_;
        if (mode == TGetMode::gmNext) ++p;
        if (mode == TGetMode::gmPrior) --p;
        // The size is cast to int because p can be -1, which would turn into a huge number in an
        // unsigned comparison.
        if (p >= static_cast<int>(values_.size())) return TGetResult::grEOF;
        if (p < 0) return TGetResult::grBOF;
        current_ = p;
        const std::optional<int32_t>& value = values_[static_cast<size_t>(p)];
        const int32_t number = value.value_or(0);
        std::memcpy(buffer, &number, 4);
        std::memcpy(buffer + 4, &p, 4);
        buffer[8] = 0;
        buffer[kPresent] = value.has_value() ? 1 : 0;
        return TGetResult::grOK;
    }
    // One place before the first record, so that the next gmNext lands on index 0; InternalLast
    // likewise stands one past the end for gmPrior.
    void InternalFirst() override { current_ = -1; }
    void InternalLast() override { current_ = static_cast<int>(values_.size()); }
    void GetBookmarkData(TRecordBuffer buffer, void* data) override {
        std::memcpy(data, buffer + 4, 4);
    }
    void SetBookmarkData(TRecordBuffer buffer, const void* data) override {
        std::memcpy(buffer + 4, data, 4);
    }
    TBookmarkFlag GetBookmarkFlag(TRecordBuffer buffer) override {
        return static_cast<TBookmarkFlag>(buffer[8]);
    }
    void SetBookmarkFlag(TRecordBuffer buffer, TBookmarkFlag flag) override {
        buffer[8] = static_cast<uint8_t>(flag);
    }
    // Moves the cursor without loading anything. As bookmarks are indexes, one taken before an
    // insert or delete nearer the start names a different record afterwards.
    void InternalGotoBookmark(const void* bookmark) override {
        std::memcpy(&current_, bookmark, 4);
    }
    void InternalSetToRecord(TRecordBuffer buffer) override { InternalGotoBookmark(buffer + 4); }
    bool GetCanModify() override { return !readOnly_; }
    // An edit replaces the record at the cursor; any other state inserts before it. With {10, 20}
    // and the cursor at 1, posting 15 gives {10, 15, 20}, and the cursor stays on the new record.
    void InternalPost() override {
        const TRecordBuffer record = ActiveBuffer();
        const std::optional<int32_t> value =
            record[kPresent] != 0 ? std::optional<int32_t>(Load(record)) : std::nullopt;
        if (State() == TDataSetState::dsEdit) {
            values_[static_cast<size_t>(current_)] = value;
        } else {
            // In an empty list the cursor may be -1, which is no valid place to insert.
            current_ = std::max(current_, 0);
            values_.insert(values_.begin() + current_, value);
        }
    }
    // The buffer argument is ignored, since InternalPost reads the active buffer. Appending first
    // moves the cursor past the end, so inserting there adds to the tail.
    void InternalAddRecord(TRecordBuffer, bool append) override {
        if (append) current_ = static_cast<int>(values_.size());
        InternalPost();
    }
    void InternalDelete() override {
        values_.erase(values_.begin() + current_);
        // The following record slides into the freed index. After deleting the last one the cursor
        // steps back, and it becomes -1 once the list is empty.
        current_ = std::min(current_, static_cast<int>(values_.size()) - 1);
    }

private:
    static constexpr size_t kPresent = 9;
    static constexpr size_t kSize = 10;
    // Copies the bytes because a record buffer is not an int32_t object and promises no alignment
    // for one.
    static int32_t Load(const uint8_t* buffer) {
        int32_t value;
        std::memcpy(&value, buffer, 4);
        return value;
    }
    std::vector<std::optional<int32_t>> values_;
    // Ranges from -1, before the first record, to the list's size, after the last.
    int current_ = -1;
    bool open_ = false;
    bool readOnly_ = false;
};

}  // namespace kord::testing
