/*
 * Loads a whole in-memory stream into a private twin table and keeps the outcome until a real load
 * asks for it. Prepare rebuilds the fields after RecId, runs the load and stores the position
 * reached and any exception; Fits then decides whether that outcome applies to a given stream and
 * table. The bytes are held as a span, not copied, so they must stay alive and unchanged for as
 * long as Fits may match them.
 */
#include "memtable/prepared_records.h"

#include "memtable/mem_data.h"
#include "platform/core/streams.h"

namespace kord {
namespace {

// The same record block: every stored field at the same place, of the same type and width.
bool SameLayout(const TdxMemFields& a, const TdxMemFields& b) {
    // Equal counts also keep index i valid in both lists below.
    if (a.RecordBlockSize() != b.RecordBlockSize() || a.Count() != b.Count()) return false;
    for (int i = 0; i < a.Count(); ++i) {
        const TdxMemField& x = a[i];
        const TdxMemField& y = b[i];
        if (x.dataType != y.dataType || x.valueWidth != y.valueWidth ||
            x.flagOffset != y.flagOffset || x.valueOffset != y.valueOffset ||
            x.isRecId != y.isRecId || x.autoIncrement != y.autoIncrement ||
            x.field->FieldName() != y.field->FieldName())
            return false;
    }
    return true;
}

}  // namespace

// Defined here because destroying twin_ needs the complete TdxCustomMemData, which the header only
// declares.
TdxPreparedRecords::~TdxPreparedRecords() = default;

std::unique_ptr<TdxPreparedRecords> TdxPreparedRecords::Prepare(const TdxCustomMemData& table,
                                                                std::span<const uint8_t> bytes) {
    // The twin's own RecId stands first, where the table's does.
    if (table.FieldCount() == 0 || &table.Field(0) != table.RecIdField()) return nullptr;
    std::unique_ptr<TdxPreparedRecords> prepared(new TdxPreparedRecords);
    prepared->bytes_ = bytes;
    prepared->twin_ = std::make_unique<TdxCustomMemData>(table.Name());
    TdxCustomMemData& twin = *prepared->twin_;
    for (int i = 1; i < table.FieldCount(); ++i) {
        const TField& field = table.Field(i);
        std::unique_ptr<TField> copy = CreateField(field.DataType(), field.Size());
        // One field of another type could shift the offsets of those after it, so the whole
        // preparation is given up.
        if (copy == nullptr || copy->DataType() != field.DataType()) return nullptr;
        copy->SetFieldName(field.FieldName());
        copy->SetFieldKind(field.FieldKind());
        twin.AddField(std::move(copy));
    }
    // Twins are filled on several threads at a time.
    twin.pool_.SetMakesPagesPresent(false);
    TCustomMemoryStream stream(bytes);
    // A failed load still yields an object: the exception waits in failure_ instead of leaving
    // Prepare.
    try {
        twin.LoadFromStream(stream);
    } catch (...) {
        prepared->failure_ = std::current_exception();
    }
    prepared->endPosition_ = stream.Position();
    return prepared;
}

bool TdxPreparedRecords::Fits(TStream& stream, const TdxCustomMemData& table) const {
    const std::span<const uint8_t> bytes = stream.ContiguousBytes();
    // Compares address and size, not contents.
    return stream.Position() == 0 && bytes.data() == bytes_.data() &&
           stream.Size() == static_cast<int64_t>(bytes_.size()) &&
           SameLayout(twin_->MemFields(), table.MemFields());
}

}  // namespace kord
