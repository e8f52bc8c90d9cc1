#include "tools/kord-dump/table_from_definitions.h"

#include "memtable/table_stream_reader.h"

namespace kord {
namespace {

// Longer texts are declared with this many characters: the reader cuts values to it, and a
// hostile declared size cannot make a record of gigabytes.
constexpr int kMaxTextCharacters = 8192;

}  // namespace

void AddFieldsOfStream(TdxCustomMemData& table, TStream& stream) {
    stream.SetPosition(0);
    const TdxStreamDefinitions definitions = ReadStreamDefinitions(stream);
    for (const TdxStreamFieldDef& def : definitions.fields) {
        if (def.type == TFieldType::ftUnknown || table.FindField(def.name) != nullptr) continue;
        int size = def.size;
        // Before 1.905 an 8-bit text's declared size counted its terminator.
        if (def.type == TFieldType::ftString && definitions.version < 1.905)
            size = std::max(size - 1, 0);
        size = std::min(size, kMaxTextCharacters);
        auto field = CreateField(def.type, size);
        if (def.type == TFieldType::ftBCD || def.type == TFieldType::ftFMTBcd) field->SetSize(4);
        field->SetFieldName(def.name);
        table.AddField(std::move(field));
    }
}

}  // namespace kord
