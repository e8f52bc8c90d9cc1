/*
 * Keeps record bodies of one type back to back in a single byte array, with an entry for each
 * giving offset, length and hash. A body's position in the list is its index, and WriteAll writes
 * them in that order.
 */
#include "export/xls/records_list.h"

#include <algorithm>

#include "export/core/byte_hash.h"
#include "export/xls/biff_records.h"

namespace kord {

int TcxXLSRecordsList::AddUnique(std::span<const uint8_t> body) {
    const uint32_t hash = HashBytes(body);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        // The hash only rules out most candidates cheaply; the byte comparison decides, so a
        // collision cannot join different records.
        if (entry.hash == hash && entry.length == body.size() &&
            std::equal(body.begin(), body.end(), bytes_.begin() + entry.offset)) {
            return static_cast<int>(i);
        }
    }
    entries_.push_back({bytes_.size(), static_cast<uint16_t>(body.size()), hash});
    bytes_.insert(bytes_.end(), body.begin(), body.end());
    return Count() - 1;
}

// Adds the body without a search, so equal bodies keep separate indexes.
void TcxXLSRecordsList::Append(std::span<const uint8_t> body) {
    entries_.push_back({bytes_.size(), static_cast<uint16_t>(body.size()), 0});
    bytes_.insert(bytes_.end(), body.begin(), body.end());
}

// An index out of range throws, and adding records may invalidate the returned span.
std::span<const uint8_t> TcxXLSRecordsList::Body(int index) const {
    const Entry& entry = entries_.at(static_cast<size_t>(index));
    return std::span<const uint8_t>(bytes_).subspan(entry.offset, entry.length);
}

int64_t TcxXLSRecordsList::TotalSize() const {
    return static_cast<int64_t>(entries_.size()) * biff::kRecordHeaderSize +
           static_cast<int64_t>(bytes_.size());
}

void TcxXLSRecordsList::WriteAll(BiffStreamWriter& writer) const {
    for (int i = 0; i < Count(); ++i) writer.Record(recordId_, Body(i));
}

}  // namespace kord
