// Drives the workbook provider with random operations (extents, styles, puts of every kind,
// merges, sizes) and checks the file it finishes: the compound document announces exactly the
// stream that follows it, the stream is made of whole BIFF records ending with EOF, and the file
// ends on a whole sector. A Finish that reports a stream of another size than it predicted is a
// failure too.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "export/core/export_exceptions.h"
#include "export/core/export_registry.h"
#include "export/xls/xls_export_provider.h"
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
    switch (in.Small(17)) {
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
            sheet.AddMergedRange(column, row, in.U16() % 70000, in.U16() % 300);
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

// A folder of this process for the file every run writes, removed when the process ends.
class OutputFolder {
public:
    OutputFolder() {
        // A memory file system where there is one that this user may write (a bare root may
        // have no /dev/shm, or one that only root writes): every run writes and syncs a file.
        const std::string name = "kord-fuzz-xls-" + std::to_string(::getpid());
        std::error_code error;
        folder_ = std::filesystem::path("/dev/shm") / name;
        if (!std::filesystem::create_directories(folder_, error)) {
            folder_ = std::filesystem::temp_directory_path() / name;
            std::filesystem::create_directories(folder_);
        }
        path_ = (folder_ / "sheet.xls").string();
    }
    ~OutputFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::filesystem::path folder_;
    std::string path_;
};

const std::string& OutputPath() {
    static const OutputFolder folder;
    return folder.Path();
}

}  // namespace
}  // namespace kord

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kord;
    TcxXLSExportProvider::Register();
    Input in(data, size);
    auto sheet = TcxExport::NewProvider(1, OutputPath());
    int styles = 0;
    for (int operations = 0; !in.Empty() && operations < 2000; ++operations) {
        try {
            Operate(*sheet, in, styles);
        } catch (const EcxExportData&) {  // a cell operation before the extent
        } catch (const EListError&) {     // a style index outside the pool
        }
    }
    try {
        sheet->Finish();
    } catch (const EListError&) {  // a cell in a style the pool never had
        return 0;
    }
    // EcxExportData from Finish would be a stream of another size than predicted: not caught.
    CheckFile(OutputPath());
    return 0;
}
