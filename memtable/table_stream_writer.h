// Writing the memory-table stream format: the header, the field definitions and the records, in
// the layouts of version 1.91 (and, for older versions, the layouts a reader of those expects).
// Tables travel into the program only as such streams; this writer makes them for the data
// generator, the tools and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "memtable/stream_format.h"
#include "platform/core/streams.h"
#include "platform/core/variant.h"

namespace kord {

class TdxCustomMemData;

class TdxMemDataStreamWriter {
public:
    // Version 0 writes no header (and no flag bytes before fixed values).
    explicit TdxMemDataStreamWriter(TStream& stream, double version = kStreamVersion191);

    void WriteHeader();
    // The definitions of the fields whose values follow, record by record, in this order.
    void WriteFieldDefinitions(const std::vector<TdxStreamFieldDef>& defs);

    // One value of the next field in definition order: a variant of the field's type, or Null.
    // Texts longer than the declared size are written whole, as the format allows.
    void WriteValue(const Variant& value);
    // The same from the binary record format (no bytes for null); texts are zero-terminated.
    void WriteBinaryValue(const uint8_t* value, int64_t valueBytes);
    void WriteBlobValue(std::string_view bytes);

private:
    const TdxStreamFieldDef& PeekField() const;  // the field the next value belongs to
    const TdxStreamFieldDef& NextField();        // the same, moving on to the one after
    void WriteFixed(const TdxStreamFieldDef& def, const uint8_t* value, int64_t valueBytes);
    void WriteText(const TdxStreamFieldDef& def, const uint8_t* characters, int64_t count);
    template <typename T>
    void Put(T value) {
        stream_.WriteBuffer(&value, sizeof value);
    }

    TStream& stream_;
    double version_;
    std::vector<TdxStreamFieldDef> defs_;
    size_t next_ = 0;
};

// Writes a table's data fields (neither calculated nor lookup) and all its stored records, in
// stored order and whatever the filter shows.
void SaveTableToStream(const TdxCustomMemData& table, TStream& stream,
                       double version = kStreamVersion191);

// The definitions SaveTableToStream writes for a table.
std::vector<TdxStreamFieldDef> StreamFieldDefsOf(const TdxCustomMemData& table);

}  // namespace kord
