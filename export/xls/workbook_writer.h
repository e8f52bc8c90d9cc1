// The compound document around the workbook stream: given the stream's exact size before any of
// it is written, lays out and writes everything that precedes it (header, allocation tables,
// directory and, for a small stream, the mini allocation table), so that the stream's bytes can
// follow straight after. The file holds two directory entries, "Root Entry" and "Workbook".
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/streams.h"

namespace kord {

struct CompoundLayout {
    static constexpr int64_t kSectorSize = 512;
    static constexpr int64_t kMiniStreamCutoff = 4096;

    int64_t streamSize = 0;
    int64_t streamSectors = 0;  // N: sectors the stream fills, the last one partly
    bool small = false;         // the stream lives in the mini stream
    int64_t fatSectors = 0;     // F
    int64_t difatSectors = 0;   // D
    // Bytes before the stream's first byte: the header and every sector before the stream.
    int64_t prefixSize = 0;

    static CompoundLayout For(int64_t streamSize);
    // Zero bytes after the stream's last byte, up to a whole sector.
    int64_t Padding() const { return (kSectorSize - streamSize % kSectorSize) % kSectorSize; }
};

class TcxXLSWorkBookWriter {
public:
    // The largest stream that the container's 32-bit size and offset fields hold safely.
    static constexpr int64_t kMaxStreamSize = 0x7FFFFFFF;

    // The bytes before the stream; EcxExportData "Error write XLS file" for a size that is not
    // positive or is above kMaxStreamSize.
    static std::vector<uint8_t> BuildPrefix(int64_t streamSize);

    // Writes the prefix at the stream's position; afterwards the position is where the workbook
    // stream's first byte belongs. Fails as BuildPrefix does, and when no stream is given.
    void WriteHeader(int64_t streamSize, TStream* stream) const;
    // Pads the file to a whole sector after the workbook stream's last byte.
    void WritePadding(int64_t streamSize, TStream& stream) const;
};

}  // namespace kord
