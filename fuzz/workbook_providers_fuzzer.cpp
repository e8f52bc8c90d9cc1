// Drives both workbook providers with the same random operations (extents, styles, puts of every
// kind, merges, sizes): each operation must be refused by both or by neither, and each Finish
// must fail in both or succeed in both. While the sheets stay inside the older format's limits,
// their cells are then compared in memory (value, number format, text, style, merged mark) and so
// are their merged ranges. The Excel 97–2003 file is checked too: the compound document announces
// exactly the stream that follows it, the stream is made of whole BIFF records ending with EOF,
// and the file ends on a whole sector. A Finish that reports a stream of another size than it
// predicted is a failure too.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "export/core/export_exceptions.h"
#include "export/xls/xls_export_provider.h"
#include "export/xlsx/xlsx_export_provider.h"
#include "platform/core/code_page.h"
#include "platform/core/exceptions.h"
#include "platform/core/streams.h"

namespace kord {
namespace {

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t U16() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
    uint32_t U32() { return U16() | static_cast<uint32_t>(U16()) << 16; }
    int Small(int limit) { return static_cast<int>(Byte() % limit); }
    // Mostly small numbers, now and then one at or past the sheet's limits, or negative.
    int Position(int usual, int limit) {
        switch (Byte() % 8) {
            case 0:
                return limit - 1 + Small(3);
            case 1:
                return -1 - Small(3);
            default:
                return Small(usual);
        }
    }
    double Number() {
        uint64_t bits = U32() | static_cast<uint64_t>(U32()) << 32;
        if (Byte() % 4 != 0) return static_cast<int32_t>(bits) / 1000.0;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::string Bytes(size_t most) {
        const size_t length = std::min<size_t>(U16() % (most + 1), size_ - std::min(at_, size_));
        std::string text(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return text;
    }
    std::u16string Units(size_t most) {
        std::u16string text(U16() % (most + 1), u'\0');
        for (char16_t& unit : text) unit = static_cast<char16_t>(U16());
        return text;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

CellStyle RandomStyle(Input& in) {
    CellStyle style = DefaultCellStyle();
    static constexpr TColor kColors[] = {0, RGB(255, 255, 255), RGB(160, 160, 160),
                                         RGB(0, 128, 128), RGB(1, 2, 3)};
    const auto color = [&] {
        return in.Byte() % 2 ? kColors[in.Small(5)] : static_cast<TColor>(in.U32() & 0xFFFFFF);
    };
    style.AlignText = static_cast<CellAlign>(in.Small(3));
    style.SetFontName(in.Bytes(70));
    style.FontStyle = TFontStyles::FromBits(in.Byte() & 0x0F);
    style.FontColor = color();
    style.FontSize = in.Small(80);
    style.FontCharset = in.Byte();
    for (CellBorder& side : style.Borders) side = {in.Byte() % 2 == 0, in.Small(5), color()};
    style.BrushStyle = static_cast<CellBrushStyle>(in.Small(2));
    style.BrushBkColor = color();
    return style;
}

Variant RandomVariant(Input& in) {
    switch (in.Small(10)) {
        case 0:
            return Variant();
        case 1:
            return Variant::Null();
        case 2:
            return Variant(in.Byte() % 2 == 0);
        case 3:
            return Variant(static_cast<int32_t>(in.U32()));
        case 4:
            return Variant(in.U32());
        case 5:
            return Variant(in.Number());
        case 6:
            return Variant(Currency{static_cast<int32_t>(in.U32())});
        case 7:
            return Variant(TDateTime{in.Number()});
        case 8:
            return Variant(in.Bytes(300));
        default:
            return Variant(in.Units(300));
    }
}

void Operate(IcxExportProvider& sheet, Input& in, int& styles) {
    const int column = in.Position(24, TcxXLSExportProvider::kMaxColumns);
    const int row = in.Position(130, TcxXLSExportProvider::kMaxRows);
    const int style = in.Small(styles + 2);  // now and then one that is not in the pool
    switch (in.Small(18)) {
        case 0: {
            // Now and then past the sheet's limits; never so many cells that a run takes long.
            const int columns = in.Byte() % 16 == 0 ? 300 : in.Small(21);
            const int rows = in.Byte() % 16 == 0 ? 70000 : in.U16() % 120;
            sheet.SetSheetExtent(columns,
                                 std::min(rows, 40000 / std::max(1, std::min(columns, 256))),
                                 in.Byte() % 2 == 0);
            break;
        }
        case 1: {
            CellStyle added = RandomStyle(in);
            styles = std::max(styles, sheet.AddStyle(added) + 1);
            break;
        }
        case 2:
            sheet.ApplyStyleIndex(column, row, style);
            break;
        case 3:
            sheet.PutFloat(column, row, in.Number());
            break;
        case 4:
            sheet.PutInteger(column, row, static_cast<int32_t>(in.U32()));
            break;
        case 5:
            sheet.PutBoolean(column, row, in.Byte() % 2 == 0);
            break;
        case 6:
            sheet.PutCurrency(column, row,
                              Currency{static_cast<int64_t>(in.U32()) << in.Small(32)});
            break;
        case 7:
            sheet.PutDateTime(column, row, TDateTime{in.Number()});
            break;
        case 8:
            sheet.PutAnsiText(column, row, in.Bytes(400));
            break;
        case 9:
            sheet.PutWideText(column, row, in.Units(in.Byte() % 16 == 0 ? 5000 : 300));
            break;
        case 10:
            sheet.MergeAndStyle(column, row, in.Small(6) - 1, in.Small(6) - 1, style);
            break;
        case 11:
            // Now and then as far as the sheet's limits: the newer format writes a cell for
            // every cell a range covers, so most ranges stay small.
            if (in.Byte() % 16 == 0)
                sheet.AddMergedRange(column, row, in.U16() % 70000, in.U16() % 300);
            else
                sheet.AddMergedRange(column, row, in.Small(8), in.Small(8));
            break;
        case 12:
            sheet.SizeColumn(column, static_cast<int16_t>(in.U16()));
            break;
        case 13:
            sheet.SizeRow(row, static_cast<int16_t>(in.U16()));
            break;
        case 14:
            sheet.CopyCellStyle(column, row, in.Small(40), in.Small(200));
            break;
        case 15: {
            CellStyle applied = RandomStyle(in);
            sheet.ApplyStyle(column, row, applied);
            styles = std::max(styles, sheet.AddStyle(applied) + 1);
            break;
        }
        case 16: {
            SheetPageSetup setup;
            setup.landscape = in.Byte() % 2 == 0;
            setup.fitToPagesWide = in.Small(3);
            setup.titleFirstRow = in.Position(4, TcxXLSExportProvider::kMaxRows);
            setup.titleLastRow = setup.titleFirstRow + in.Small(4) - 1;
            const std::string footer = in.Bytes(300);
            setup.footer = in.Byte() % 2 == 0 ? AnsiToUtf8(footer) : "&L&A&RPage &P of &N";
            sheet.SetPageSetup(setup);
            break;
        }
        default:
            sheet.PutVariant(column, row, RandomVariant(in));
            break;
    }
}

uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) {
    if (at + 4 > bytes.size()) std::abort();
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<uint32_t>(bytes[at + 3]) << 24;
}

void CheckFile(const std::string& path) {
    TMemoryStream file;
    file.LoadFromFile(path);
    const std::vector<uint8_t>& bytes = file.Bytes();
    if (bytes.size() % 512 != 0 || bytes.size() < 2048) std::abort();
    const uint64_t streamSize = U32At(bytes, 512 * 2 + 128 + 120);
    const bool small = U32At(bytes, 60) != 0xFFFFFFFE;
    const uint64_t prefix =
        small ? 2048 : 512 * (uint64_t{U32At(bytes, 44)} + U32At(bytes, 72) + 2);
    const uint64_t padded = prefix + (streamSize + 511) / 512 * 512;
    if (padded != bytes.size()) std::abort();
    uint64_t at = prefix;
    uint16_t last = 0;
    while (at + 4 <= prefix + streamSize) {
        last = static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
        at += 4 + (bytes[at + 2] | bytes[at + 3] << 8);
    }
    if (at != prefix + streamSize || last != 0x000A) std::abort();
}

// A folder of this process for the files every run writes, removed when the process ends.
class OutputFolder {
public:
    OutputFolder() {
        // A memory file system where there is one that this user may write (a bare root may
        // have no /dev/shm, or one that only root writes): every run writes and syncs two files.
        const std::string name = "kord-fuzz-workbooks-" + std::to_string(::getpid());
        std::error_code error;
        folder_ = std::filesystem::path("/dev/shm") / name;
        if (!std::filesystem::create_directories(folder_, error)) {
            folder_ = std::filesystem::temp_directory_path() / name;
            std::filesystem::create_directories(folder_);
        }
    }
    ~OutputFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string PathOf(const char* name) const { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
};

const OutputFolder& Output() {
    static const OutputFolder folder;
    return folder;
}

// What an operation ended in: nothing raised, a cell operation before the extent, or a style
// index outside the pool.
enum class Outcome { Done, NoExtent, NoSuchStyle };

template <typename Operation>
Outcome Run(Operation&& operation) {
    try {
        operation();
    } catch (const EcxExportData&) {
        return Outcome::NoExtent;
    } catch (const EListError&) {
        return Outcome::NoSuchStyle;
    }
    return Outcome::Done;
}

// A text as the newer format keeps it: through UTF-8, where a lone half of a pair becomes U+FFFD.
std::u16string ThroughUtf8(const std::u16string& text) {
    return Utf8ToWide(WideToUtf8(text));
}

bool SameText(const std::u16string& older, const std::u16string& newer) {
    const std::u16string kept = ThroughUtf8(older);
    // The older format keeps 4,096 code units of a long text, the newer 32,767.
    if (older.size() + 1 >= TcxXLSSharedStringTable::kMaxCharacters)
        return ThroughUtf8(newer).starts_with(kept);
    return kept == ThroughUtf8(newer);
}

bool SameCell(const SheetCellFacts& older, const SheetCellFacts& newer) {
    if (older.kind != newer.kind || older.style != newer.style || older.merged != newer.merged)
        return false;
    switch (older.kind) {
        case SheetCellFacts::Kind::Number:
            return std::memcmp(&older.number, &newer.number, sizeof older.number) == 0 &&
                   older.format == newer.format;
        case SheetCellFacts::Kind::Boolean:
            return older.number == newer.number;
        case SheetCellFacts::Kind::Text:
            return SameText(older.text, newer.text);
        case SheetCellFacts::Kind::Blank:
            break;
    }
    return true;
}

bool SameRanges(const std::vector<SheetRange>& older, const std::vector<SheetRange>& newer) {
    return std::equal(older.begin(), older.end(), newer.begin(), newer.end(),
                      [](const SheetRange& a, const SheetRange& b) {
                          return a.firstRow == b.firstRow && a.lastRow == b.lastRow &&
                                 a.firstColumn == b.firstColumn && a.lastColumn == b.lastColumn;
                      });
}

// The sheets of one run, compared while both lie inside the older format's limits short of its
// last column and row, where the formats' own limits make them differ on purpose.
void CompareSheets(const TcxSheetExportProvider& older, const TcxSheetExportProvider& newer) {
    if (older.ColumnCount() != newer.ColumnCount() || older.RowCount() != newer.RowCount()) {
        if (older.ColumnCount() < TcxXLSExportProvider::kMaxColumns &&
            older.RowCount() < TcxXLSExportProvider::kMaxRows)
            std::abort();
        return;
    }
    if (older.ColumnCount() < 0) return;  // neither has an extent
    if (older.ColumnCount() >= TcxXLSExportProvider::kMaxColumns - 1 ||
        older.RowCount() >= TcxXLSExportProvider::kMaxRows - 1)
        return;
    for (int column = 0; column < older.ColumnCount(); ++column)
        for (int row = 0; row < older.RowCount(); ++row)
            if (!SameCell(older.CellFacts(column, row), newer.CellFacts(column, row))) std::abort();
    if (!SameRanges(older.MergedRanges(), newer.MergedRanges())) std::abort();
}

}  // namespace
}  // namespace kord

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kord;
    const std::string olderPath = Output().PathOf("sheet.xls");
    TcxXLSExportProvider older(olderPath);
    TcxXLSXExportProvider newer(Output().PathOf("sheet.xlsx"));
    // Each provider reads the same bytes for the same operation.
    Input olderInput(data, size);
    Input newerInput(data, size);
    int olderStyles = 0;
    int newerStyles = 0;
    // An extent beyond the older format's limits is cut to them: the two sheets then differ on
    // purpose, and only a later extent makes them alike again.
    const auto alike = [&] {
        return older.ColumnCount() == newer.ColumnCount() && older.RowCount() == newer.RowCount();
    };
    for (int operations = 0; !olderInput.Empty() && operations < 2000; ++operations) {
        const bool alikeBefore = alike();
        const Outcome olderOutcome = Run([&] { Operate(older, olderInput, olderStyles); });
        const Outcome newerOutcome = Run([&] { Operate(newer, newerInput, newerStyles); });
        if (alikeBefore && alike() && (olderOutcome != newerOutcome || olderStyles != newerStyles))
            std::abort();
    }
    CompareSheets(older, newer);
    const bool alikeAtTheEnd = alike();
    const Outcome olderFinish = Run([&] { older.Finish(); });
    const Outcome newerFinish = Run([&] { newer.Finish(); });
    if (alikeAtTheEnd && olderFinish != newerFinish) std::abort();
    // EcxExportData from Finish would be a stream of another size than predicted.
    if (olderFinish == Outcome::NoExtent) std::abort();
    if (olderFinish == Outcome::Done) CheckFile(olderPath);
    return 0;
}
