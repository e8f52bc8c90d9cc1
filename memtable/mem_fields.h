// The storage layout of a memory table's records: one descriptor per stored field (every field
// that is not a blob field, whatever its kind), with the offsets of its null flag and its value in
// the record block.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/db/field.h"

namespace kord {

class TdxMemFields;

struct TdxMemField {
    TField* field = nullptr;
    TFieldType dataType = TFieldType::ftUnknown;
    int32_t valueWidth = 0;  // bytes of the value
    int32_t flagOffset = 0;  // the null flag: 1 has a value, 0 null
    int32_t valueOffset = 0;
    int32_t autoIncrementMaximum = 0;
    TdxMemFields* owner = nullptr;
    int32_t index = 0;
    bool isRecId = false;
    bool autoIncrement = false;

    bool HasValue(const uint8_t* record) const { return record[flagOffset] == 1; }
    const uint8_t* Value(const uint8_t* record) const { return record + valueOffset; }
    uint8_t* Value(uint8_t* record) const { return record + valueOffset; }
    // The value, or none when it is null: the form CompareValues takes.
    const uint8_t* ValueOrNull(const uint8_t* record) const {
        return HasValue(record) ? Value(record) : nullptr;
    }
    // Characters of a string value: 1 byte for 8-bit texts, 2 for UTF-16, 0 for other types.
    int CharacterSize() const { return characterSize; }
    int characterSize = 0;
};

// Bytes of a field's value in the record block: (Size + 1) characters for texts, the field's data
// size for every other type.
int32_t MemValueWidth(const TField& field);
bool IsStringType(TFieldType type);

class TdxMemFields {
public:
    // Lays out the stored fields of `fields` in field order (the calculated-field list stays).
    void Build(const std::vector<TField*>& fields);
    void Clear();  // everything, the calculated-field list included

    int Count() const { return static_cast<int>(items_.size()); }
    const TdxMemField& operator[](int index) const { return items_[static_cast<size_t>(index)]; }
    TdxMemField& operator[](int index) { return items_[static_cast<size_t>(index)]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    // The descriptor of a table field, or none for blob fields and fields of another table.
    const TdxMemField* Find(const TField& field) const;
    TdxMemField* Find(const TField& field);
    const TdxMemField* RecId() const {
        return recId_ >= 0 ? &items_[static_cast<size_t>(recId_)] : nullptr;
    }
    TdxMemField* RecId() { return recId_ >= 0 ? &items_[static_cast<size_t>(recId_)] : nullptr; }

    int32_t RecordBlockSize() const { return recordBlockSize_; }
    std::vector<TField*>& CalculatedFields() { return calculatedFields_; }
    const std::vector<TField*>& CalculatedFields() const { return calculatedFields_; }
    const std::vector<int>& AutoIncrementFields() const { return autoIncrementFields_; }

private:
    std::vector<TdxMemField> items_;
    std::vector<int> itemOfField_;  // by TField::Index(), -1 when not stored
    std::vector<TField*> calculatedFields_;
    std::vector<int> autoIncrementFields_;
    int recId_ = -1;
    int32_t recordBlockSize_ = 0;
};

}  // namespace kord
