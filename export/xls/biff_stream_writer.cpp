/*
 * Collects records in memory and passes them to the stream in blocks. Destroying the writer writes
 * nothing, so Flush has to be called after the last record.
 */
#include "export/xls/biff_stream_writer.h"

namespace kord {
namespace {

constexpr size_t kBufferSize = size_t{1} << 20;

}  // namespace

BiffStreamWriter::BiffStreamWriter(TStream& stream) : stream_(stream) {
    buffer_.reserve(kBufferSize);
}

void BiffStreamWriter::Record(uint16_t id, std::span<const uint8_t> body) {
    RecordHeader(id, static_cast<uint16_t>(body.size()));
    Bytes(body);
}

void BiffStreamWriter::Bytes(std::span<const uint8_t> bytes) {
    // Flushing first keeps the buffer within its reserved size unless one block alone exceeds it.
    if (buffer_.size() + bytes.size() > kBufferSize) Flush();
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void BiffStreamWriter::Flush() {
    stream_.WriteBuffer(buffer_.data(), static_cast<int64_t>(buffer_.size()));
    flushed_ += static_cast<int64_t>(buffer_.size());
    buffer_.clear();
}

}  // namespace kord
