// An index of a table's stored records by the texts of a few 8-bit text fields: for each
// combination of texts, the 1-based numbers of the records that hold it, in stored order. A null
// value reads as a text the index is given ("-1" for the territory filter, which compares
// NVL(value, "-1")), so that a lookup answers exactly what comparing the texts record by record
// answers. The table builds one on first use and drops it whenever its stored records change.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kord {

struct TdxMemField;

class TdxTextIndex {
public:
    // Over the stored records `records` (blocks in stored order); every field is a stored 8-bit
    // text field of their table.
    TdxTextIndex(std::span<const uint8_t* const> records, std::vector<const TdxMemField*> fields,
                 std::string nullText);

    bool Indexes(std::span<const TdxMemField* const> fields, std::string_view nullText) const;
    // The records whose fields hold `texts`, one per field; none when no record does.
    const std::vector<int32_t>& RecordsHolding(std::span<const std::string_view> texts) const;

private:
    // The texts of one record as one key: each text's length and bytes.
    static void AppendKeyPart(std::string& key, std::string_view text);

    std::vector<const TdxMemField*> fields_;
    std::string nullText_;
    std::unordered_map<std::string, std::vector<int32_t>> records_;
};

}  // namespace kord
