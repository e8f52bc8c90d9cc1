// The two ways a table reads a stream, side by side: from bytes in memory, decoded in one pass, and
// through a stream's Read and Seek, value by value, as from a file. What each leaves in the table
// is taken as a picture of its storage, record blocks and blob values byte for byte, so that the
// tests and the fuzz target can hold the fast way to the plain one.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "memtable/mem_data.h"
#include "platform/core/exceptions.h"
#include "platform/core/streams.h"

namespace kord {

// Bytes in memory offered only through Read and Seek, as a file offers them.
class TPiecewiseStream : public TCustomMemoryStream {
public:
    using TCustomMemoryStream::TCustomMemoryStream;
    std::span<const uint8_t> ContiguousBytes() const override { return {}; }
};

struct StoredImage {
    std::string failure;  // the message of what loading raised, if anything
    std::vector<std::vector<uint8_t>> records;
    std::vector<std::vector<std::string>> blobs;  // per record; empty for none
    int64_t streamPosition = 0;

    friend bool operator==(const StoredImage&, const StoredImage&) = default;
    // What a failed comparison prints: the outcome, then each record's bytes in hexadecimal.
    friend void PrintTo(const StoredImage& image, std::ostream* out) {
        *out << "failure \"" << image.failure << "\", position " << image.streamPosition << ", "
             << image.records.size() << " records";
        for (size_t i = 0; i < image.records.size(); ++i) {
            *out << "\n  " << i << ":";
            for (const uint8_t byte : image.records[i]) *out << ' ' << std::hex << int{byte};
            *out << std::dec;
            for (const std::string& blob : image.blobs[i]) *out << " [" << blob.size() << "]";
        }
    }
};

inline StoredImage LoadImage(TdxMemData& table, TStream& stream) {
    StoredImage image;
    try {
        table.LoadFromStream(stream);
    } catch (const Exception& error) {
        image.failure = error.what();
    }
    image.streamPosition = stream.Position();
    const auto size = static_cast<size_t>(table.MemFields().RecordBlockSize());
    for (int i = 0; i < table.StoredRecordCount(); ++i) {
        image.records.emplace_back(table.StoredRecord(i), table.StoredRecord(i) + size);
        const TBlobValues* values = table.StoredBlobValues(i);
        image.blobs.push_back(values != nullptr ? *values : TBlobValues{});
    }
    return image;
}

// The pictures of a table declared by `declare` after loading `bytes` each way.
inline std::pair<StoredImage, StoredImage> LoadBothWays(
    std::span<const uint8_t> bytes, const std::function<void(TdxMemData&)>& declare) {
    TdxMemData inMemory("mdInMemory");
    TdxMemData piecewise("mdPiecewise");
    declare(inMemory);
    declare(piecewise);
    TCustomMemoryStream memoryStream(bytes);
    TPiecewiseStream piecewiseStream(bytes);
    return {LoadImage(inMemory, memoryStream), LoadImage(piecewise, piecewiseStream)};
}

}  // namespace kord
