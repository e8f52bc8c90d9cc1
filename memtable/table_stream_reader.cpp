/*
 * Loads a stream of the memory-table format into a table. The version is read first because it
 * picks the text layout of the readers, and the definitions next because one reader per stream
 * field fixes how many bytes a record takes. Records then go one of two ways: a stream held in
 * memory is decoded straight into record blocks, while others are read value by value into the
 * readers and copied into a block. Both ways append a record only once it was read whole.
 */
#include "memtable/table_stream_reader.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "memtable/load_budget.h"
#include "memtable/mem_data.h"
#include "memtable/mem_errors.h"
#include "memtable/record_decoder.h"
#include "platform/core/exceptions.h"

namespace kord {
namespace {

constexpr int kMaxNameLength = 255;

// Type codes 1 … 25 of the stream, in code order.
constexpr TFieldType kTypeOfCode[] = {
    TFieldType::ftUnknown,  TFieldType::ftString,      TFieldType::ftSmallint,
    TFieldType::ftInteger,  TFieldType::ftWord,        TFieldType::ftBoolean,
    TFieldType::ftFloat,    TFieldType::ftCurrency,    TFieldType::ftBCD,
    TFieldType::ftDate,     TFieldType::ftTime,        TFieldType::ftDateTime,
    TFieldType::ftAutoInc,  TFieldType::ftBlob,        TFieldType::ftMemo,
    TFieldType::ftGraphic,  TFieldType::ftFmtMemo,     TFieldType::ftParadoxOle,
    TFieldType::ftDBaseOle, TFieldType::ftTypedBinary, TFieldType::ftWideString,
    TFieldType::ftLargeint, TFieldType::ftGuid,        TFieldType::ftTimeStamp,
    TFieldType::ftFMTBcd,   TFieldType::ftWideMemo,
};

// The signature and version; false when the stream is too short for them.
bool ReadStreamHeader(StreamSource& source, double& version) {
    char signature[3];
    if (!source.Read(signature, 3)) return false;
    if (std::memcmp(signature, "Ver", 3) != 0) {
        // A stream without the signature is unversioned, and these bytes already belong to its
        // field count, so they are given back. Version 0 later means fixed values without a flag
        // byte.
        source.Rewind();
        version = 0;
        return true;
    }
    double stored = 0;
    if (!source.ReadValue(stored)) return false;
    version = (stored >= 1.0) ? stored : 1.0;  // NaN is not >= 1.0 either
    return true;
}

// One definition as it stands in the stream (the declared size unchanged); false on a short read.
bool ReadStreamFieldDef(StreamSource& source, TdxStreamFieldDef& def) {
    int32_t size = 0;
    int16_t code = 0;
    int16_t nameLength = 0;
    if (!source.ReadValue(size) || !source.ReadValue(code)) return false;
    def.nameAt = source.Position();
    if (!source.ReadValue(nameLength)) return false;
    // The format holds names of at most 255 bytes and no negative sizes.
    if (nameLength > kMaxNameLength || nameLength < 0 || size < 0) {
        throw EdxException(std::string(kSdxDataIncorrect));
    }
    // A name of 255 bytes fills the buffer without a terminator, so strnlen needs its bound. Ten
    // stored bytes with a zero at index 4 give a name of 4 characters, while nameBytes stays 10.
    char name[kMaxNameLength];
    if (!source.Read(name, nameLength)) return false;
    def.name.assign(name, strnlen(name, static_cast<size_t>(nameLength)));
    def.type = FieldTypeOfStreamCode(code);
    def.code = code;
    def.size = size;
    def.nameBytes = nameLength;
    return true;
}

// Initialize calls virtual size functions, which from the base constructor would reach only the
// base versions. Running it on the finished object gives each text reader its own sizes.
template <typename Reader>
std::unique_ptr<TdxFieldReader> MakeReader(std::string name, int code, int size, TField* field) {
    auto reader = std::make_unique<Reader>(std::move(name), code, size, field);
    reader->Initialize();
    return reader;
}

}  // namespace

// Two-byte characters are tested at even offsets only: 41 00 00 01 has two zero bytes in a row but
// no zero character. An odd last byte is left out, so 5 bytes without a zero character give 4.
size_t TextBytesUpToZero(const uint8_t* text, size_t length, int charSize) {
    if (length == 0) return 0;
    if (charSize == 1) {
        const void* zero = std::memchr(text, 0, length);
        return zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - text) : length;
    }
    size_t i = 0;
    for (; i + 1 < length; i += 2) {
        if (text[i] == 0 && text[i + 1] == 0) return i;
    }
    return i;
}

// Index 0 of the table is a filler, so a code is its own index: 20 gives ftWideString, 0 and 26
// give ftUnknown.
TFieldType FieldTypeOfStreamCode(int code) {
    return (code >= 1 && code <= 25) ? kTypeOfCode[code] : TFieldType::ftUnknown;
}

// A short stream is no error here: the definitions read whole before the cut are returned.
TdxStreamDefinitions ReadStreamDefinitions(TStream& stream) {
    StreamSource source(stream);
    TdxStreamDefinitions result;
    int32_t count = 0;
    if (!ReadStreamHeader(source, result.version) || !source.ReadValue(count)) return result;
    for (int32_t i = 0; i < count; ++i) {
        TdxStreamFieldDef def;
        if (!ReadStreamFieldDef(source, def)) break;
        result.fields.push_back(std::move(def));
    }
    return result;
}

int StreamCodeOfFieldType(TFieldType type) {
    for (int code = 1; code <= 25; ++code) {
        if (kTypeOfCode[code] == type) return code;
    }
    return 0;
}

TdxReaderKind ReaderKindOf(TFieldType type) {
    if (IsBlobType(type)) return TdxReaderKind::Blob;
    if (type == TFieldType::ftString || type == TFieldType::ftWideString ||
        type == TFieldType::ftGuid) {
        return TdxReaderKind::String;
    }
    return TdxReaderKind::Fixed;
}

// --- field readers --------------------------------------------------------------------------

TdxFieldReader::TdxFieldReader(std::string name, int typeCode, int declaredSize, TField* field)
    : TdxFieldStreamer(field),
      name_(std::move(name)),
      typeCode_(typeCode),
      fieldType_(FieldTypeOfStreamCode(typeCode)),
      declaredSize_(declaredSize) {}

void TdxFieldReader::Initialize() {
    bufferSize_ = std::max<int64_t>(ValueBufferSize(declaredSize_), 0);
    charLimit_ = std::max<int64_t>(CharacterLimit(declaredSize_), 0);
    if (!Bound()) return;
    // Only what the table field can hold is kept: a declared size says nothing about memory.
    const int64_t tableWidth = Field()->IsBlob() ? 0 : MemValueWidth(*Field());
    // A declared size of 2,000,000 for a table field of 8 bytes allocates 8. Later copies into the
    // record rely on this cap.
    value_.assign(static_cast<size_t>(std::min(bufferSize_, tableWidth)), 0);
    // Fixed values of an unversioned stream have no flag, so for them this stays set; the other
    // layouts overwrite it with each value.
    hasValue_ = 1;
}

// The cap keeps a damaged length from asking for more memory than the stream could fill:
// 2,000,000,000 in a stream of 500 bytes becomes 500. Negative lengths pass through, and the
// callers handle them.
bool TdxFieldReader::ReadLength(StreamSource& stream) {
    int32_t length = 0;
    if (!stream.ReadValue(length)) return false;
    storedLength_ = std::min<int64_t>(length, stream.Size());
    return true;
}

bool TdxFieldReader::ReadIntoValue(StreamSource& stream, int64_t count) {
    const int64_t keep =
        Bound() ? std::min<int64_t>(count, static_cast<int64_t>(value_.size())) : 0;
    if (!stream.Read(value_.data(), keep) || !stream.Skip(count - keep)) return false;
    valueLength_ = static_cast<size_t>(keep);
    return true;
}

// Whatever is kept, a full read moves the stream by the stored length times the character size, so
// the next field starts in the right place. Twelve UTF-16 characters with a limit of 10 and a
// buffer of 12 bytes are read as 12 bytes, then 8 and 4 are skipped. The stored length must not be
// negative here.
bool TdxFieldReader::ReadCharacters(StreamSource& stream) {
    const int charSize = CharacterSize();
    const int64_t taken = std::min(storedLength_, charLimit_);
    const int64_t takenBytes = taken * charSize;
    const int64_t keep =
        Bound() ? std::min<int64_t>(takenBytes, static_cast<int64_t>(value_.size())) : 0;
    if (!stream.Read(value_.data(), keep)) return false;
    valueLength_ = TextBytesUpToZero(value_.data(), static_cast<size_t>(keep), charSize);
    if (!stream.Skip(takenBytes - keep)) return false;
    return stream.Skip((storedLength_ - taken) * charSize);
}

// The stream's declared size, not the table field's width, decides how far to move: size 4 takes 5
// bytes with the flag and 4 without. The bytes are consumed for null values too.
bool TdxOrdinalFieldReader::ReadValue(StreamSource& stream, double version) {
    if (version > 0) {
        uint8_t flag = 0;
        if (!stream.ReadValue(flag)) return false;
        hasValue_ = flag;
    }
    return ReadIntoValue(stream, DeclaredSize());
}

bool TdxBlobFieldReader::ReadValue(StreamSource& stream, double) {
    if (!ReadLength(stream)) return false;
    // A negative length counts as empty. For a bound field the resize then clears the previous
    // record's blob, which matters because AppendLoadedRecord copies the blob without asking
    // HasValue.
    const int64_t length = std::max<int64_t>(storedLength_, 0);
    hasValue_ = length > 0 ? 1 : 0;
    if (!Bound()) return stream.Skip(length);
    blobValue_.resize(static_cast<size_t>(length));
    return stream.Read(blobValue_.data(), length);
}

int64_t TdxStringFieldReader::ValueBufferSize(int declaredSize) const {
    return FieldType() == TFieldType::ftWideString ? (int64_t{declaredSize} + 1) * 2 : declaredSize;
}

int64_t TdxStringFieldReader::CharacterLimit(int declaredSize) const {
    return FieldType() == TFieldType::ftString ? int64_t{declaredSize} - 1 : declaredSize;
}

bool TdxStringFieldReader::ReadValue(StreamSource& stream, double) {
    if (!ReadLength(stream)) return false;
    // A length of 1 or less is no value; below zero there are no characters to read either.
    storedLength_ = std::max<int64_t>(storedLength_, 0);
    hasValue_ = storedLength_ > 1 ? 1 : 0;
    if (FieldType() == TFieldType::ftWideString) {
        // A wide text without a value ends at its length, while the other types go on to consume a
        // single character.
        if (hasValue_ != 1) return true;
        if (!stream.Skip(1)) return false;
    }
    return ReadCharacters(stream);
}

// Without a flag of 1 no length follows. The value bytes then still describe an earlier text, so
// HasValue must be asked before ValueBytes.
bool TdxStringFieldReaderVer190::ReadValue(StreamSource& stream, double) {
    uint8_t flag = 0;
    if (!stream.ReadValue(flag)) return false;
    hasValue_ = flag;
    if (flag != 1) return true;
    // A negative character count is outside the format: the record is damaged.
    if (!ReadLength(stream) || storedLength_ < 0) return false;
    return ReadCharacters(stream);
}

// Size 10 gives 11 bytes for one-byte characters and 22 for UTF-16, terminator included. An
// ftString of size 10 thus takes 10 characters, where the layouts below 1.905 take 9.
int64_t TdxStringFieldReaderVer191::ValueBufferSize(int declaredSize) const {
    return (int64_t{declaredSize} + 1) * CharacterSize();
}

int64_t TdxStringFieldReaderVer191::CharacterLimit(int declaredSize) const {
    return declaredSize;
}

// --- the stream reader ----------------------------------------------------------------------

TdxMemDataStreamer::TdxMemDataStreamer(TdxCustomMemData& table, TStream& stream)
    : table_(table), stream_(stream) {}

TdxMemDataStreamer::~TdxMemDataStreamer() = default;

void TdxMemDataStreamReader::ReadStream() {
    StreamSource source(stream_);
    // However reading ends, the stream is left after the last part that was taken whole (the
    // definitions, then each record), so that a caller can tell how much was left unread.
    struct StopAtWholePart {
        StreamSource& source;
        int64_t end;
        ~StopAtWholePart() { source.ReturnTo(end); }
    } stop{source, source.Position()};
    if (!ReadHeader(source) || !ReadFieldDefinitions(source)) return;
    stop.end = source.Position();
    const TdxLoadBudget budget(table_.GetRecordSize(), source.Size());
    if (!source.Memory().empty()) {
        stop.end = DecodeRecordsInPlace(source, budget);
        return;
    }
    CollectDataFields();
    while (source.BeforeEnd()) {
        const int64_t start = source.Position();
        for (const auto& reader : readers_) {
            // The readers must run in definition order, as nothing in the stream marks where a
            // value starts. A cut leaves some readers filled, but nothing is appended.
            if (!reader->ReadValue(source, version_)) return;
        }
        // Fields of no bytes at all (an unversioned stream of empty fixed fields) would repeat
        // the same record for ever.
        if (source.Position() == start) return;
        budget.AdmitRecord(table_.StoredRecordCount());
        AppendLoadedRecord();
        stop.end = source.Position();
    }
}

// The second bound counts when stream records are much smaller than blocks: with 1000 bytes left,
// records of 10 bytes and blocks of 99, the bounds are 100 and 20, so 21 blocks are reserved.
// recordBytes must not be zero; the caller stops at a record of no bytes before this.
void TdxMemDataStreamReader::ReserveForRecordsLike(int64_t recordBytes, int64_t remainingBytes) {
    // The records to come take about as many stream bytes as the first. Whatever the first one
    // says, the room asked for stays within twice the stream's remaining bytes.
    const auto blockBytes = static_cast<int64_t>(table_.MemFields().RecordBlockSize()) + 1;
    const int64_t expected =
        std::min(remainingBytes / recordBytes, 2 * remainingBytes / blockBytes);
    table_.ReserveRecordBlocks(static_cast<size_t>(expected) + 1);
}

int64_t TdxMemDataStreamReader::DecodeRecordsInPlace(StreamSource& source,
                                                     const TdxLoadBudget& budget) {
    const TdxRecordDecoder decoder(table_, readers_, version_);
    const std::span<const uint8_t> bytes = source.Memory();
    int64_t position = source.Position();
    int64_t wholeEnd = position;
    while (position < static_cast<int64_t>(bytes.size())) {
        const int64_t start = position;
        // Asked before a block is taken, so that an exception here leaves no block that is neither
        // stored nor discarded.
        budget.AdmitRecord(table_.StoredRecordCount());
        const RecordPool::Block block = table_.NewRecordBlock();
        std::unique_ptr<TBlobValues> blobs;
        if (table_.HasBlobFields())
            blobs = std::make_unique<TBlobValues>(static_cast<size_t>(table_.BlobFieldCount()));
        const bool complete = decoder.Decode(bytes, position, block.bytes, block.zeroed,
                                             table_.StoredRecordCount() + 1, blobs.get());
        // As above: a record of no bytes ends reading.
        if (!complete || position == start) {
            table_.DiscardRecordBlock(block.bytes);
            break;
        }
        table_.AppendStoredRecord(block.bytes, std::move(blobs));
        wholeEnd = position;
        if (table_.StoredRecordCount() == 1)
            ReserveForRecordsLike(position - start, bytes.size() - position);
    }
    return wholeEnd;
}

bool TdxMemDataStreamReader::ReadHeader(StreamSource& source) {
    return ReadStreamHeader(source, version_);
}

bool TdxMemDataStreamReader::ReadFieldDefinitions(StreamSource& source) {
    int32_t count = 0;
    if (!source.ReadValue(count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        TdxStreamFieldDef def;
        if (!ReadStreamFieldDef(source, def)) return false;
        // A name the table lacks still gets a reader, only unbound, because its values stand in
        // the records and must be passed over.
        TField* field = table_.FindField(def.name);
        const int code = def.code;
        switch (ReaderKindOf(def.type)) {
            case TdxReaderKind::Blob:
                readers_.push_back(MakeReader<TdxBlobFieldReader>(def.name, code, def.size, field));
                break;
            case TdxReaderKind::String:
                // Versions 1.85 and 1.9 take the flagged layout and 1.91 the one sized in
                // characters; an unversioned stream, with 0, takes the oldest.
                if (version_ < 1.85) {
                    readers_.push_back(
                        MakeReader<TdxStringFieldReader>(def.name, code, def.size, field));
                } else if (version_ < 1.905) {
                    readers_.push_back(
                        MakeReader<TdxStringFieldReaderVer190>(def.name, code, def.size, field));
                } else {
                    readers_.push_back(
                        MakeReader<TdxStringFieldReaderVer191>(def.name, code, def.size, field));
                }
                break;
            case TdxReaderKind::Fixed:
                readers_.push_back(
                    MakeReader<TdxOrdinalFieldReader>(def.name, code, def.size, field));
                break;
        }
    }
    return !readers_.empty() && !source.PastEnd();
}

void TdxMemDataStreamReader::CollectDataFields() {
    dataFields_.clear();
    for (int i = 0; i < table_.FieldCount(); ++i) {
        TField& field = table_.Field(i);
        if (!field.Calculated() && !field.Lookup()) dataFields_.push_back(&field);
    }
    // The first reader of each table field, found once for all: a search per field would take
    // the square of the field count.
    std::unordered_map<const TField*, const TdxFieldReader*> readerOf;
    // Two stream fields of one name share a table field. try_emplace leaves the first in place, so
    // the second is read but not stored.
    for (const auto& reader : readers_) {
        if (reader->Field() != nullptr) readerOf.try_emplace(reader->Field(), reader.get());
    }
    const auto readerFor = [&](const TField& field) -> const TdxFieldReader* {
        const auto found = readerOf.find(&field);
        return found == readerOf.end() ? nullptr : found->second;
    };
    storedTargets_.clear();
    // The targets point at the items themselves, so the table's field list must not change until
    // the last record is appended. Calculated and lookup fields get no reader even if the stream
    // names them.
    for (const TdxMemField& item : table_.MemFields()) {
        const bool dataField = !item.field->Calculated() && !item.field->Lookup();
        storedTargets_.push_back({&item, dataField ? readerFor(*item.field) : nullptr});
    }
    blobTargets_.clear();
    for (TField* field : dataFields_) {
        if (field->IsBlob()) blobTargets_.push_back({field->Offset(), readerFor(*field)});
    }
}

void TdxMemDataStreamReader::AppendLoadedRecord() {
    // Every byte of the block is written once: a value and zeros after it, or a null flag and
    // zeros.
    uint8_t* record = table_.NewRecordBlock().bytes;
    for (const StoredTarget& target : storedTargets_) {
        const TdxMemField& item = *target.memField;
        uint8_t* value = item.Value(record);
        const auto width = static_cast<size_t>(item.valueWidth);
        // The record id is numbered here, from 1 in an empty table, and a stream value for it is
        // ignored. The width must be at least 4 bytes.
        if (item.isRecId && &item == table_.MemFields().RecId()) {
            const int32_t number = table_.StoredRecordCount() + 1;
            record[item.flagOffset] = 1;
            std::memcpy(value, &number, sizeof number);
            std::memset(value + sizeof number, 0, width - sizeof number);
            continue;
        }
        if (target.reader == nullptr || target.reader->HasValue() != 1) {
            record[item.flagOffset] = 0;
            std::memset(value, 0, width);
            continue;
        }
        // Relies on the cap set in Initialize: a reader that kept more than width bytes would
        // write past the value and make the fill length wrap round.
        const std::span<const uint8_t> bytes = target.reader->ValueBytes();
        if (!bytes.empty()) std::memcpy(value, bytes.data(), bytes.size());
        std::memset(value + bytes.size(), 0, width - bytes.size());
        // A text as long as the whole value still ends in a zero character: cut to the field's
        // size.
        if (const int charSize = item.CharacterSize(); charSize > 0 && bytes.size() == width) {
            // In a value of 11 one-byte characters a text of 11 loses its last; a shorter one has
            // its zero from the fill above.
            std::memset(value + width - static_cast<size_t>(charSize), 0,
                        static_cast<size_t>(charSize));
        }
        record[item.flagOffset] = 1;
    }
    std::unique_ptr<TBlobValues> blobs;
    if (table_.HasBlobFields()) {
        blobs = std::make_unique<TBlobValues>(static_cast<size_t>(table_.BlobFieldCount()));
        for (const BlobTarget& target : blobTargets_) {
            if (target.reader != nullptr)
                (*blobs)[static_cast<size_t>(target.blobNumber)] = target.reader->BlobValue();
        }
    }
    table_.AppendStoredRecord(record, std::move(blobs));
}

}  // namespace kord
