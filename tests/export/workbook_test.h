// A fixture for tests that write workbooks: a folder of its own per test, providers started as the
// grid side starts them, and a read-back through olefile and xlrd that also checks the container
// (the Workbook stream is as long as announced and ends exactly with its last record).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "export/core/export_provider.h"
#include "workbook_reading.h"

namespace kord::testing {

class WorkbookTest : public ::testing::Test {
protected:
    WorkbookTest();
    ~WorkbookTest() override;

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
    // A provider for a file of the test's folder with the default style pooled as the base style
    // (index baseStyle_), then the extent set.
    std::shared_ptr<IcxExportProvider> StartSheet(const std::string& name, int columns, int rows,
                                                  bool showGridLines = false);
    // Finishes the provider, drops it and reads the file back.
    WorkbookReading FinishAndRead(std::shared_ptr<IcxExportProvider>& provider,
                                  ReadOptions options = {});

    std::filesystem::path folder_;
    std::string lastPath_;
    int baseStyle_ = 0;
};

}  // namespace kord::testing
