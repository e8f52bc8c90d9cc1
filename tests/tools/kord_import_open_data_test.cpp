// kord-import --open-data over years built in the layouts the public files have had: the tables
// it writes hold exactly what a count of our own makes of the candidates (the school's own
// territory with the program's codes, only the scores whose status counts, school types of the
// table, names with the table's apostrophe), the summary says what was left out by rule, and the
// report gives each reason once with its count and first lines.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <numeric>

#include "data/subjects.h"
#include "data/table_declarations.h"
#include "data/tables_description.h"
#include "memtable/mem_data.h"
#include "platform/core/code_page.h"
#include "tests/data/result_rows.h"
#include "tests/tools/open_data_year.h"
#include "tests/tools/table_files.h"
#include "tests/tools/tool_folder.h"
#include "tests/tools/tool_process.h"

namespace kord::testing {
namespace {

namespace fs = std::filesystem;

struct YearCase {
    const char* name;
    OpenDataLayout (*layout)();
    const char* file;
};

void PrintTo(const YearCase& year, std::ostream* out) {
    *out << year.name;
}

class OpenDataImport : public ToolFolderTest, public ::testing::WithParamInterface<YearCase> {};

TEST_P(OpenDataImport, TablesHoldWhatAnIndependentCountOfTheCandidatesGives) {
    const OpenDataLayout layout = GetParam().layout();
    const OpenDataYear year(layout, 3000, 2010 + layout.year);
    WriteFile(GetParam().file, year.Bytes());
    const ToolRun run =
        RunTool({KORD_IMPORT_PATH, "--open-data", PathOf(GetParam().file), PathOf("tables")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const fs::path output = folder_ / "tables";

    // The territory table: the program's codes for the territories with results.
    std::string territories = "RecId,ID,ParentID,TerName\r\n1,0000000000,,УКРАЇНА\r\n";
    int recId = 1;
    for (const auto& [code, name] : year.territories)
        territories +=
            std::to_string(++recId) + "," + code + "," +
            (code.substr(2) == "00000000" ? "0000000000" : code.substr(0, 2) + "00000000") + "," +
            name + "\r\n";
    EXPECT_EQ(DumpOf(output / "MDREGIONS"), territories);

    for (const TSubject& subject : kSubjects) {
        SCOPED_TRACE(std::string(subject.code));
        const std::map<ExpectedSchool, BandCounts> empty;
        const auto found = year.bands.find(std::string(subject.code));
        const std::map<ExpectedSchool, BandCounts>& expected =
            found == year.bands.end() ? empty : found->second;
        const std::vector<ResultRow> schools =
            LoadedResultRows(output / ResourceName(subject.perSchoolTable));
        ASSERT_EQ(schools.size(), expected.size());
        std::map<std::pair<std::string, int>, std::pair<int, std::array<int64_t, 10>>> districts;
        size_t row = 0;
        for (const auto& [school, counts] : expected) {
            const ResultRow& got = schools[row++];
            const int candidates = std::accumulate(counts.begin(), counts.end(), 0);
            EXPECT_EQ(got.id, school.districtCode);
            EXPECT_EQ(got.parentId, school.regionCode);
            EXPECT_EQ(got.type, school.type);
            EXPECT_EQ(AnsiToUtf8(got.name), school.name);
            EXPECT_EQ(got.candidates, candidates);
            // Each band's share is its count's, to four decimals, and they make exactly 100 %.
            for (size_t band = 0; band < 10; ++band)
                EXPECT_LT(
                    std::abs(got.percent[band] * candidates - int64_t{counts[band]} * 1000000),
                    candidates)
                    << school.name << " band " << band;
            EXPECT_EQ(std::accumulate(got.percent.begin(), got.percent.end(), int64_t{0}), 1000000);
            auto& district = districts[{school.districtCode, school.type}];
            district.first += candidates;
            for (size_t band = 0; band < 10; ++band)
                district.second[band] += int64_t{candidates} * got.percent[band];
        }
        const std::vector<ResultRow> districtRows =
            LoadedResultRows(output / ResourceName(subject.perDistrictTable));
        ASSERT_EQ(districtRows.size(), districts.size());
        for (const ResultRow& got : districtRows) {
            const auto& [candidates, weighted] = districts.at({got.id, got.type});
            EXPECT_EQ(got.candidates, candidates);
            EXPECT_EQ(AnsiToUtf8(got.name), year.territories.at(got.id));
            for (size_t band = 0; band < 10; ++band)
                EXPECT_LE(std::abs(got.percent[band] * candidates - weighted[band]), candidates);
        }
    }

    // What the summary says was left out by rule, each with its count.
    EXPECT_NE(run.out.find("Учасників без закладу освіти (випускники минулих років, студенти): " +
                           std::to_string(year.withoutSchool) + "\n"),
              std::string::npos)
        << run.out;
    for (const auto& [type, count] : year.skippedTypes)
        EXPECT_NE(run.out.find("«" + type + "» " + std::to_string(count)), std::string::npos)
            << type << "\n"
            << run.out;
    for (const auto& [status, count] : year.uncountedStatuses)
        EXPECT_NE(run.out.find("«" + status + "» " + std::to_string(count)), std::string::npos)
            << status << "\n"
            << run.out;
    EXPECT_NE(run.out.find("Записів прочитано: " + std::to_string(year.records) + ","),
              std::string::npos)
        << run.out;

    // The report: each reason once, its count, its first lines.
    const std::string report = ReadFile("tables/kord-import-report.txt");
    const std::string file = GetParam().file;
    EXPECT_NE(report.find("[1] кількість полів запису не така, як у заголовку\n    " + file + ":" +
                          std::to_string(year.damagedFieldCountLines.at(0)) +
                          ": полів у записі: " + std::to_string(layout.year == 2019 ? 127 : 148)),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("[1] запис не в кодуванні файлу\n    " + file + ":" +
                          std::to_string(year.damagedEncodingLines.at(0)) + ": "),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("[" + std::to_string(year.renamedCandidates) +
                          "] району чи міста «Дніпропетровська область / м.Дніпро» немає в "
                          "таблиці територій програми\n"),
              std::string::npos)
        << report;
    // Nothing else: no score reported one by one, no candidate without a school.
    size_t reasons = 0;
    for (size_t at = 0; (at = report.find("\n[", at)) != std::string::npos; ++at) ++reasons;
    EXPECT_EQ(reasons + (report.starts_with("[") ? 1 : 0), 3u) << report;

    // The description beside the tables: results of the year, from the file.
    const auto description = ParseTablesDescription(ReadFile("tables/kord-tables.txt"));
    ASSERT_TRUE(description.has_value());
    EXPECT_EQ(description->writer, "kord-import");
    EXPECT_EQ(description->kind, TTablesKind::Results);
    EXPECT_EQ(description->year, layout.year);
    EXPECT_EQ(description->source, file);
}

INSTANTIATE_TEST_SUITE_P(Years, OpenDataImport,
                         ::testing::Values(YearCase{"Windows1251With126Columns", &Layout2019,
                                                    "OpenData2019.csv"},
                                           YearCase{"Utf8WithByteOrderMarkAnd147UpperCaseColumns",
                                                    &Layout2021, "OpenData2021.csv"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A configuration may build on the layout: a territory renamed since 2010 mapped to the table's
// name, another year named, and a type the layout leaves out counted as one of the table's.
TEST_F(ToolFolderTest, AConfigurationBuildsOnTheLayoutWithRenames) {
    const OpenDataYear year(Layout2019(), 600, 7);
    WriteFile("year.csv", year.Bytes());
    WriteFile("import.conf",
              "layout = open-data\nfile = year.csv\nyear = 2018\n"
              "rename Дніпропетровська область / м.Дніпро = "
              "м.Дніпропетровськ. Жовтневий район міста\n"
              "type спеціальна школа = 5\n");
    const ToolRun run = RunTool({KORD_IMPORT_PATH, PathOf("import.conf"), PathOf("tables")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string territories = DumpOf(folder_ / "tables/MDREGIONS");
    EXPECT_NE(
        territories.find(",1210137200,1200000000,м.Дніпропетровськ. Жовтневий район міста\r\n"),
        std::string::npos)
        << territories;
    EXPECT_EQ(ReadFile("tables/kord-import-report.txt").find("Дніпро»"), std::string::npos);
    EXPECT_EQ(run.out.find("«спеціальна школа»"), std::string::npos) << run.out;
    const std::string schools = DumpOf(folder_ / "tables/MDUKR");
    EXPECT_NE(schools.find(",Барська спеціальна школа,5,"), std::string::npos);
    EXPECT_EQ(ParseTablesDescription(ReadFile("tables/kord-tables.txt"))->year, 2018);
}

}  // namespace
}  // namespace kord::testing
