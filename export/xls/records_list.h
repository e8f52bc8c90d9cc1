// An ordered list of record bodies that share one record identifier: the workbook's fonts and cell
// formats (kept unique, so equal records are written once) and its column and row records.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "export/xls/biff_stream_writer.h"

namespace kord {

class TcxXLSRecordsList {
public:
    explicit TcxXLSRecordsList(uint16_t recordId) : recordId_(recordId) {}

    // The index of an equal body already listed (same hash, same bytes), else of this one appended.
    int AddUnique(std::span<const uint8_t> body);
    void Append(std::span<const uint8_t> body);

    int Count() const { return static_cast<int>(entries_.size()); }
    std::span<const uint8_t> Body(int index) const;
    // Bytes that WriteAll writes: a 4-byte record header per body plus the bodies.
    int64_t TotalSize() const;
    void WriteAll(BiffStreamWriter& writer) const;

private:
    struct Entry {
        size_t offset;
        uint16_t length;
        uint32_t hash;
    };
    uint16_t recordId_;
    std::vector<uint8_t> bytes_;
    std::vector<Entry> entries_;
};

}  // namespace kord
