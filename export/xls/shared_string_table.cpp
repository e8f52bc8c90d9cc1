/*
 * Stores strings as UTF-16 in blocks that become the bodies of the SST record and its CONTINUE
 * records, and writes them out followed by the EXTSST index. AddString fills the blocks and notes
 * where every eighth string starts; StringAt and WriteTable find strings through those starts.
 * Reading repeats the block changes of writing, so the limits below bind both sides.
 */
#include "export/xls/shared_string_table.h"

#include <algorithm>

#include "export/core/export_text.h"
#include "export/xls/biff_records.h"
#include "export/xls/byte_buffer.h"

namespace kord {
namespace {

constexpr size_t kBlockCapacity = 8192;
// A string header (count and flags) needs 3 bytes: a block fuller than this starts a new one.
constexpr size_t kLastHeaderStart = 8188;
// Characters of a string's first piece go up to here (exclusive), leaving a whole character.
constexpr size_t kFirstPieceEnd = 8189;
// A continuation piece after its own flags byte.
constexpr size_t kContinuationPiece = 8190;
constexpr uint8_t kUtf16Flags = 0x01;
constexpr size_t kCountersSize = 8;
// ExtendedIndexShape counts in the same steps of 8, so every EXTSST bucket begins at a noted
// start.
constexpr int kBucketSize = 8;

}  // namespace

// Strings per bucket and buckets grow by turns, up to 127 buckets; after that only the buckets get
// larger. 100 strings pass 8 x 1, 16 x 2 and 24 x 3 and stop at 32 x 4.
TcxXLSSharedStringTable::IndexShape TcxXLSSharedStringTable::ExtendedIndexShape(
    uint32_t stringCount) {
    const int64_t count = stringCount;
    int64_t perBucket = 8;
    int64_t buckets = 1;
    while (count > perBucket * buckets) {
        perBucket += 8;
        if (buckets < 127 && count > perBucket * buckets) ++buckets;
    }
    while (count <= (buckets - 1) * perBucket) --buckets;
    return {static_cast<int>(perBucket), static_cast<int>(buckets)};
}

std::vector<uint8_t>& TcxXLSSharedStringTable::OpenBlock() {
    blocks_.emplace_back().reserve(kBlockCapacity);
    return blocks_.back();
}

void TcxXLSSharedStringTable::Append(std::vector<uint8_t>& block, std::span<const uint8_t> bytes) {
    block.insert(block.end(), bytes.begin(), bytes.end());
}

// Returns the zero-based index of the stored text. An equal text added again is stored again under
// a new index.
uint32_t TcxXLSSharedStringTable::AddString(std::u16string_view text) {
    text = CutText(text, kMaxCharacters);
    ByteBuffer characters(2 * text.size());
    characters.Utf16(text);
    std::span<const uint8_t> rest = characters.View();

    if (blocks_.empty()) OpenBlock().resize(kCountersSize, 0);
    std::vector<uint8_t>* block = &blocks_.back();
    if (block->size() > kLastHeaderStart) block = &OpenBlock();

    const size_t room = kFirstPieceEnd - block->size();
    // The first piece is cut to an even number of bytes so that no character is split. With 8180
    // bytes in the block the room is 9: a text of 20 bytes leaves 8 here and 12 for a
    // continuation.
    const size_t first = room > rest.size() ? rest.size() : room - room % 2;
    // Noted once the block is chosen and before the header is appended, so the start points at the
    // header itself.
    if (count_ % kBucketSize == 0) {
        bucketStarts_.push_back(
            {static_cast<uint32_t>(blocks_.size() - 1), static_cast<uint16_t>(block->size())});
    }
    const uint8_t header[3] = {static_cast<uint8_t>(text.size()),
                               static_cast<uint8_t>(text.size() >> 8), kUtf16Flags};
    Append(*block, header);
    Append(*block, rest.first(first));
    rest = rest.subspan(first);
    while (!rest.empty()) {
        const size_t piece = std::min(rest.size(), kContinuationPiece);
        std::vector<uint8_t>& continuation = OpenBlock();
        continuation.push_back(kUtf16Flags);
        Append(continuation, rest.first(piece));
        rest = rest.subspan(piece);
    }

    ++count_;
    StoreUnaligned<uint32_t>(blocks_.front().data(), count_);  // total strings
    StoreUnaligned<uint32_t>(blocks_.front().data() + 4,
                             count_);  // unique strings: no text is looked up twice
    return count_ - 1;
}

// Walks from the noted start of the index's group of eight: string 13 is reached by reading 8 to
// 13. The index must be below the number of strings added.
std::u16string TcxXLSSharedStringTable::StringAt(uint32_t index) const {
    const StringStart& bucket = bucketStarts_[index / kBucketSize];
    size_t block = bucket.block;
    size_t offset = bucket.offset;
    std::u16string text;
    for (uint32_t i = index - index % kBucketSize;; ++i) {
        if (offset > kLastHeaderStart) {  // the next string opened a block of its own
            ++block;
            offset = 0;
        }
        size_t bytes = 2 * size_t{LoadUnaligned<uint16_t>(blocks_[block].data() + offset)};
        offset += 3;
        text.clear();
        for (;;) {
            // May be 0 when the header filled the block's end; the characters then all come from
            // the next block.
            const size_t here = std::min(bytes, blocks_[block].size() - offset);
            for (size_t at = 0; at < here; at += 2)
                text += static_cast<char16_t>(
                    LoadUnaligned<uint16_t>(blocks_[block].data() + offset + at));
            offset += here;
            bytes -= here;
            if (bytes == 0) break;
            ++block;
            offset = 1;  // after the continuation's flags byte
        }
        if (i == index) return text;
    }
}

// Must count the same bytes as WriteTable writes, the EXTSST record included.
int64_t TcxXLSSharedStringTable::PredictedSize() const {
    if (count_ == 0) return 0;
    int64_t size = 0;
    for (const auto& block : blocks_)
        size += biff::kRecordHeaderSize + static_cast<int64_t>(block.size());
    return size + biff::kRecordHeaderSize + 2 + 8 * ExtendedIndexShape(count_).buckets;
}

void TcxXLSSharedStringTable::WriteTable(BiffStreamWriter& writer) const {
    if (count_ == 0) return;
    std::vector<int64_t> blockPositions;
    blockPositions.reserve(blocks_.size());
    int64_t position = writer.Offset();
    for (size_t k = 0; k < blocks_.size(); ++k) {
        blockPositions.push_back(position);
        writer.Record(k == 0 ? biff::kSst : biff::kContinue, blocks_[k]);
        position += biff::kRecordHeaderSize + static_cast<int64_t>(blocks_[k].size());
    }

    const IndexShape shape = ExtendedIndexShape(count_);
    ByteBuffer index(2 + 8 * static_cast<size_t>(shape.buckets));
    index.U16(static_cast<uint16_t>(shape.stringsPerBucket));
    for (int bucket = 0; bucket < shape.buckets; ++bucket) {
        // With 32 strings per bucket, bucket 2 begins at string 64, which is noted start 8.
        const StringStart& start =
            bucketStarts_[static_cast<size_t>(bucket * shape.stringsPerBucket / kBucketSize)];
        // Counted from the record's header: the first string, at offset 8 behind the two counters,
        // gets 12.
        const uint16_t inRecord = static_cast<uint16_t>(biff::kRecordHeaderSize + start.offset);
        index.U32(static_cast<uint32_t>(blockPositions[start.block] + inRecord));
        index.U16(inRecord);
        index.U16(0);
    }
    writer.Record(biff::kExtSst, index.View());
}

}  // namespace kord
