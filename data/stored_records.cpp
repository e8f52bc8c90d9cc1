/*
 * Reads typed values straight from a memory table's record blocks by stored record number. Field
 * turns a name into a descriptor, and each reader checks that the descriptor's width suits its
 * type, then that the record has a value, before touching the bytes. A failed check yields an
 * empty text or 0. TStoredResults looks its descriptors up once at construction and passes them on
 * for every row.
 */
#include "data/stored_records.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/bcd.h"
#include "platform/core/exceptions.h"

namespace kord {

const TdxMemField* TStoredRecords::Field(std::string_view name) const {
    const TField* field = table_.FindField(name);
    if (field == nullptr || field->FieldKind() != TFieldKind::fkData) return nullptr;
    return table_.MemFields().Find(*field);
}

std::string_view TStoredRecords::Text(int record, const TdxMemField* field) const {
    if (field == nullptr || field->CharacterSize() != 1) return {};
    const uint8_t* block = table_.StoredRecord(record);
    if (!field->HasValue(block)) return {};
    const char* text = reinterpret_cast<const char*>(field->Value(block));
    // The field's width bounds the search for the terminator, so a text that fills its field needs
    // none.
    return {text, strnlen(text, static_cast<size_t>(field->valueWidth))};
}

int32_t TStoredRecords::Integer(int record, const TdxMemField* field) const {
    if (field == nullptr || field->valueWidth != sizeof(int32_t)) return 0;
    const uint8_t* block = table_.StoredRecord(record);
    if (!field->HasValue(block)) return 0;
    int32_t value = 0;
    // Copied out, since a value in a block need not be aligned for an int32_t.
    std::memcpy(&value, field->Value(block), sizeof value);
    return value;
}

int64_t TStoredRecords::Decimal(int record, const TdxMemField* field) const {
    if (field == nullptr || field->valueWidth != static_cast<int32_t>(sizeof(TBcd))) return 0;
    const uint8_t* block = table_.StoredRecord(record);
    if (!field->HasValue(block)) return 0;
    TBcd bcd;
    std::memcpy(&bcd, field->Value(block), sizeof bcd);
    try {
        return BcdToCurrency(bcd).scaled;
    } catch (const Exception&) {
        return 0;
    }
}

TStoredResults::TStoredResults(const TdxCustomMemData& table)
    : records_(table),
      id_(records_.Field("ID")),
      parentId_(records_.Field("ParentID")),
      name_(records_.Field("SCName")),
      type_(records_.Field("ScTypeID")),
      candidates_(records_.Field("C")) {
    // Band 0 reads C1Per and band 9 reads C10Per.
    for (int band = 0; band < kBandCount; ++band)
        shares_[static_cast<size_t>(band)] = records_.Field("C" + std::to_string(band + 1) + "Per");
}

int32_t TStoredResults::Candidates(int row) const {
    return std::clamp(records_.Integer(row, candidates_), 0, 10'000'000);
}

TBandShares TStoredResults::Shares(int row) const {
    TBandShares shares{};
    for (size_t band = 0; band < shares.size(); ++band)
        shares[band] = std::clamp<int64_t>(records_.Decimal(row, shares_[band]), 0, 1'000'000);
    // 100 % is 1'000'000 here, so a stored 100.5 % (1'005'000) comes back as 1'000'000 and a
    // negative share as 0.
    return shares;
}

}  // namespace kord
