/*
 * Finds the numbers of the records whose chosen text fields hold given texts, through a key per
 * record that the constructor builds and a search builds again in the same way.
 */
#include "memtable/text_index.h"

#include <algorithm>
#include <cstring>

#include "memtable/mem_fields.h"

namespace kord {

TdxTextIndex::TdxTextIndex(std::span<const uint8_t* const> records,
                           std::vector<const TdxMemField*> fields, std::string nullText)
    : fields_(std::move(fields)), nullText_(std::move(nullText)) {
    std::string key;
    for (size_t i = 0; i < records.size(); ++i) {
        const uint8_t* block = records[i];
        key.clear();
        for (const TdxMemField* field : fields_) {
            // As a field read gives it: up to the terminator and at most Size characters.
            const auto* text = reinterpret_cast<const char*>(field->Value(block));
            AppendKeyPart(key,
                          field->HasValue(block)
                              ? std::string_view(
                                    text, strnlen(text, static_cast<size_t>(field->valueWidth - 1)))
                              : std::string_view(nullText_));
        }
        // Numbers start at 1 and stay in ascending order; records with equal texts share one
        // entry.
        records_[key].push_back(static_cast<int32_t>(i + 1));
    }
}

// The length before each text keeps the parts apart: "ab", "c" and "a", "bc" would otherwise give
// the same key.
void TdxTextIndex::AppendKeyPart(std::string& key, std::string_view text) {
    const auto length = static_cast<uint32_t>(text.size());
    key.append(reinterpret_cast<const char*>(&length), sizeof length);
    key.append(text);
}

bool TdxTextIndex::Indexes(std::span<const TdxMemField* const> fields,
                           std::string_view nullText) const {
    return nullText == nullText_ &&
           std::equal(fields.begin(), fields.end(), fields_.begin(), fields_.end());
}

// Texts must come in the constructor's field order, and a null is found by the null text. The
// result refers to the index's own list, so it must not outlive the index.
const std::vector<int32_t>& TdxTextIndex::RecordsHolding(
    std::span<const std::string_view> texts) const {
    static const std::vector<int32_t> kNone;
    if (texts.size() != fields_.size()) return kNone;
    std::string key;
    for (std::string_view text : texts) AppendKeyPart(key, text);
    const auto found = records_.find(key);
    return found == records_.end() ? kNone : found->second;
}

}  // namespace kord
