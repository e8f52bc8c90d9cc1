/*
 * Serialises the generator's tables into byte vectors in the TdxMemData stream format. Each of the
 * three builders opens a writer over a memory stream, writes the header, then the field
 * definitions, then every row's values one after another. No call marks where a row ends, so the
 * values written per row must match the definitions in number and order. Names pass through
 * AnsiText on the way; codes are written as they stand.
 */
#include "tools/kord-gen/table_streams.h"

#include <stdexcept>
#include <string>

#include "memtable/stream_writer.h"
#include "platform/core/code_page.h"
#include "platform/core/value_types.h"

namespace kord::gen {
namespace {

using enum TFieldType;

// Width of the ID and ParentID columns; the import settings accept region and district codes of
// exactly this many digits.
constexpr int kCodeSize = 10;

// The stored text of a UTF-8 text: Windows-1251, which every name of the data can be written in.
Variant AnsiText(const std::string& utf8) {
    bool lossless = true;
    std::string ansi = Utf8ToAnsi(utf8, kSystemAnsiCodePage, &lossless);
    // Refused rather than stored with substituted characters; the message quotes the UTF-8 text,
    // which can still be shown whole.
    if (!lossless)
        throw std::invalid_argument("Текст не записується в кодовій сторінці 1251: " + utf8);
    return Variant(std::move(ansi));
}

std::vector<uint8_t> Finished(TMemoryStream& stream) {
    return stream.TakeBytes();
}

}  // namespace

// Parents come before their children: the country, then the regions under it, then the districts
// under their regions.
std::vector<uint8_t> TerritoryStream(const TerritoryTable& territories) {
    TMemoryStream stream;
    TdxMemDataStreamWriter writer(stream);
    writer.WriteHeader();
    writer.WriteFieldDefinitions({{"ID", ftString, kCodeSize},
                                  {"ParentID", ftString, kCodeSize},
                                  {"TerName", ftString, 150}});
    writer.WriteValue(Variant(kCountryCode));
    // The country is the root of the tree, so its ParentID is null rather than an empty code.
    writer.WriteValue(Variant::Null());
    writer.WriteValue(AnsiText(kCountryName));
    for (const Region& region : territories.regions) {
        writer.WriteValue(Variant(region.code));
        writer.WriteValue(Variant(kCountryCode));
        writer.WriteValue(AnsiText(region.name));
    }
    for (const District& district : territories.districts) {
        writer.WriteValue(Variant(district.code));
        // A district holds its region as an index into the regions vector, not as a code. The
        // lookup is unchecked, so the index must belong to this same table.
        writer.WriteValue(Variant(territories.regions[static_cast<size_t>(district.region)].code));
        writer.WriteValue(AnsiText(district.name));
    }
    return Finished(stream);
}

std::vector<uint8_t> SchoolTypeStream() {
    static const std::pair<int, const char*> kTypes[] = {
        {1, "середня загальноосвітня школа"},
        {2, "середня загальноосвітня школа-інтернат"},
        {3, "спеціалізована школа"},
        {4, "спеціалізована школа-інтернат"},
        {5, "спеціальна загальноосвітня школа"},
        {6, "спеціальна загальноосвітня школа-інтернат"},
        {7, "загальноосвітня санаторна школа"},
        {8, "гімназія"},
        {9, "ліцей"},
        {10, "колегіум"},
        {11, "навчально-виховний комплекс"},
        {12, "школа соціальної реабілітації"},
        {13, "вечірня (змінна) школа"},
        {15, "колеж"},
    };
    TMemoryStream stream;
    TdxMemDataStreamWriter writer(stream);
    writer.WriteHeader();
    // Sizes of text fields apply to the Windows-1251 form, where a letter takes one byte.
    writer.WriteFieldDefinitions({{"TypeID", ftInteger, 4}, {"TypeName", ftString, 70}});
    for (const auto& [id, name] : kTypes) {
        writer.WriteValue(Variant(int32_t{id}));
        writer.WriteValue(AnsiText(name));
    }
    return Finished(stream);
}

// Writes school rows or district rows alike; the caller picks the width of the name column to suit
// the names in the rows.
std::vector<uint8_t> ResultStream(const std::vector<ResultRow>& rows,
                                  const TerritoryTable& territories, int nameSize) {
    std::vector<TdxStreamFieldDef> defs = {
        {"ID", ftString, kCodeSize},
        {"ParentID", ftString, kCodeSize},
        {"SCName", ftString, nameSize},
        {"ScTypeID", ftInteger, 4},
    };
    // Defines C1Per to C10Per, so each row must bring exactly ten shares; one more or fewer would
    // shift every value after it into the wrong column.
    for (int band = 1; band <= 10; ++band)
        defs.push_back({"C" + std::to_string(band) + "Per", ftBCD, 34});
    defs.push_back({"C", ftInteger, 4});

    TMemoryStream stream;
    TdxMemDataStreamWriter writer(stream);
    writer.WriteHeader();
    writer.WriteFieldDefinitions(defs);
    for (const ResultRow& row : rows) {
        const District& district = territories.districts[static_cast<size_t>(row.district)];
        // The ID is the code of the row's district, also for a school, so rows of the same
        // district repeat it.
        writer.WriteValue(Variant(district.code));
        writer.WriteValue(Variant(territories.regions[static_cast<size_t>(district.region)].code));
        writer.WriteValue(AnsiText(row.name));
        writer.WriteValue(Variant(int32_t{row.type}));
        for (int64_t share : row.shares)
            writer.WriteValue(Variant(Currency{share}));
        writer.WriteValue(Variant(int32_t{row.candidates}));
    }
    return Finished(stream);
}

}  // namespace kord::gen
