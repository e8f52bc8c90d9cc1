// A minimal storage for testing the data-set layer on its own: a list of integers served as
// records of one field "N" (with a text field "Label" computed from it).
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "platform/db/dataset.h"

namespace kord::testing {

class ArrayDataSet : public TDataSet {
public:
    explicit ArrayDataSet(std::vector<int32_t> values) : values_(std::move(values)) {
        AddField<TIntegerField>("N");
        AddField<TStringField>("Label", 20);
    }
    ~ArrayDataSet() override {
        BeginDestroy();
        Close();
    }

    bool GetFieldData(const TField& field, void* buffer) override {
        if (ActiveBuffer() == nullptr) return false;
        const int32_t value = Load(ActiveBuffer());
        if (field.FieldName() == "N") {
            std::memcpy(buffer, &value, sizeof value);
        } else {
            const std::string text = "#" + std::to_string(value);
            std::memset(buffer, 0, 21);
            std::memcpy(buffer, text.data(), text.size());
        }
        return true;
    }
    void SetFieldData(TField&, const void*) override {}
    int RecordCount() override { return static_cast<int>(values_.size()); }
    int RecNo() override { return current_ + 1; }

protected:
    void InternalOpen() override {
        InternalInitFieldDefs();
        BindFields(true);
        open_ = true;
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
    int GetRecordSize() const override { return 4; }
    TGetResult GetRecord(TRecordBuffer buffer, TGetMode mode, bool) override {
        int p = current_;
        if (mode == TGetMode::gmNext) ++p;
        if (mode == TGetMode::gmPrior) --p;
        if (p >= static_cast<int>(values_.size())) return TGetResult::grEOF;
        if (p < 0) return TGetResult::grBOF;
        current_ = p;
        std::memcpy(buffer, &values_[static_cast<size_t>(p)], 4);
        std::memcpy(buffer + 4, &p, 4);
        buffer[8] = 0;
        return TGetResult::grOK;
    }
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
    void InternalGotoBookmark(const void* bookmark) override {
        std::memcpy(&current_, bookmark, 4);
    }
    void InternalSetToRecord(TRecordBuffer buffer) override { InternalGotoBookmark(buffer + 4); }

private:
    static constexpr size_t kSize = 9;
    static int32_t Load(const uint8_t* buffer) {
        int32_t value;
        std::memcpy(&value, buffer, 4);
        return value;
    }
    std::vector<int32_t> values_;
    int current_ = -1;
    bool open_ = false;
};

}  // namespace kord::testing
