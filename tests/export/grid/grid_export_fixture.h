// Exports of subject grids the tests build: a grid of the viewer's shape over rows of the test's
// choosing, a folder of its own per test, the workbook read back by xlrd and the provider calls
// recorded by a provider that only logs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export/grid/grid_export.h"
#include "recording_provider.h"
#include "tests/export/workbook_reading.h"
#include "tests/platform/ui/grid_fixture.h"

namespace kord::testing {

class GridExportTest : public ::testing::Test {
protected:
    GridExportTest() : subject(1280, 500) {
        folder_ = std::filesystem::temp_directory_path() /
                  ("kord_grid_export_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        header = &subject.styles.CreateStyle("sHeaderGrid");
        header->SetTextColor(RGB(0, 0, 204));
        TFont headerFont;
        headerFont.Name = "MS Sans Serif";
        headerFont.Height = -8;
        header->SetFont(headerFont);
        subject.view->Styles().Header = header;
        subject.view->Styles().BandHeader = header;
        subject.view->LayoutChanged();
        RecordingExportProvider::Register();
    }
    ~GridExportTest() override { std::filesystem::remove_all(folder_); }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    // Exports as the export command does (expand, all records, native values unless told
    // otherwise) and reads the file back.
    WorkbookReading ExportAndRead(const std::string& name = "grid.xls", bool native = true) {
        ExportGridToWorkbook(PathOf(name), &subject.grid, true, true, native, "xls");
        return ReadWorkbook(PathOf(name));
    }
    // The same export through the recording provider.
    const RecordingExportProvider::Recording& ExportRecorded() {
        TcxGridExportRequest request;
        request.FileName = PathOf("recorded");
        request.FormatCode = RecordingExportProvider::kExportType;
        request.Grid = &subject.grid;
        request.Expand = true;
        request.SaveAll = true;
        request.NativeFormat = true;
        ExportGrid(request);
        return RecordingExportProvider::Last();
    }

    GridFixture subject;
    TcxStyle* header = nullptr;
    std::filesystem::path folder_;
};

// The shown value of a cell as read back: "text" for texts, the number for numbers.
inline std::string CellOf(const WorkbookReading& reading, int row, int column) {
    const std::string prefix = std::to_string(row) + " " + std::to_string(column) + " ";
    for (const std::string& line : reading.All("cell"))
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return "missing";
}

// One attribute ("fill", "font", "weight", "lines", …) of a cell's format as read back.
inline std::string FormatOf(const WorkbookReading& reading, int row, int column,
                            const std::string& attribute) {
    const std::string prefix = std::to_string(row) + " " + std::to_string(column) + " ";
    for (const std::string& line : reading.All("format")) {
        if (line.rfind(prefix, 0) != 0) continue;
        const size_t at = line.find(" " + attribute + "=");
        if (at == std::string::npos) return "none";
        const size_t start = at + attribute.size() + 2;
        return line.substr(start, line.find(' ', start) - start);
    }
    return "missing";
}

}  // namespace kord::testing
