// Reading the memory-table stream format into a table: the header ("Ver" and a version), the
// field definitions, then records of flag-prefixed values to the end of the stream. Each stream
// field is matched by name to a table field; stream fields the table lacks are read and dropped,
// table fields the stream lacks stay null.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "memtable/stream_format.h"
#include "memtable/stream_source.h"
#include "platform/db/field.h"

namespace kord {

class TdxCustomMemData;
struct TdxMemField;
class TdxLoadBudget;

struct TdxStreamDefinitions {
    double version = 0;
    std::vector<TdxStreamFieldDef> fields;  // declared sizes as the stream states them
};
// The version and the complete field definitions at the start of a stream.
TdxStreamDefinitions ReadStreamDefinitions(TStream& stream);

// How a stream field's values are laid out: a flag byte (in versioned streams) and the declared
// number of bytes; a count and characters, before 1.85; a flag byte, then for a value a count and
// characters; a count and bytes.
enum class TdxValueLayout : uint8_t { Fixed, CountedText, FlaggedText, Blob };

// Position of the first zero character among `length` bytes of characters of `charSize` bytes
// (1 or 2): where a stored text ends. The value-by-value readers and the one-pass decoder share it.
size_t TextBytesUpToZero(const uint8_t* text, size_t length, int charSize);

class TdxFieldStreamer {
public:
    explicit TdxFieldStreamer(TField* field) : field_(field) {}
    virtual ~TdxFieldStreamer() = default;
    TField* Field() const { return field_; }

private:
    TField* field_;
};

// One stream field: its definition, the value of the record being read, and how to read it.
// The reader keeps only the bytes of a value that its table field can hold; the rest of a value
// is consumed from the stream all the same.
class TdxFieldReader : public TdxFieldStreamer {
public:
    TdxFieldReader(std::string name, int typeCode, int declaredSize, TField* field);

    // Sizes of the value buffer and the character limit C, from the declared size.
    virtual int64_t ValueBufferSize(int declaredSize) const { return declaredSize; }
    virtual int64_t CharacterLimit(int declaredSize) const { return declaredSize; }
    // Reads the next value; false when the record is cut short.
    virtual bool ReadValue(StreamSource& stream, double version) = 0;
    virtual TdxValueLayout ValueLayout() const = 0;

    // Takes the sizes from the two size operations; called once the reader's class is complete.
    void Initialize();

    const std::string& Name() const { return name_; }
    int TypeCode() const { return typeCode_; }
    TFieldType FieldType() const { return fieldType_; }
    int DeclaredSize() const { return declaredSize_; }
    int64_t BufferSize() const { return bufferSize_; }
    int64_t CharLimit() const { return charLimit_; }
    // Bytes of a value that the table field holds; none when the stream field has no table field.
    int64_t KeptBytes() const { return static_cast<int64_t>(value_.size()); }
    // Bytes of a character of the stream's texts: 2 for UTF-16 fields, else 1.
    int CharacterSize() const { return fieldType_ == TFieldType::ftWideString ? 2 : 1; }
    uint8_t HasValue() const { return hasValue_; }
    int64_t StoredLength() const { return storedLength_; }
    // The meaningful bytes of the value just read, as far as the table field can hold them (a text
    // up to its first zero character), and the blob value.
    std::span<const uint8_t> ValueBytes() const { return {value_.data(), valueLength_}; }
    const std::string& BlobValue() const { return blobValue_; }

protected:
    bool Bound() const { return Field() != nullptr; }
    // Reads a 4-byte length; lengths beyond the stream's size count as the stream's size.
    bool ReadLength(StreamSource& stream);
    // Reads `count` bytes of which the first ones fill the kept value buffer.
    bool ReadIntoValue(StreamSource& stream, int64_t count);
    // Reads the characters of a text of the stored length into the value buffer.
    bool ReadCharacters(StreamSource& stream);

    uint8_t hasValue_ = 0;
    int64_t storedLength_ = 0;
    std::vector<uint8_t> value_;  // the kept part of the value buffer
    size_t valueLength_ = 0;
    std::string blobValue_;

private:
    std::string name_;
    int typeCode_;
    TFieldType fieldType_;
    int declaredSize_;
    int64_t bufferSize_ = 0;
    int64_t charLimit_ = 0;
};

class TdxOrdinalFieldReader : public TdxFieldReader {
public:
    using TdxFieldReader::TdxFieldReader;
    bool ReadValue(StreamSource& stream, double version) override;
    TdxValueLayout ValueLayout() const override { return TdxValueLayout::Fixed; }
};

class TdxBlobFieldReader : public TdxFieldReader {
public:
    using TdxFieldReader::TdxFieldReader;
    bool ReadValue(StreamSource& stream, double version) override;
    TdxValueLayout ValueLayout() const override { return TdxValueLayout::Blob; }
};

// Texts of versions below 1.85: a length, then the characters; no flag byte.
class TdxStringFieldReader : public TdxFieldReader {
public:
    using TdxFieldReader::TdxFieldReader;
    int64_t ValueBufferSize(int declaredSize) const override;
    int64_t CharacterLimit(int declaredSize) const override;
    bool ReadValue(StreamSource& stream, double version) override;
    TdxValueLayout ValueLayout() const override { return TdxValueLayout::CountedText; }
};

// Texts of versions 1.85 up to below 1.905: a flag byte, then for a value its length and
// characters.
class TdxStringFieldReaderVer190 : public TdxStringFieldReader {
public:
    using TdxStringFieldReader::TdxStringFieldReader;
    bool ReadValue(StreamSource& stream, double version) override;
    TdxValueLayout ValueLayout() const override { return TdxValueLayout::FlaggedText; }
};

// Texts of version 1.905 and above: as 1.90, with the declared size counting characters.
class TdxStringFieldReaderVer191 : public TdxStringFieldReaderVer190 {
public:
    using TdxStringFieldReaderVer190::TdxStringFieldReaderVer190;
    int64_t ValueBufferSize(int declaredSize) const override;
    int64_t CharacterLimit(int declaredSize) const override;
};

class TdxMemDataStreamer {
public:
    TdxMemDataStreamer(TdxCustomMemData& table, TStream& stream);
    virtual ~TdxMemDataStreamer();

protected:
    TdxCustomMemData& table_;
    TStream& stream_;
    std::vector<TField*> dataFields_;  // neither calculated nor lookup, in field order
    std::vector<std::unique_ptr<TdxFieldReader>> readers_;
};

class TdxMemDataStreamReader : public TdxMemDataStreamer {
public:
    using TdxMemDataStreamer::TdxMemDataStreamer;

    // Reads the whole stream into the table. Damage the format tolerates ends reading silently;
    // a name longer than 255 bytes, and a negative declared size or name length, raise
    // EdxException "The data is incorrect"; records past the load budget of the stream's size
    // (TdxLoadBudget) raise EdxException "Loading stopped at record …". Afterwards the stream
    // stands after the last part read whole: the last record loaded, else the field definitions,
    // else where it stood.
    void ReadStream();
    double Version() const { return version_; }

private:
    bool ReadHeader(StreamSource& source);
    bool ReadFieldDefinitions(StreamSource& source);
    void CollectDataFields();
    void AppendLoadedRecord();
    // The records of a stream held in memory, each decoded straight into its record block; gives
    // the position after the last record that was taken whole.
    int64_t DecodeRecordsInPlace(StreamSource& source, const TdxLoadBudget& budget);
    // Asks the table for room for the records that follow one of `recordBytes`.
    void ReserveForRecordsLike(int64_t recordBytes, int64_t remainingBytes);

    double version_ = -1.0;
    // Every stored field of the record block, in block order, with the reader that supplies its
    // value (none for fields the stream lacks and for calculated fields); then the blob fields.
    struct StoredTarget {
        const TdxMemField* memField;
        const TdxFieldReader* reader;
    };
    struct BlobTarget {
        int blobNumber;
        const TdxFieldReader* reader;
    };
    std::vector<StoredTarget> storedTargets_;
    std::vector<BlobTarget> blobTargets_;
};

}  // namespace kord
