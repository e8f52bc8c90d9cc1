// Loading a table from a resource: found by name in any letter case, a missing resource skipped
// without a word, a damaged one reported with the table left open and empty.
#include <gtest/gtest.h>

#include <vector>

#include "data/data_module.h"
#include "data/table_load_error.h"
#include "platform/core/code_page.h"
#include "platform/core/exceptions.h"
#include "tests/data/result_rows.h"

namespace kord {
namespace {

using testing::ReadResultRows;
using testing::ResultStreamOf;

// A directory holds views: the name and the bytes must outlive it.
ResourceDirectory DirectoryOf(std::string_view name, const std::vector<uint8_t>& bytes) {
    return ResourceDirectory({{name, RT_RCDATA, 1058, bytes}});
}

// Neither row carries a record number, so the 1 and 2 the tests expect as RecId are given by the
// load, in stream order. The differing types (8 and 1) and candidate counts (40 and 75) tell the
// rows apart.
const std::vector<uint8_t> kTwoSchools = ResultStreamOf({
    {"0520200000", "0500000000", "Барська гімназія Барської районної ради Вінницької області", 8,
     40},
    {"0520200000", "0500000000", "Барська загальноосвітня школа І-ІІІ ступенів №1", 1, 75},
});

TEST(LoadTableFromResource, FillsAndOpensTheTableFoundInAnyLetterCase) {
    TDataM module;
    const ResourceDirectory resources = DirectoryOf("MDENG_A", kTwoSchools);
    // The start-up passes the table's name, whose case differs from the resource's.
    TDataM::LoadTableFromResource("mdEng_A", module.mdENG_A, resources);
    // The module is new and nothing here opens the table, so an active table shows that the load
    // itself opened it.
    ASSERT_TRUE(module.mdENG_A.Active());
    const std::vector<testing::ResultRow> rows = ReadResultRows(module.mdENG_A);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].recId, 1);
    // Names are stored in Windows-1251 and the literals here are UTF-8, hence the conversion
    // before comparing.
    EXPECT_EQ(AnsiToUtf8(rows[0].name),
              "Барська гімназія Барської районної ради Вінницької області");
    EXPECT_EQ(rows[1].recId, 2);
    EXPECT_EQ(rows[1].candidates, 75);
}

TEST(LoadTableFromResource, ReplacesTheRowsOfAnOpenTable) {
    TDataM module;
    // The temporary directory lives until the call returns, which is enough for the load; the
    // bytes it views belong to vectors that outlive it.
    TDataM::LoadTableFromResource("MDUKR", module.mdUKR, DirectoryOf("MDUKR", kTwoSchools));
    const std::vector<uint8_t> oneSchool =
        ResultStreamOf({{"0510100000", "0500000000", "Вінницький ліцей №7", 9, 120}});
    TDataM::LoadTableFromResource("MDUKR", module.mdUKR, DirectoryOf("MDUKR", oneSchool));
    const std::vector<testing::ResultRow> rows = ReadResultRows(module.mdUKR);
    ASSERT_EQ(rows.size(), 1u);
    // Numbering starts again with each load: appended to the two earlier rows, this one would read
    // 3. Type 9 occurs only in the second stream.
    EXPECT_EQ(rows[0].recId, 1);
    EXPECT_EQ(rows[0].type, 9);
}

TEST(LoadTableFromResource, NarrowStreamFieldStillGivesWholeNames) {
    TDataM module;
    const char* longName = "м.Дніпропетровськ. Амур-Нижньодніпровський район міста";
    // The stream declares SCName 100 bytes wide instead of the default 255. The name has 54
    // characters, so it takes 54 bytes in Windows-1251 and fits, while its UTF-8 form would take
    // 102.
    const std::vector<uint8_t> bytes =
        ResultStreamOf({{"1210136600", "1200000000", longName, 1, 1}}, 100);
    TDataM::LoadTableFromResource("MDSPA_A", module.mdSPA_A, DirectoryOf("MDSPA_A", bytes));
    EXPECT_EQ(AnsiToUtf8(module.mdSPA_A.FieldByName("SCName").AsString()), longName);
}

TEST(LoadTableFromResource, MissingResourceLeavesTheTableAsItWas) {
    TDataM module;
    // The directory holds MDUKR alone, so the load of MDUHT finds nothing and the closed table
    // stays closed.
    const ResourceDirectory other = DirectoryOf("MDUKR", kTwoSchools);
    TDataM::LoadTableFromResource("MDUHT", module.mdUHT, other);
    EXPECT_FALSE(module.mdUHT.Active());

    TDataM::LoadTableFromResource("MDUKR", module.mdUKR, other);
    // An empty directory is the second way to miss. The two rows loaded just before must survive
    // it, with the table still open.
    TDataM::LoadTableFromResource("MDUKR", module.mdUKR, ResourceDirectory());
    EXPECT_TRUE(module.mdUKR.Active());
    EXPECT_EQ(module.mdUKR.RecordCount(), 2);
}

TEST(LoadTableFromResource, DamagedStreamRaisesAndLeavesTheTableOpenAndEmpty) {
    TDataM module;
    TDataM::LoadTableFromResource("MDUKR", module.mdUKR, DirectoryOf("MDUKR", kTwoSchools));
    // A field name of 256 bytes is more than the format holds.
    std::vector<uint8_t> damaged = {'V',  'e',  'r',  0x8F, 0xC2, 0xF5, 0x28, 0x5C,
                                    0x8F, 0xFE, 0x3F, 1,    0,    0,    0,    10,
                                    0,    0,    0,    1,    0,    0,    1};
    damaged.resize(damaged.size() + 256, 'A');
    const ResourceDirectory resources = DirectoryOf("MDUKR", damaged);
    try {
        TDataM::LoadTableFromResource("MDUKR", module.mdUKR, resources);
        FAIL() << "a damaged table loaded without a word";
    } catch (const ETableLoadError& error) {
        EXPECT_STREQ(error.what(), "The data is incorrect");
        EXPECT_EQ(error.Resource(), "MDUKR");
        EXPECT_EQ(error.Cause(), "пошкоджені дані (The data is incorrect)");
    }
    EXPECT_TRUE(module.mdUKR.Active());
    EXPECT_EQ(module.mdUKR.RecordCount(), 0);
}

// The program's own streams give their pages back once read (as the window does after its
// loads); reading them again brings the same bytes back from the program's file, so a second
// load leaves the very same records. Bytes that are not the program's are left alone.
TEST(LoadTableFromResource, ProgramStreamsLoadTheSameAgainAfterGivingTheirPagesBack) {
    TDataM module;
    const auto storedRecords = [](const TdxMemData& table) {
        const auto size = static_cast<size_t>(table.MemFields().RecordBlockSize());
        std::vector<std::vector<uint8_t>> records;
        for (int i = 0; i < table.StoredRecordCount(); ++i)
            records.emplace_back(table.StoredRecord(i), table.StoredRecord(i) + size);
        return records;
    };
    TDataM::LoadTableFromResource("mdUKR", module.mdUKR);
    const std::vector<std::vector<uint8_t>> first = storedRecords(module.mdUKR);
    ASSERT_GT(first.size(), 10000u);
    ReleaseEmbeddedPages(*ProgramResources().Find("MDUKR", RT_RCDATA));
    TDataM::LoadTableFromResource("mdUKR", module.mdUKR);
    EXPECT_TRUE(storedRecords(module.mdUKR) == first);
    const ResourceDirectory copy = DirectoryOf("MDUKR", kTwoSchools);
    ReleaseEmbeddedPages(copy.Entries()[0]);
    EXPECT_EQ(
        kTwoSchools,
        ResultStreamOf({
            {"0520200000", "0500000000",
             "Барська гімназія Барської районної ради Вінницької області", 8, 40},
            {"0520200000", "0500000000", "Барська загальноосвітня школа І-ІІІ ступенів №1", 1, 75},
        }))
        << "the caller's own bytes stay";
}

// The reader keeps the records before a damaged tail; the loader does not show them as if they
// were the table.
TEST(LoadTableFromResource, StreamNotReadToItsEndRaisesAndLeavesTheTableOpenAndEmpty) {
    std::vector<uint8_t> cut = kTwoSchools;
    cut.pop_back();
    TDataM module;
    try {
        TDataM::LoadTableFromResource("mdUKR", module.mdUKR, DirectoryOf("MDUKR", cut));
        FAIL() << "a table cut short loaded without a word";
    } catch (const ETableLoadError& error) {
        EXPECT_EQ(error.Resource(), "MDUKR");  // as stored, not as asked for
        EXPECT_NE(error.Cause().find("обривається посеред запису або має зайві байти: після "
                                     "запису 1 (байт "),
                  std::string::npos)
            << error.Cause();
    }
    EXPECT_TRUE(module.mdUKR.Active());
    EXPECT_EQ(module.mdUKR.StoredRecordCount(), 0);
}

}  // namespace
}  // namespace kord
