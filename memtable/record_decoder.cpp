#include "memtable/record_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include <unordered_set>

#include "memtable/mem_data.h"

namespace kord {
namespace {

// Bytes left from `position` on.
int64_t Left(std::span<const uint8_t> bytes, int64_t position) {
    return static_cast<int64_t>(bytes.size()) - position;
}

// A read or skip past the end consumes what is left, as a stream's reads do.
bool CutShort(std::span<const uint8_t> bytes, int64_t& position) {
    position = static_cast<int64_t>(bytes.size());
    return false;
}

template <typename T>
bool Take(std::span<const uint8_t> bytes, int64_t& position, T& value) {
    if (Left(bytes, position) < static_cast<int64_t>(sizeof value))
        return CutShort(bytes, position);
    std::memcpy(&value, bytes.data() + position, sizeof value);
    position += static_cast<int64_t>(sizeof value);
    return true;
}

bool Skip(std::span<const uint8_t> bytes, int64_t& position, int64_t count) {
    if (count < 0) return false;
    if (count > Left(bytes, position)) return CutShort(bytes, position);
    position += count;
    return true;
}

// A count of characters or bytes; counts beyond the stream count as the stream's size.
bool TakeLength(std::span<const uint8_t> bytes, int64_t& position, int64_t& length) {
    int32_t stored = 0;
    if (!Take(bytes, position, stored)) return false;
    length = std::min<int64_t>(stored, static_cast<int64_t>(bytes.size()));
    return true;
}

// Copies `count` bytes between places that do not overlap; the short values of fixed fields (4 to
// 34 bytes) as two overlapping moves of constant size, which the compiler inlines, instead of a
// library call each.
void CopyValue(uint8_t* to, const uint8_t* from, size_t count) {
    const auto copyAsTwo = [&](auto width) {
        constexpr size_t kWidth = decltype(width)::value;
        std::memcpy(to, from, kWidth);
        std::memcpy(to + count - kWidth, from + count - kWidth, kWidth);
    };
    if (count >= 8 && count <= 16) {
        copyAsTwo(std::integral_constant<size_t, 8>{});
    } else if (count > 16 && count <= 32) {
        copyAsTwo(std::integral_constant<size_t, 16>{});
    } else if (count > 32 && count <= 64) {
        copyAsTwo(std::integral_constant<size_t, 32>{});
    } else {
        std::memcpy(to, from, count);
    }
}

// Copies 8-bit characters up to the first zero byte, at most `count`, eight at a time; returns how
// many were copied. The bytes after them are left as they are.
size_t CopyUpToZero(uint8_t* to, const uint8_t* from, size_t count) {
    static_assert(std::endian::native == std::endian::little);
    constexpr uint64_t kOnes = 0x0101010101010101;
    constexpr uint64_t kHighBits = 0x8080808080808080;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, from + i, 8);
        // The lowest flagged byte is the first zero byte; bytes above it may be flagged wrongly.
        if (const uint64_t zeros = (word - kOnes) & ~word & kHighBits; zeros != 0) {
            const size_t length = static_cast<size_t>(std::countr_zero(zeros)) / 8;
            std::memcpy(to + i, from + i, length);
            return i + length;
        }
        std::memcpy(to + i, &word, 8);
    }
    for (; i < count && from[i] != 0; ++i) to[i] = from[i];
    return i;
}

// The same for UTF-16 characters: up to the first zero character, at most `count` bytes.
size_t CopyWideUpToZero(uint8_t* to, const uint8_t* from, size_t count) {
    const size_t length = TextBytesUpToZero(from, count, 2);
    std::memcpy(to, from, length);
    return length;
}

}  // namespace

TdxRecordDecoder::TdxRecordDecoder(const TdxCustomMemData& table,
                                   std::span<const std::unique_ptr<TdxFieldReader>> readers,
                                   double version)
    : recId_(table.MemFields().RecId()),
      blockSize_(static_cast<size_t>(table.MemFields().RecordBlockSize())) {
    // Table fields already given a stream field, so that finding the first one stays linear in
    // the field count.
    std::unordered_set<const TField*> taken;
    for (size_t i = 0; i < readers.size(); ++i) {
        const TdxFieldReader& reader = *readers[i];
        Step step{};
        step.layout = reader.ValueLayout();
        step.fixedFlag = version > 0;
        step.streamCharSize = static_cast<uint8_t>(reader.CharacterSize());
        step.wideCountedText = reader.FieldType() == TFieldType::ftWideString;
        step.declaredSize = reader.DeclaredSize();
        step.charLimit = reader.CharLimit();
        step.keep = reader.KeptBytes();
        step.flagOffset = -1;
        step.blobNumber = -1;
        // A table field takes the values of the first stream field of its name only; calculated
        // and lookup fields take none.
        const TField* field = reader.Field();
        const bool first = field != nullptr && taken.insert(field).second;
        if (field != nullptr && first && !field->Calculated() && !field->Lookup()) {
            if (field->IsBlob()) {
                if (step.layout == TdxValueLayout::Blob) step.blobNumber = field->Offset();
            } else if (const TdxMemField* item = table.MemFields().Find(*field)) {
                step.flagOffset = item->flagOffset;
                step.valueOffset = item->valueOffset;
                step.valueWidth = item->valueWidth;
                step.cutCharSize = static_cast<uint8_t>(item->CharacterSize());
            }
        }
        steps_.push_back(step);
    }
}

bool TdxRecordDecoder::DecodeCharacters(const Step& step, std::span<const uint8_t> bytes,
                                        int64_t& position, int64_t storedLength, uint8_t* value) {
    const int64_t taken = std::min(storedLength, step.charLimit);
    const int64_t takenBytes = taken * step.streamCharSize;
    const int64_t keep = std::min(takenBytes, step.keep);
    if (keep > Left(bytes, position)) return CutShort(bytes, position);
    if (value != nullptr) {
        const uint8_t* from = bytes.data() + position;
        const auto count = static_cast<size_t>(keep);
        const size_t length = step.streamCharSize == 1 ? CopyUpToZero(value, from, count)
                                                       : CopyWideUpToZero(value, from, count);
        // A text as long as the whole value still ends in a zero character: cut to the field's
        // size.
        if (step.cutCharSize > 0 && length == static_cast<size_t>(step.valueWidth))
            std::memset(value + length - step.cutCharSize, 0, step.cutCharSize);
    }
    position += keep;
    return Skip(bytes, position, takenBytes - keep) &&
           Skip(bytes, position, (storedLength - taken) * step.streamCharSize);
}

bool TdxRecordDecoder::Decode(std::span<const uint8_t> bytes, int64_t& position, uint8_t* block,
                              bool zeroed, int32_t number, std::vector<std::string>* blobs) const {
    // Values are written over zeros: a null value or a field the stream lacks is all zeros.
    if (!zeroed) std::memset(block, 0, blockSize_);
    if (recId_ != nullptr) {
        block[recId_->flagOffset] = 1;
        std::memcpy(recId_->Value(block), &number, sizeof number);
    }
    for (const Step& step : steps_) {
        const bool stored = step.flagOffset >= 0;
        uint8_t* value = stored ? block + step.valueOffset : nullptr;
        uint8_t flag = 1;
        switch (step.layout) {
            case TdxValueLayout::Fixed: {
                if (step.fixedFlag && !Take(bytes, position, flag)) return false;
                const int64_t keep = std::min(step.declaredSize, step.keep);
                if (keep > Left(bytes, position)) return CutShort(bytes, position);
                if (stored && flag == 1) {
                    CopyValue(value, bytes.data() + position, static_cast<size_t>(keep));
                    if (step.cutCharSize > 0 && keep == step.valueWidth)
                        std::memset(value + keep - step.cutCharSize, 0, step.cutCharSize);
                }
                position += keep;
                if (!Skip(bytes, position, step.declaredSize - keep)) return false;
                break;
            }
            case TdxValueLayout::CountedText: {
                int64_t length = 0;
                if (!TakeLength(bytes, position, length)) return false;
                // A count of 1 or less is no value; below zero there are no characters either.
                length = std::max<int64_t>(length, 0);
                flag = length > 1 ? 1 : 0;
                if (step.wideCountedText) {
                    if (flag != 1) break;
                    if (!Skip(bytes, position, 1)) return false;
                }
                if (!DecodeCharacters(step, bytes, position, length, flag == 1 ? value : nullptr))
                    return false;
                break;
            }
            case TdxValueLayout::FlaggedText: {
                if (!Take(bytes, position, flag)) return false;
                if (flag != 1) break;
                int64_t length = 0;
                // A negative character count is outside the format: the record is damaged.
                if (!TakeLength(bytes, position, length) || length < 0) return false;
                if (!DecodeCharacters(step, bytes, position, length, value)) return false;
                break;
            }
            case TdxValueLayout::Blob: {
                int64_t length = 0;
                if (!TakeLength(bytes, position, length)) return false;
                length = std::max<int64_t>(length, 0);
                flag = length > 0 ? 1 : 0;
                if (length > Left(bytes, position)) return CutShort(bytes, position);
                if (step.blobNumber >= 0 && blobs != nullptr) {
                    (*blobs)[static_cast<size_t>(step.blobNumber)].assign(
                        reinterpret_cast<const char*>(bytes.data() + position),
                        static_cast<size_t>(length));
                }
                position += length;
                break;
            }
        }
        if (stored) block[step.flagOffset] = flag == 1 ? 1 : 0;
    }
    return true;
}

}  // namespace kord
