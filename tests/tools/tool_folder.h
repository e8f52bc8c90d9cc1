// A fresh folder for each test of the tools, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kord::testing {

class ToolFolderTest : public ::testing::Test {
protected:
    ToolFolderTest();
    ~ToolFolderTest() override;

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;
    std::vector<std::string> FolderEntries() const;  // sorted names

    std::filesystem::path folder_;
};

}  // namespace kord::testing
