// The two workbook providers on the sheet of a 12,000-row subject grid (two header rows with
// merged bands, then a school's name, its type, ten band percentages and its candidates per
// row), described through the same provider operations and finished into a file: the Excel
// 97–2003 provider against the Excel 2007+ one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "export/core/export_registry.h"
#include "export/xls/xls_export_provider.h"
#include "export/xlsx/xlsx_export_provider.h"
#include "platform/core/code_page.h"

namespace kord {
namespace {

constexpr int kRows = 12000;
constexpr int kColumns = 13;

// Works only through the provider interface, so both formats receive the same calls in the same
// order. It leaves the sheet unfinished: the caller must call Finish.
void DescribeSubjectGrid(IcxExportProvider& sheet) {
    CellStyle base = DefaultCellStyle();
    sheet.SetBaseStyle(base);
    const int baseStyle = sheet.AddStyle(base);
    CellStyle header = DefaultCellStyle();
    header.FontStyle.Include(TFontStyle::fsBold);
    header.BrushStyle = CellBrushStyle::Solid;
    header.BrushBkColor = RGB(0xD4, 0xD0, 0xC8);
    const int headerStyle = sheet.AddStyle(header);
    CellStyle name = DefaultCellStyle();
    name.AlignText = CellAlign::Left;
    const int nameStyle = sheet.AddStyle(name);

    // The extent counts the two header rows, so data row r lands on sheet row r + 2.
    sheet.SetSheetExtent(kColumns, kRows + 2, false);
    for (int column = 0; column < kColumns; ++column) sheet.SizeColumn(column, column ? 64 : 320);
    for (int row = 0; row < kRows + 2; ++row) sheet.SizeRow(row, 17);
    // Base style goes on every cell first; run later, this pass would replace the header and name
    // styles.
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows + 2; ++row) sheet.ApplyStyleIndex(column, row, baseStyle);
    sheet.MergeAndStyle(0, 0, 2, 2, headerStyle);
    sheet.PutAnsiText(0, 0, Utf8ToAnsi("Назва закладу"));
    // Position is column then row, but size is rows then columns: one row over columns 2 to 11,
    // above the ten band labels.
    sheet.MergeAndStyle(2, 0, 1, 10, headerStyle);
    sheet.PutAnsiText(2, 0, Utf8ToAnsi("Частка учасників за балами, %"));
    for (int band = 0; band < 10; ++band) {
        sheet.ApplyStyleIndex(2 + band, 1, headerStyle);
        sheet.PutAnsiText(2 + band, 1, Utf8ToAnsi("Бал " + std::to_string(band + 1)));
    }
    // Converted once outside the loop, so the code page conversion isn't repeated for each row.
    const std::string school = Utf8ToAnsi(
        "Загальноосвітня школа І-ІІІ ступенів № 17 Жмеринської міської ради Вінницької області");
    for (int row = 0; row < kRows; ++row) {
        sheet.ApplyStyleIndex(0, row + 2, nameStyle);
        // The row number makes all 12,000 names different.
        sheet.PutAnsiText(0, row + 2, school + " " + std::to_string(row));
        sheet.PutInteger(1, row + 2, 1 + row % 13);
        // Values are in ten-thousandths and stay below 100: row 1, band 2 gives 7919 + 209458 =
        // 217377, or 21.7377. The largest sum, about 96 million, fits an int.
        for (int band = 0; band < 10; ++band)
            sheet.PutCurrency(2 + band, row + 2, Currency{(row * 7919 + band * 104729) % 1000000});
        sheet.PutInteger(12, row + 2, 20 + row % 200);
    }
}

void BM_ExportSubjectGrid(benchmark::State& state) {
    // Both providers are registered before the loop, where NewProvider picks one by type number.
    TcxXLSExportProvider::Register();
    TcxXLSXExportProvider::Register();
    const int type = static_cast<int>(state.range(0));
    // The process id keeps simultaneous runs from writing to the same file.
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("kord-bench-" + std::to_string(::getpid()) + (type == 1 ? ".xls" : ".xlsx")))
            .string();
    // Each iteration rewrites the same path, and its time includes creating and destroying the
    // provider.
    for (auto _ : state) {
        auto provider = TcxExport::NewProvider(type, path);
        DescribeSubjectGrid(*provider);
        provider->Finish();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    // The rate multiplies kRows by the iteration count: 10 iterations in 2 seconds give 60,000
    // rows/s.
    state.counters["rows/s"] =
        benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(type == 1 ? "xls (97-2003)" : "xlsx (2007+)");
    std::filesystem::remove(path);
}
BENCHMARK(BM_ExportSubjectGrid)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kord

BENCHMARK_MAIN();
