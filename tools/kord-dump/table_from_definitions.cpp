/*
 * Declares a table's fields from the definitions at the start of a stream, and rewrites a stream
 * whose definitions repeat a name. Both functions rewind their stream and take the names from
 * ShownNames, so fields declared from a stream and the rewritten form of that stream agree on
 * every name.
 */
#include "tools/kord-dump/table_from_definitions.h"

#include <algorithm>

#include "memtable/load_budget.h"
#include "memtable/table_stream_reader.h"
#include "platform/core/code_page.h"
#include "platform/core/unaligned.h"

namespace kord {
namespace {

// The longest name the stream format holds.
constexpr size_t kMaxFieldNameBytes = 255;

// The name each definition is shown under: its own, or for a name taken by an earlier
// definition (letter case aside, as fields are found) "NAME (2)", "NAME (3)", … the first free.
std::vector<std::string> ShownNames(const std::vector<TdxStreamFieldDef>& defs) {
    std::vector<std::string> shown;
    shown.reserve(defs.size());
    const auto taken = [&](const std::string& name) {
        return std::any_of(shown.begin(), shown.end(),
                           [&](const std::string& other) { return SameAnsiText(other, name); });
    };
    for (const TdxStreamFieldDef& def : defs) {
        std::string name = def.name;
        // The mark is added to the original name, so marks do not pile up: NAME, name, NAME become
        // NAME, "name (2)", "NAME (3)". A name of 255 bytes is cut to 251 to make room for " (2)".
        for (int k = 2; taken(name); ++k) {
            const std::string mark = " (" + std::to_string(k) + ")";
            name = def.name.substr(0, kMaxFieldNameBytes - mark.size()) + mark;
        }
        shown.push_back(std::move(name));
    }
    return shown;
}

}  // namespace

std::vector<TFieldRenaming> AddFieldsOfStream(TdxCustomMemData& table, TStream& definitions,
                                              int64_t dataSize) {
    definitions.SetPosition(0);
    const TdxStreamDefinitions stream = ReadStreamDefinitions(definitions);
    const std::vector<std::string> names = ShownNames(stream.fields);
    std::vector<TFieldRenaming> renamed;
    int64_t width = 0;
    for (size_t i = 0; i < stream.fields.size(); ++i) {
        const TdxStreamFieldDef& def = stream.fields[i];
        // No field is made, but the name still counts as taken, since ShownNames saw the full
        // list; this also keeps `names` and `stream.fields` in step by index.
        if (def.type == TFieldType::ftUnknown) continue;
        if (names[i] != def.name) renamed.push_back({def.name, names[i]});
        int size = def.size;
        // Before 1.905 an 8-bit text's declared size counted its terminator.
        if (def.type == TFieldType::ftString && stream.version < 1.905)
            size = std::max(size - 1, 0);
        // No text in the data can be longer than the data itself, so a declared 30000 over 500
        // bytes of data becomes 500 before it adds to the record width.
        if (def.type == TFieldType::ftString || def.type == TFieldType::ftWideString)
            size = static_cast<int>(std::min<int64_t>(size, dataSize));
        auto field = CreateField(def.type, size);
        if (def.type == TFieldType::ftBCD || def.type == TFieldType::ftFMTBcd) field->SetSize(4);
        field->SetFieldName(names[i]);
        width += field->DataSize();
        table.AddField(std::move(field));
    }
    // The budget takes the width of a whole record, which is complete only after the last field.
    TdxLoadBudget(width, dataSize).AdmitRecord(0);
    return renamed;
}

// Callers have to go on with the returned stream: when no name changes, it is the argument itself,
// moved out.
TMemoryStream WithDistinctFieldNames(TMemoryStream& stream) {
    stream.SetPosition(0);
    const std::vector<TdxStreamFieldDef> defs = ReadStreamDefinitions(stream).fields;
    const std::vector<std::string> names = ShownNames(defs);
    const std::vector<uint8_t>& bytes = stream.Bytes();
    TMemoryStream distinct;
    size_t copied = 0;
    for (size_t i = 0; i < defs.size(); ++i) {
        if (names[i] == defs[i].name) continue;
        const auto at = static_cast<size_t>(defs[i].nameAt);
        // Copies what lies between the last replaced name and this one. The definitions must be in
        // stream order, or the difference would be negative.
        distinct.WriteBuffer(bytes.data() + copied, static_cast<int64_t>(at - copied));
        uint8_t length[2];
        // Names that reach this point carry a mark and are at most 255 bytes long, so the length
        // fits 16 bits.
        StoreUnaligned<int16_t>(length, static_cast<int16_t>(names[i].size()));
        distinct.WriteBuffer(length, 2);
        distinct.WriteBuffer(names[i].data(), static_cast<int64_t>(names[i].size()));
        // Skips the old name with its two length bytes: a 4-byte name at offset 100 resumes at
        // 106.
        copied = at + 2 + static_cast<size_t>(defs[i].nameBytes);
    }
    // A replacement moves `copied` at least 2 bytes on, so 0 means that no name was changed.
    if (copied == 0) {
        stream.SetPosition(0);
        return std::move(stream);
    }
    // The rest follows unchanged: any remaining definitions and the records.
    distinct.WriteBuffer(bytes.data() + copied, static_cast<int64_t>(bytes.size() - copied));
    distinct.SetPosition(0);
    return distinct;
}

}  // namespace kord
