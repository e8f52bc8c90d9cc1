// Records of a stream held in memory, decoded in one pass: a plan built once per table and stream
// says, for each stream field in stream order, how its values are laid out and where in the record
// block they go (or that they are skipped). Each record is then decoded straight from the stream's
// bytes into its block, with no value buffer in between and no virtual call per value; a text's end
// is found as it is copied. It decodes exactly what the field readers of table_stream_reader.h read
// from any stream.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "memtable/table_stream_reader.h"

namespace kord {

class TdxCustomMemData;
struct TdxMemField;

class TdxRecordDecoder {
public:
    // The plan for the table's record blocks and the stream fields `readers` describe; `version`
    // as the stream's header gave it.
    TdxRecordDecoder(const TdxCustomMemData& table,
                     std::span<const std::unique_ptr<TdxFieldReader>> readers, double version);

    // Decodes the record at `position` of `bytes` into `block`, numbered `number` by the RecId
    // field, and its blob values into `blobs` (of the table's blob count, or none for a table
    // without blob fields). `zeroed` says the block's bytes are all zero already. Moves `position`
    // past the record; false when the record is cut short or damaged (then `block` holds nothing
    // of use).
    bool Decode(std::span<const uint8_t> bytes, int64_t& position, uint8_t* block, bool zeroed,
                int32_t number, std::vector<std::string>* blobs) const;

private:
    struct Step {
        TdxValueLayout layout;
        bool fixedFlag;          // a fixed value follows a flag byte (every versioned stream)
        uint8_t streamCharSize;  // characters of a text in the stream: 1 or 2 bytes
        uint8_t cutCharSize;     // characters of the target's text field, 0 for other types
        bool wideCountedText;    // a UTF-16 text before 1.85: a byte follows a value's count
        int64_t declaredSize;    // bytes of a fixed value
        int64_t charLimit;       // characters of a text that count
        int64_t keep;            // bytes of a value the target holds
        int32_t flagOffset;      // the target's null flag, or -1 when the value is dropped
        int32_t valueOffset;
        int32_t valueWidth;
        int32_t blobNumber;  // the blob value the field fills, or -1
    };
    // The characters of a text of `storedLength` characters.
    static bool DecodeCharacters(const Step& step, std::span<const uint8_t> bytes,
                                 int64_t& position, int64_t storedLength, uint8_t* value);

    std::vector<Step> steps_;
    const TdxMemField* recId_ = nullptr;
    size_t blockSize_ = 0;
};

}  // namespace kord
