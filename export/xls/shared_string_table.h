// The workbook's shared string table: the SST record with its CONTINUE records and the EXTSST
// index. Texts are laid out in their final record blocks as they arrive, so the table's size is
// known before anything is written and writing is a plain copy. Texts are not de-duplicated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export/xls/biff_stream_writer.h"

namespace kord {

class TcxXLSSharedStringTable {
public:
    static constexpr size_t kMaxCharacters = 4096;

    // The 0-based index of the text, cut to its first 4096 code units (4095 rather than keep half
    // of a character that takes two).
    uint32_t AddString(std::u16string_view text);
    uint32_t Count() const { return count_; }
    // The text of an index below Count(), read back from the records.
    std::u16string StringAt(uint32_t index) const;

    // Bytes that WriteTable writes; 0 for an empty table.
    int64_t PredictedSize() const;
    // Writes the records at the writer's offset, which the index records as the strings' stream
    // positions; nothing for an empty table.
    void WriteTable(BiffStreamWriter& writer) const;

    // The index's shape for a number of strings: strings per bucket and bucket count.
    struct IndexShape {
        int stringsPerBucket;
        int buckets;
    };
    static IndexShape ExtendedIndexShape(uint32_t stringCount);

private:
    struct StringStart {
        uint32_t block;
        uint16_t offset;  // within the block's data
    };

    std::vector<uint8_t>& OpenBlock();
    void Append(std::vector<uint8_t>& block, std::span<const uint8_t> bytes);

    std::vector<std::vector<uint8_t>> blocks_;  // block 0 is the SST record, the rest CONTINUE
    // Where every eighth string starts: buckets always hold a multiple of 8 strings, so only
    // those starts can ever be indexed.
    std::vector<StringStart> bucketStarts_;
    uint32_t count_ = 0;
};

}  // namespace kord
