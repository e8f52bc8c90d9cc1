/*
 * Writes a table as CSV: a line of field names, then one line for each record. DumpTableAsCsv
 * moves the table's cursor through the records, CsvValueText turns a field into UTF-8 text or
 * reports that it has no value, and CsvQuote adds quotes where they are needed. A missing value
 * becomes an empty field and an empty text a pair of quotes, so the two stay distinct in the
 * output.
 */
#include "tools/kord-dump/csv_dump.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/bcd.h"
#include "platform/core/code_page.h"
#include "platform/core/date_time.h"
#include "platform/core/number_text.h"
#include "platform/core/unaligned.h"

namespace kord {
namespace {

template <typename T>
T Load(const std::vector<uint8_t>& data) {
    // The buffer is plain bytes, so the value is read without relying on its alignment. T has to
    // match the type the field stores.
    return LoadUnaligned<T>(data.data());
}

std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text = "0x";
    // The bytes are taken as unsigned so that both halves index the digits from 0 to 15; a
    // negative char would give a negative index.
    for (unsigned char b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

std::string TimeStampText(double msecs) {
    // Written as a negation so that NaN, for which both comparisons are false, leaves here too.
    // The bounds also keep the day number within int64_t.
    if (!(msecs > -1e18 && msecs < 1e18)) return ShortestDoubleText(msecs);
    // Rounding down keeps the time of day from going negative before day 0: with 86400000
    // milliseconds a day, -1 becomes day -1 and time 86399999.
    const auto days = static_cast<int64_t>(std::floor(msecs / kMSecsPerDay));
    const auto time = static_cast<int32_t>(msecs - static_cast<double>(days) * kMSecsPerDay);
    return FormatIsoDate(days) + ' ' + FormatIsoTime(time);
}

std::string SqlTimeStampText(const TSQLTimeStamp& stamp) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02u:%02u:%02u.%03u", stamp.Year, stamp.Month,
                  stamp.Day, stamp.Hour, stamp.Minute, stamp.Second, stamp.Fractions);
    return text;
}

}  // namespace

std::optional<std::string> CsvValueText(const TField& field) {
    if (field.IsBlob()) {
        const std::string bytes = static_cast<const TBlobField&>(field).AsBytes();
        // A blob without bytes is reported as having no value, so an empty blob and a missing one
        // look the same in the output.
        if (bytes.empty()) return std::nullopt;
        return Hex(bytes);
    }
    // At least one byte is allocated, so GetData gets a usable pointer even for a field of size 0.
    std::vector<uint8_t> data(static_cast<size_t>(std::max(field.DataSize(), 1)), 0);
    if (!field.GetData(data.data())) return std::nullopt;
    using T = TFieldType;
    switch (field.DataType()) {
        case T::ftString:
        case T::ftGuid:
            return AnsiToUtf8(reinterpret_cast<const char*>(data.data()));
        case T::ftWideString:
            // The buffer serves only for the test for a value here; the text itself comes from the
            // field.
            return WideToUtf8(field.Value().AsWideString());
        case T::ftSmallint:
            return std::to_string(Load<int16_t>(data));
        case T::ftWord:
            return std::to_string(Load<uint16_t>(data));
        case T::ftInteger:
        case T::ftAutoInc:
            return std::to_string(Load<int32_t>(data));
        case T::ftLargeint:
            return std::to_string(Load<int64_t>(data));
        case T::ftBoolean:
            // The value is stored in 16 bits, and anything but 0 counts as true.
            return Load<uint16_t>(data) != 0 ? "true" : "false";
        case T::ftFloat:
        case T::ftCurrency:
            return ShortestDoubleText(Load<double>(data));
        case T::ftBCD:
        case T::ftFMTBcd:
            return BcdToString(Load<TBcd>(data));
        case T::ftDate:
            return FormatIsoDate(Load<int32_t>(data));
        case T::ftTime:
            return FormatIsoTime(Load<int32_t>(data));
        case T::ftDateTime:
            return TimeStampText(Load<double>(data));
        case T::ftTimeStamp:
            return SqlTimeStampText(Load<TSQLTimeStamp>(data));
        default:
            return field.AsString();
    }
}

std::string CsvQuote(const std::string& text) {
    // Empty text is quoted on purpose, as a bare empty field stands for a missing value. Otherwise
    // only a comma, a quote or a line break calls for quotes, and quotes inside are doubled: a"b
    // becomes "a""b".
    if (!text.empty() && text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void DumpTableAsCsv(TdxCustomMemData& table, std::ostream& out) {
    for (int i = 0; i < table.FieldCount(); ++i) {
        out << (i > 0 ? "," : "") << CsvQuote(AnsiToUtf8(table.Field(i).FieldName()));
    }
    out << "\r\n";
    table.DisableControls();
    // Starts from the first record wherever the cursor stood, and leaves it at the end of the
    // table.
    for (table.First(); !table.Eof(); table.Next()) {
        for (int i = 0; i < table.FieldCount(); ++i) {
            const std::optional<std::string> text = CsvValueText(table.Field(i));
            // The missing value bypasses CsvQuote, which would turn it into a pair of quotes.
            out << (i > 0 ? "," : "") << (text ? CsvQuote(*text) : std::string());
        }
        out << "\r\n";
    }
    table.EnableControls();
}

}  // namespace kord
