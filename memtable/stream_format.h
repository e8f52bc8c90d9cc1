// The vocabulary of the memory-table stream format shared by its reader and writer: type codes,
// the reader kind of a field type, and a field definition as the stream states it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/field_types.h"

namespace kord {

constexpr double kStreamVersion191 = 1.91;

// Field type of a stream type code (codes outside the table give ftUnknown).
TFieldType FieldTypeOfStreamCode(int code);
// Stream type code of a field type, or 0 for a type the format does not carry.
int StreamCodeOfFieldType(TFieldType type);

// How values of a type are laid out: fixed width with a flag byte, counted text, counted bytes.
enum class TdxReaderKind : uint8_t { Fixed, String, Blob };
TdxReaderKind ReaderKindOf(TFieldType type);

struct TdxStreamFieldDef {
    std::string name;  // Windows-1251
    TFieldType type = TFieldType::ftUnknown;
    // Characters for texts, bytes of the binary value for the fixed types, 0 for blobs.
    int size = 0;
    int code = 0;  // the stream's type code as read (kept for codes outside the type table)
    // Where the definition's name stands in the stream it was read from: the offset of its 16-bit
    // length, and that length (the name's bytes, padding included); -1 for a definition not read.
    int64_t nameAt = -1;
    int nameBytes = 0;
};

}  // namespace kord
