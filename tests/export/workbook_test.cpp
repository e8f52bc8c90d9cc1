/*
 * Gives each workbook test a folder of its own, starts a provider on a file in it and reads the
 * finished file back with container checks. StartSheet records the path that FinishAndRead later
 * opens, so a test finishes one sheet before it starts the next. The folder goes with the fixture,
 * so files must be read within the test.
 */
#include "workbook_test.h"

#include <unistd.h>

#include "export/core/export_registry.h"
#include "export/xls/xls_export_provider.h"

namespace kord::testing {

WorkbookTest::WorkbookTest() {
    TcxXLSExportProvider::Register();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    for (char& c : name) {
        // Parameterised tests have slashes in their names, which would make nested folders.
        if (c == '/') c = '-';
    }
    folder_ = std::filesystem::temp_directory_path() /
              ("kord-export-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
}

WorkbookTest::~WorkbookTest() {
    std::filesystem::remove_all(folder_);
}

std::shared_ptr<IcxExportProvider> WorkbookTest::StartSheet(const std::string& name, int columns,
                                                            int rows, bool showGridLines) {
    lastPath_ = PathOf(name);
    auto provider = TcxExport::NewProvider(1, lastPath_);
    CellStyle base = DefaultCellStyle();
    provider->SetBaseStyle(base);
    baseStyle_ = provider->AddStyle(base);
    provider->SetSheetExtent(columns, rows, showGridLines);
    return provider;
}

WorkbookReading WorkbookTest::FinishAndRead(std::shared_ptr<IcxExportProvider>& provider,
                                            ReadOptions options) {
    provider->Finish();
    // The caller's pointer is emptied too, so the file is read only after this reference is given
    // up.
    provider.reset();
    WorkbookReading reading = ReadWorkbook(lastPath_, options);
    EXPECT_TRUE(reading.ok) << reading.output;
    const std::string streamSize = reading.One("stream_size");
    // The line holds the announced and the actual length, such as 4096 4096. A missing line also
    // fails, because the expected text then still has its space.
    const std::string announced = streamSize.substr(0, streamSize.find(' '));
    EXPECT_EQ(streamSize, announced + " " + announced) << "stream shorter than announced";
    EXPECT_EQ(reading.One("records_end"), announced + " last 000A")
        << "the records do not fill the announced stream exactly";
    EXPECT_EQ(std::stoll(reading.One("file_size")) % 512, 0) << "the last sector is not whole";
    return reading;
}

}  // namespace kord::testing
