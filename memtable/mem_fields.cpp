/*
 * Turns a table's field list into the byte layout of its record block. Build walks the fields once
 * and gives each non-blob field a null-flag byte followed directly by its value; Find then maps a
 * field back to its descriptor through the field's index. Descriptors live in items_, so pointers
 * to them hold only until the next Build or Clear.
 */
#include "memtable/mem_fields.h"

#include "platform/core/code_page.h"

namespace kord {

bool IsStringType(TFieldType type) {
    return type == TFieldType::ftString || type == TFieldType::ftGuid ||
           type == TFieldType::ftWideString;
}

// A wide string of size 10 takes (10 + 1) * 2 = 22 bytes, the last two for the closing zero
// character.
int32_t MemValueWidth(const TField& field) {
    switch (field.DataType()) {
        case TFieldType::ftString:
        case TFieldType::ftGuid:
            return field.Size() + 1;
        case TFieldType::ftWideString:
            return (field.Size() + 1) * 2;
        default:
            return field.DataSize();
    }
}

void TdxMemFields::Build(const std::vector<TField*>& fields) {
    items_.clear();
    itemOfField_.clear();
    autoIncrementFields_.clear();
    recId_ = -1;
    int32_t flagOffset = 0;
    for (TField* field : fields) {
        if (field->IsBlob()) continue;
        // A fresh descriptor, so a rebuild also puts autoIncrementMaximum back to 0.
        TdxMemField item;
        item.field = field;
        item.dataType = field->DataType();
        item.valueWidth = MemValueWidth(*field);
        item.characterSize =
            item.dataType == TFieldType::ftWideString ? 2 : (IsStringType(item.dataType) ? 1 : 0);
        item.flagOffset = flagOffset;
        // Values are packed without alignment: a 4-byte value followed by an 8-bit string of size
        // 10 has flags at 0 and 5, values at 1 and 6, and a block of 17 bytes.
        item.valueOffset = flagOffset + 1;
        item.owner = this;
        item.index = static_cast<int32_t>(items_.size());
        item.isRecId = AnsiUpperCase(field->FieldName()) == "RECID";
        item.autoIncrement = item.isRecId || item.dataType == TFieldType::ftAutoInc;
        flagOffset += item.valueWidth + 1;
        if (item.isRecId && recId_ < 0) recId_ = item.index;
        if (item.autoIncrement) autoIncrementFields_.push_back(item.index);
        const auto fieldIndex = static_cast<size_t>(field->Index());
        // Skipped blob fields leave gaps in the indexes, which stay -1.
        if (itemOfField_.size() <= fieldIndex) itemOfField_.resize(fieldIndex + 1, -1);
        itemOfField_[fieldIndex] = item.index;
        items_.push_back(item);
    }
    recordBlockSize_ = flagOffset;
}

void TdxMemFields::Clear() {
    items_.clear();
    itemOfField_.clear();
    calculatedFields_.clear();
    autoIncrementFields_.clear();
    recId_ = -1;
    recordBlockSize_ = 0;
}

const TdxMemField* TdxMemFields::Find(const TField& field) const {
    const auto fieldIndex = static_cast<size_t>(field.Index());
    if (fieldIndex >= itemOfField_.size() || itemOfField_[fieldIndex] < 0) return nullptr;
    const TdxMemField& item = items_[static_cast<size_t>(itemOfField_[fieldIndex])];
    // A field of another table can have the same index, so the pointer itself must match.
    return item.field == &field ? &item : nullptr;
}

TdxMemField* TdxMemFields::Find(const TField& field) {
    return const_cast<TdxMemField*>(static_cast<const TdxMemFields&>(*this).Find(field));
}

}  // namespace kord
