/*
 * Builds each table in memory as a byte stream. The builders share one order of calls: header,
 * field definitions, then the values row by row. WriteValue is given no field name, so the values
 * must come in exactly the order of the definitions. Names pass through AnsiText, while codes are
 * written as they are.
 */
#include "toolkit/tables/table_streams.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "memtable/table_stream_writer.h"
#include "platform/core/code_page.h"
#include "platform/core/value_types.h"

namespace kord::tables {
namespace {

using enum TFieldType;

constexpr int kCodeSize = 10;

// The stored text of a UTF-8 text: Windows-1251, which every name of the data can be written in.
Variant AnsiText(const std::string& utf8) {
    bool lossless = true;
    std::string ansi = Utf8ToAnsi(utf8, kSystemAnsiCodePage, &lossless);
    // Utf8ToAnsi reports a lossy conversion only through the flag. Throwing here abandons the
    // whole stream instead of storing an altered name.
    if (!lossless)
        throw std::invalid_argument("Текст не записується в кодовій сторінці 1251: " + utf8);
    return Variant(std::move(ansi));
}

}  // namespace

std::vector<uint8_t> TerritoryStream(const TerritoryTable& territories) {
    // Rows hold pointers, so sorting moves no text. The strings belong to the territory table and
    // to the two locals below, and must stay unchanged until the rows are written.
    struct Row {
        const std::string* code;
        const char* parent;  // none for the country
        const std::string* name;
    };
    // Row points at std::string objects, so the country's constants need named copies that live as
    // long as the rows.
    const std::string countryCode = kCountryCode;
    const std::string countryName = kCountryName;
    std::vector<Row> rows = {{&countryCode, nullptr, &countryName}};
    for (const Region& region : territories.regions)
        rows.push_back({&region.code, kCountryCode, &region.name});
    for (const District& district : territories.districts) {
        const Region& region = territories.regions[static_cast<size_t>(district.region)];
        rows.push_back({&district.code, region.code.c_str(), &district.name});
    }
    // The tree shows the rows in code order, each region followed by its districts.
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return *a.code < *b.code; });

    TMemoryStream stream;
    TdxMemDataStreamWriter writer(stream);
    writer.WriteHeader();
    writer.WriteFieldDefinitions({{"ID", ftString, kCodeSize},
                                  {"ParentID", ftString, kCodeSize},
                                  {"TerName", ftString, kTerritoryNameSize}});
    for (const Row& row : rows) {
        writer.WriteValue(Variant(*row.code));
        // Only the country has no parent, and its ParentID is written as Null rather than as an
        // empty text.
        writer.WriteValue(row.parent ? Variant(row.parent) : Variant::Null());
        writer.WriteValue(AnsiText(*row.name));
    }
    return stream.TakeBytes();
}

std::span<const SchoolType> SchoolTypes() {
    // Static storage keeps the returned span valid after the call. The ids are spelled out because
    // they do not follow from the position: 13 is followed by 15.
    static constexpr SchoolType kTypes[] = {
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
    return kTypes;
}

std::vector<uint8_t> SchoolTypeStream() {
    TMemoryStream stream;
    TdxMemDataStreamWriter writer(stream);
    writer.WriteHeader();
    writer.WriteFieldDefinitions({{"TypeID", ftInteger, 4}, {"TypeName", ftString, 70}});
    for (const auto& [id, name] : SchoolTypes()) {
        writer.WriteValue(Variant(int32_t{id}));
        writer.WriteValue(AnsiText(name));
    }
    return stream.TakeBytes();
}

std::vector<uint8_t> ResultStream(const std::vector<ResultRow>& rows,
                                  const TerritoryTable& territories, int nameSize) {
    std::vector<TdxStreamFieldDef> defs = {
        {"ID", ftString, kCodeSize},
        {"ParentID", ftString, kCodeSize},
        {"SCName", ftString, nameSize},
        {"ScTypeID", ftInteger, 4},
    };
    // The columns count from 1 and the shares from 0, so shares[0] goes into C1Per and shares[9]
    // into C10Per. The loop over row.shares below relies on these ten standing together, between
    // ScTypeID and C.
    for (int band = 1; band <= 10; ++band)
        defs.push_back({"C" + std::to_string(band) + "Per", ftBCD, 34});
    defs.push_back({"C", ftInteger, 4});

    TMemoryStream stream;
    TdxMemDataStreamWriter writer(stream);
    writer.WriteHeader();
    writer.WriteFieldDefinitions(defs);
    for (const ResultRow& row : rows) {
        // row.district must index the same territory table that is passed in here. Rows of one
        // district share its code as their ID, so ID alone does not identify a row.
        const District& district = territories.districts[static_cast<size_t>(row.district)];
        writer.WriteValue(Variant(district.code));
        writer.WriteValue(Variant(territories.regions[static_cast<size_t>(district.region)].code));
        writer.WriteValue(AnsiText(row.name));
        writer.WriteValue(Variant(int32_t{row.type}));
        // Shares already have the scale of a currency, four decimals, so the integer is wrapped
        // without conversion: 104727 stands for 10.4727.
        for (int64_t share : row.shares) writer.WriteValue(Variant(Currency{share}));
        writer.WriteValue(Variant(int32_t{row.candidates}));
    }
    return stream.TakeBytes();
}

}  // namespace kord::tables
