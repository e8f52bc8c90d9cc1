// A provider that keeps a log of the operations the exporter calls, in order, with their
// arguments, and a style pool of its own so that StyleAt answers what AddStyle was given.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "export/core/export_provider.h"
#include "export/core/export_registry.h"
#include "tests/export/fixed_number_text.h"

namespace kord::testing {

// Stands in for a real file format: its operations append one line of text each to a log, the
// operation's name first and any arguments after a space, and no file is written. Log and style
// pool live in one static recording that outlasts the provider, so a test runs an export and reads
// Last() afterwards. Creating a provider empties that recording, so only the latest export can be
// read from it. Styles are the one thing really kept: AddStyle fills the pool and StyleAt answers
// from it.
class RecordingExportProvider : public TcxCustomExportProvider {
public:
    static constexpr int kExportType = 90;
    static int ExportType() { return kExportType; }
    static std::string ExportName() { return "recording"; }
    static void Register() {
        TcxExport::AddProviderClass(ProviderClassOf<RecordingExportProvider>());
    }

    // What the last provider created was asked, kept after the exporter lets it go.
    struct Recording {
        std::vector<std::string> calls;
        std::vector<CellStyle> styles;
        // Operation names only, a run of equal names folded into "Namexcount".
        std::vector<std::string> Runs() const;
        int Count(const std::string& name) const;
    };
    // Copy the result if it is needed after another export, since the next provider clears this
    // same object.
    static Recording& Last() {
        static Recording last;
        return last;
    }

    explicit RecordingExportProvider(const std::string& fileName)
        : TcxCustomExportProvider(fileName), calls(Last().calls), styles(Last().styles) {
        // The references bound above stay good, because assigning an empty recording empties the
        // two vectors in place. This has to precede the first Log, or the Create line would be
        // wiped with the old ones.
        Last() = {};
        Log("Create " + fileName);
    }

    std::vector<std::string>& calls;
    std::vector<CellStyle>& styles;

    void Finish() override { Log("Finish"); }
    const CellStyle* CellStyleOf(int, int) override { return nullptr; }
    // An index outside the pool throws std::out_of_range; a negative one turns into a huge size_t
    // and is caught the same way. The pointer leads into the vector, so it holds only until
    // AddStyle next grows the pool.
    const CellStyle* StyleAt(int index) override {
        Log("StyleAt " + std::to_string(index));
        return &styles.at(static_cast<size_t>(index));
    }
    // The call is logged before the lookup, so a repeated style still leaves a line though the
    // pool does not grow. Styles are compared in packed form and the first match wins: adding A,
    // B, A to an empty pool returns 0, 1, 0.
    int AddStyle(CellStyle& style) override {
        Log("AddStyle");
        const PackedCellStyle packed = PackCellStyle(style);
        for (size_t i = 0; i < styles.size(); ++i)
            if (PackCellStyle(styles[i]) == packed) return static_cast<int>(i);
        styles.push_back(style);
        return static_cast<int>(styles.size() - 1);
    }
    // Booleans, currencies, dates and wide texts log only their cell, so the log cannot tell their
    // values apart.
    void PutBoolean(int c, int r, bool) override { Put("Boolean", c, r); }
    void PutCurrency(int c, int r, Currency) override { Put("Currency", c, r); }
    void PutFloat(int c, int r, double value) override {
        Put("Float", c, r, FixedNumberText(value));
    }
    void PutDateTime(int c, int r, TDateTime) override { Put("DateTime", c, r); }
    void PutInteger(int c, int r, int32_t value) override {
        Put("Integer", c, r, std::to_string(value));
    }
    void PutAnsiText(int c, int r, std::string_view text) override {
        Put("AnsiText", c, r, std::string(text));
    }
    void PutWideText(int c, int r, std::u16string_view) override { Put("WideText", c, r); }
    void ApplyStyleIndex(int c, int r, int index) override {
        Log("ApplyStyleIndex " + Cell(c, r) + " " + std::to_string(index));
    }
    void CopyCellStyle(int, int, int, int) override { Log("CopyCellStyle"); }
    void ApplyStyle(int, int, CellStyle&) override { Log("ApplyStyle"); }
    // The cell is logged column first but the span rows first: one row by three columns at column
    // 0, row 1 in style 5 gives "MergeAndStyle 0,1 1x3 5".
    void MergeAndStyle(int c, int r, int rowSpan, int columnSpan, int index) override {
        Log("MergeAndStyle " + Cell(c, r) + " " + std::to_string(rowSpan) + "x" +
            std::to_string(columnSpan) + " " + std::to_string(index));
    }
    void AddMergedRange(int, int, int, int) override { Log("AddMergedRange"); }
    void SizeColumn(int c, int width) override {
        Log("SizeColumn " + std::to_string(c) + " " + std::to_string(width));
    }
    void SetBaseStyle(CellStyle&) override { Log("SetBaseStyle"); }
    void SetSheetExtent(int columns, int rows, bool grid) override {
        Log("SetSheetExtent " + std::to_string(columns) + " " + std::to_string(rows) + " " +
            (grid ? "true" : "false"));
    }
    void SizeRow(int r, int height) override {
        Log("SizeRow " + std::to_string(r) + " " + std::to_string(height));
    }
    void PutPicture(int, int, const ExportPicture*) override { Log("PutPicture"); }
    bool CanHoldPictures() override { return false; }
    void SetPageSetup(const SheetPageSetup& setup) override {
        Log("SetPageSetup " + std::string(setup.landscape ? "landscape" : "portrait") + " wide " +
            std::to_string(setup.fitToPagesWide) + " titles " +
            std::to_string(setup.titleFirstRow) + ".." + std::to_string(setup.titleLastRow) +
            " footer " + setup.footer);
    }

private:
    static std::string Cell(int c, int r) { return std::to_string(c) + "," + std::to_string(r); }
    // An empty value adds no trailing space, so an empty text logs just its cell, as in
    // "PutAnsiText 0,2".
    void Put(const std::string& kind, int c, int r, const std::string& value = {}) {
        Log("Put" + kind + " " + Cell(c, r) + (value.empty() ? "" : " " + value));
    }
    void Log(std::string call) { calls.push_back(std::move(call)); }
};

// Walks the log once, holding back the current run until another name ends it: "AddStyle",
// "AddStyle", "SizeRow 1 20" give "AddStylex2", "SizeRow". Arguments are dropped, so calls on
// different cells fold together.
inline std::vector<std::string> RecordingExportProvider::Recording::Runs() const {
    std::vector<std::string> runs;
    std::string previous;
    int count = 0;
    const auto flush = [&] {
        // The count is zero before the first call and for an empty log, and then nothing is added.
        if (count > 0)
            runs.push_back(count == 1 ? previous : previous + "x" + std::to_string(count));
    };
    for (const std::string& call : calls) {
        const std::string name = call.substr(0, call.find(' '));
        if (name == previous) {
            ++count;
            continue;
        }
        flush();
        previous = name;
        count = 1;
    }
    // The last run has no following name to end it, so it is added here.
    flush();
    return runs;
}

// Whole names are compared, so counting "ApplyStyle" leaves out "ApplyStyleIndex".
inline int RecordingExportProvider::Recording::Count(const std::string& name) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
        return c.substr(0, c.find(' ')) == name;
    }));
}

}  // namespace kord::testing
