// Buffered writing of the workbook stream to the output file: records go into a large buffer that
// is handed to the file in big blocks. Offset counts the bytes written since the stream began.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/streams.h"

namespace kord {

class BiffStreamWriter {
public:
    explicit BiffStreamWriter(TStream& stream);

    void RecordHeader(uint16_t id, uint16_t bodyLength) {
        U16(id);
        U16(bodyLength);
    }
    void Record(uint16_t id, std::span<const uint8_t> body);
    void U16(uint16_t value) {
        const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
        Bytes(bytes);
    }
    void Bytes(std::span<const uint8_t> bytes);

    int64_t Offset() const { return flushed_ + static_cast<int64_t>(buffer_.size()); }
    // Hands the buffered bytes to the file; EWriteError when the file takes fewer.
    void Flush();

private:
    TStream& stream_;
    std::vector<uint8_t> buffer_;
    int64_t flushed_ = 0;
};

}  // namespace kord
