/*
 * Turns typed values into the body bytes of cell records and later copies the matrix out in one
 * pass. Each Put method sets kind and length through SetKind, then fills the cell's eight value
 * bytes; a label puts its text into the labels_ buffer and keeps only the offset. TotalSize and
 * WriteAll both rely on bodyLength, so a new kind of value has to set it to exactly what is
 * written. Allocate comes first, because its row count drives the indexing as well as the row and
 * column numbers written.
 */
#include "export/xls/sheet_cells.h"

#include <cstring>

#include "export/xls/byte_buffer.h"

namespace kord {
// An id from kDateTimeCell upward counts as internal and is written as a plain number record, so
// internal kinds must stay numbered at or above it and real record ids below it.
uint16_t SheetCell::RecordId() const {
    const uint16_t id = kind & static_cast<uint16_t>(~biff::kMergedMark);
    return id >= biff::kDateTimeCell ? biff::kNumber : id;
}

namespace {

// The internal kinds of number cells and the built-in number formats they are written with.
struct NumberCellKind {
    uint16_t kind;
    NumberFormat format;
};
// Searched in both directions, so neither a kind nor a format may occur twice. General has no row:
// Format answers it for an unlisted kind, and NumberCellKindOf turns it into kNumber.
constexpr NumberCellKind kNumberCellKinds[] = {
    {biff::kDateTimeCell, NumberFormat::DateTime},
    {biff::kDateCell, NumberFormat::Date},
    {biff::kTimeCell, NumberFormat::Time},
    {biff::kCurrencyCell, NumberFormat::Currency},
};

}  // namespace

NumberFormat SheetCell::Format() const {
    const uint16_t id = kind & static_cast<uint16_t>(~biff::kMergedMark);
    for (const NumberCellKind& entry : kNumberCellKinds)
        if (entry.kind == id) return entry.format;
    return NumberFormat::General;
}

uint16_t NumberCellKindOf(NumberFormat format) {
    for (const NumberCellKind& entry : kNumberCellKinds)
        if (entry.format == format) return entry.kind;
    return biff::kNumber;
}

void TcxXLSCellsData::Allocate(int columnCount, int rowCount) {
    rowCount_ = rowCount;
    cells_.assign(static_cast<size_t>(columnCount) * static_cast<size_t>(rowCount), SheetCell{});
    labels_.clear();
}

void TcxXLSCellsData::SetKind(SheetCell& cell, uint16_t kind, uint16_t bodyLength) {
    cell.kind = static_cast<uint16_t>(kind | (cell.kind & biff::kMergedMark));
    cell.bodyLength = bodyLength;
}

void TcxXLSCellsData::PutNumber(SheetCell& cell, uint16_t kind, double value) {
    SetKind(cell, kind, biff::kCellHeaderSize + 8);
    StoreUnaligned(cell.value, value);
}

void TcxXLSCellsData::PutBoolean(SheetCell& cell, bool value) {
    SetKind(cell, biff::kBoolErr, biff::kCellHeaderSize + 2);
    StoreUnaligned<uint64_t>(cell.value, value ? 1 : 0);  // the value byte, then the error flag 0
}

void TcxXLSCellsData::PutSharedString(SheetCell& cell, uint32_t stringIndex) {
    SetKind(cell, biff::kLabelSst, biff::kCellHeaderSize + 4);
    // The 64-bit store overwrites all eight bytes, so nothing of an earlier number stays behind;
    // only four of them are written out.
    StoreUnaligned<uint64_t>(cell.value, stringIndex);
}

uint8_t* TcxXLSCellsData::PutLabel(SheetCell& cell, size_t characterCount, uint8_t flags,
                                   size_t characterBytes) {
    SetKind(cell, biff::kLabel, static_cast<uint16_t>(biff::kCellHeaderSize + 3 + characterBytes));
    // The offset is read before the buffer grows, while its size is still the start of the new
    // body. A wide text of 5 units adds 3 + 10 = 13 bytes. The pointer returned below holds only
    // until labels_ grows again.
    StoreUnaligned<uint64_t>(cell.value, labels_.size());
    labels_.resize(labels_.size() + 3 + characterBytes);
    uint8_t* body = labels_.data() + labels_.size() - 3 - characterBytes;
    StoreUnaligned<uint16_t>(body, static_cast<uint16_t>(characterCount));
    body[2] = flags;
    return body + 3;
}

void TcxXLSCellsData::PutAnsiLabel(SheetCell& cell, std::string_view text) {
    uint8_t* characters = PutLabel(cell, text.size(), 0, text.size());
    std::memcpy(characters, text.data(), text.size());
}

void TcxXLSCellsData::PutWideLabel(SheetCell& cell, std::u16string_view text) {
    uint8_t* characters = PutLabel(cell, text.size(), 1, 2 * text.size());
    for (const char16_t unit : text) {
        StoreUnaligned<uint16_t>(characters, unit);
        characters += 2;
    }
}

std::u16string TcxXLSCellsData::LabelText(const SheetCell& cell) const {
    const uint8_t* body = labels_.data() + LoadUnaligned<uint64_t>(cell.value);
    const uint16_t count = LoadUnaligned<uint16_t>(body);
    std::u16string text(count, u'\0');
    for (size_t i = 0; i < count; ++i)
        text[i] = body[2] != 0 ? LoadUnaligned<uint16_t>(body + 3 + 2 * i) : body[3 + i];
    return text;
}

int64_t TcxXLSCellsData::TotalSize() const {
    int64_t total = 0;
    for (const SheetCell& cell : cells_) total += biff::kRecordHeaderSize + cell.bodyLength;
    return total;
}

void TcxXLSCellsData::WriteAll(BiffStreamWriter& writer) const {
    uint8_t record[biff::kRecordHeaderSize + biff::kCellHeaderSize + 8];
    const size_t rowCount = static_cast<size_t>(rowCount_);
    for (size_t i = 0; i < cells_.size(); ++i) {
        const SheetCell& cell = cells_[i];
        StoreUnaligned<uint16_t>(record, cell.RecordId());
        StoreUnaligned<uint16_t>(record + 2, cell.bodyLength);
        // Undoes Index: with 3 rows, entry 7 is row 7 % 3 = 1 and column 7 / 3 = 2. Without rows
        // there are no entries, so the loop never divides by zero.
        StoreUnaligned<uint16_t>(record + 4, static_cast<uint16_t>(i % rowCount));
        StoreUnaligned<uint16_t>(record + 6, static_cast<uint16_t>(i / rowCount));
        StoreUnaligned<uint16_t>(record + 8, cell.xf);
        // Zero for a blank cell, which then goes out as its ten header bytes alone.
        const size_t valueLength = cell.bodyLength - biff::kCellHeaderSize;
        if (cell.RecordId() == biff::kLabel) {
            writer.Bytes({record, 10});
            writer.Bytes(std::span<const uint8_t>(labels_).subspan(
                LoadUnaligned<uint64_t>(cell.value), valueLength));
        } else {
            std::memcpy(record + 10, cell.value, sizeof cell.value);
            writer.Bytes({record, 10 + valueLength});
        }
    }
}

}  // namespace kord
