/*
 * Writes the memory-table stream that the reader classes load: header, field definitions, then
 * values record by record. WriteFieldDefinitions has to come before any value, because it stores
 * the definitions that later calls step through in order, starting again at the first after the
 * last. Callers therefore don't name a field; they supply one value per definition, nulls
 * included. The version fixes the layout of flags, lengths and terminators and has to match what
 * the readers expect. SaveTableToStream runs the whole sequence for a table.
 */
#include "memtable/table_stream_writer.h"

#include <cstring>

#include "memtable/compare_values.h"
#include "memtable/mem_data.h"
#include "memtable/table_stream_reader.h"
#include "platform/core/exceptions.h"

namespace kord {
namespace {

int CharacterSizeOf(TFieldType type) {
    return type == TFieldType::ftWideString ? 2 : 1;
}

}  // namespace

TdxMemDataStreamWriter::TdxMemDataStreamWriter(TStream& stream, double version)
    : stream_(stream), version_(version) {}

// An unversioned stream starts directly with the field count; the missing signature is what tells
// the reader that it is version 0.
void TdxMemDataStreamWriter::WriteHeader() {
    if (version_ <= 0) return;
    stream_.WriteBuffer("Ver", 3);
    Put(version_);
}

// Keeps its own copy of the definitions and restarts the cycle at the first field. If a field is
// refused, the count and the definitions before it have already been written.
void TdxMemDataStreamWriter::WriteFieldDefinitions(const std::vector<TdxStreamFieldDef>& defs) {
    defs_ = defs;
    next_ = 0;
    Put(static_cast<int32_t>(defs.size()));
    for (const TdxStreamFieldDef& def : defs) {
        const int code = StreamCodeOfFieldType(def.type);
        if (code == 0)
            throw EdxException("The stream format has no type code for field " + def.name);
        // The length includes the terminator, so 254 characters is the longest name accepted. The
        // total of 255 matches the reader's limit.
        if (def.name.size() + 1 > 255)
            throw EdxException("Field name too long for the stream: " + def.name);
        // Before 1.905 a text's declared size counted its terminator.
        int declared = def.size;
        // Limited to ftString because the reader takes the 1 off again for that type alone: size
        // 20 is written as 21 and read back as a limit of 20 characters. The stored definition
        // keeps 20.
        if (version_ < 1.905 && def.type == TFieldType::ftString) declared += 1;
        Put(static_cast<int32_t>(declared));
        Put(static_cast<int16_t>(code));
        Put(static_cast<int16_t>(def.name.size() + 1));
        stream_.WriteBuffer(def.name.c_str(), static_cast<int64_t>(def.name.size() + 1));
    }
}

const TdxStreamFieldDef& TdxMemDataStreamWriter::PeekField() const {
    if (defs_.empty()) throw EdxException("Field definitions must be written before values");
    return defs_[next_];
}

// Advances in a circle: with three definitions the index runs 0, 1, 2, 0. One missing or extra
// value would shift every later value to the wrong field.
const TdxStreamFieldDef& TdxMemDataStreamWriter::NextField() {
    const TdxStreamFieldDef& def = PeekField();
    next_ = (next_ + 1) % defs_.size();
    return def;
}

void TdxMemDataStreamWriter::WriteValue(const Variant& value) {
    // Peeks without advancing, since WriteBinaryValue and WriteBlobValue each call NextField
    // themselves. Advancing here as well would skip a field.
    const TdxStreamFieldDef& def = PeekField();
    if (value.IsNull() || value.IsEmpty()) {
        // A null still has to be written so that its field is not left out: a text gets its
        // no-value form, a fixed field its declared width in zeros, and a blob a length of 0.
        WriteBinaryValue(nullptr, 0);
        return;
    }
    switch (ReaderKindOf(def.type)) {
        case TdxReaderKind::Blob:
            WriteBlobValue(value.AsAnsiString());
            return;
        case TdxReaderKind::String: {
            const std::vector<uint8_t> text = KeyToFieldFormat(def.type, value, 0);
            WriteBinaryValue(text.data(), static_cast<int64_t>(text.size()));
            return;
        }
        case TdxReaderKind::Fixed: {
            const std::vector<uint8_t> bytes = KeyToFieldFormat(def.type, value, def.size);
            WriteBinaryValue(bytes.data(), static_cast<int64_t>(bytes.size()));
            return;
        }
    }
}

void TdxMemDataStreamWriter::WriteBinaryValue(const uint8_t* value, int64_t valueBytes) {
    const TdxStreamFieldDef& def = NextField();
    switch (ReaderKindOf(def.type)) {
        case TdxReaderKind::Blob:
            Put(static_cast<int32_t>(valueBytes));
            stream_.WriteBuffer(value, valueBytes);
            return;
        case TdxReaderKind::String: {
            const int charSize = CharacterSizeOf(def.type);
            // The text's length comes from its contents, not from valueBytes, which may be the
            // full width of a stored field. A null pointer becomes -1, which WriteText takes as no
            // value.
            WriteText(def, value, value ? StoredTextLength(value, charSize) : -1);
            return;
        }
        case TdxReaderKind::Fixed:
            WriteFixed(def, value, valueBytes);
            return;
    }
}

void TdxMemDataStreamWriter::WriteBlobValue(std::string_view bytes) {
    const TdxStreamFieldDef& def = NextField();
    if (ReaderKindOf(def.type) != TdxReaderKind::Blob)
        throw EdxException("Not a blob field: " + def.name);
    Put(static_cast<int32_t>(bytes.size()));
    stream_.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// Writes exactly the declared size: a 4-byte value in an 8-byte field is followed by 4 zeros, and
// a longer value is cut. In an unversioned stream a null is just zeros, with nothing to tell it
// from a real zero.
void TdxMemDataStreamWriter::WriteFixed(const TdxStreamFieldDef& def, const uint8_t* value,
                                        int64_t valueBytes) {
    if (version_ > 0) Put(static_cast<uint8_t>(value != nullptr ? 1 : 0));
    // The declared width follows whether or not there is a value.
    std::vector<uint8_t> bytes(static_cast<size_t>(def.size), 0);
    if (value != nullptr)
        std::memcpy(bytes.data(), value,
                    static_cast<size_t>(std::min<int64_t>(valueBytes, def.size)));
    stream_.WriteBuffer(bytes.data(), def.size);
}

void TdxMemDataStreamWriter::WriteText(const TdxStreamFieldDef& def, const uint8_t* characters,
                                       int64_t count) {
    const int charSize = CharacterSizeOf(def.type);
    // The same limit separates the reader classes in ReadFieldDefinitions, so the two have to
    // change together. Here "abc" as ftString becomes a flag of 1, a count of 3 and three bytes; a
    // null is the single flag byte.
    if (version_ >= 1.85) {
        Put(static_cast<uint8_t>(count >= 0 ? 1 : 0));
        if (count < 0) return;
        Put(static_cast<int32_t>(count));
        stream_.WriteBuffer(characters, count * charSize);
        return;
    }
    // Older streams count the terminator in the length; a length of 1 or less is no value.
    if (count < 0) {
        Put(int32_t{0});
        return;
    }
    Put(static_cast<int32_t>(count + 1));
    // The old reader skips this one byte before wide characters. "abc" as ftWideString thus takes
    // a length of 4, this byte, 6 bytes of text and a 2-byte zero.
    if (def.type == TFieldType::ftWideString) Put(uint8_t{0});
    stream_.WriteBuffer(characters, count * charSize);
    const uint16_t zero = 0;
    stream_.WriteBuffer(&zero, charSize);
}

std::vector<TdxStreamFieldDef> StreamFieldDefsOf(const TdxCustomMemData& table) {
    std::vector<TdxStreamFieldDef> defs;
    for (int i = 0; i < table.FieldCount(); ++i) {
        const TField& field = table.Field(i);
        if (field.Calculated() || field.Lookup()) continue;
        const bool text = ReaderKindOf(field.DataType()) == TdxReaderKind::String;
        // Texts declare their size in characters because they are stored with their own length.
        // Other fields declare the byte width of the value in memory, which is what WriteFixed
        // writes, and blobs carry their length with each value, so 0 is enough.
        const int size = text ? field.Size() : (field.IsBlob() ? 0 : MemValueWidth(field));
        defs.push_back({field.FieldName(), field.DataType(), size});
    }
    return defs;
}

void SaveTableToStream(const TdxCustomMemData& table, TStream& stream, double version) {
    TdxMemDataStreamWriter writer(stream, version);
    writer.WriteHeader();
    writer.WriteFieldDefinitions(StreamFieldDefsOf(table));
    std::vector<const TField*> fields;
    for (int i = 0; i < table.FieldCount(); ++i) {
        const TField& field = table.Field(i);
        // The same filter and order as in StreamFieldDefsOf. The writer matches values to
        // definitions by position alone, so a difference here would put values under the wrong
        // fields.
        if (!field.Calculated() && !field.Lookup()) fields.push_back(&field);
    }
    for (int record = 0; record < table.StoredRecordCount(); ++record) {
        const uint8_t* block = table.StoredRecord(record);
        for (const TField* field : fields) {
            if (field->IsBlob()) {
                const TBlobValues* blobs = table.StoredBlobValues(record);
                // For a blob field the offset is its index in the record's blob list. A record
                // without a list writes an empty blob, which keeps the field cycle in step.
                writer.WriteBlobValue(blobs ? (*blobs)[static_cast<size_t>(field->Offset())]
                                            : std::string());
                continue;
            }
            // Find is dereferenced unchecked, so each data field that is not a blob must have an
            // entry in the record layout.
            const TdxMemField& item = *table.MemFields().Find(*field);
            writer.WriteBinaryValue(item.HasValue(block) ? item.Value(block) : nullptr,
                                    item.valueWidth);
        }
    }
}

}  // namespace kord
