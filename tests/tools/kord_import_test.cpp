// kord-import as its users drive it: result files of the published kind in, the viewer's tables
// and a report of the unusable records out; its configuration faults; and the invariants that
// the data module relies on, over a larger file of made-up candidates.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <set>

#include "data/subjects.h"
#include "data/table_declarations.h"
#include "memtable/mem_data.h"
#include "tests/data/result_rows.h"
#include "tests/tools/table_files.h"
#include "tests/tools/tool_folder.h"
#include "tests/tools/tool_process.h"

namespace kord::testing {
namespace {

namespace fs = std::filesystem;

// Taken from the source tree through KORD_SOURCE_DIR, so the fixture is found whatever folder the
// tests run in.
const fs::path kFixture = fs::path(KORD_SOURCE_DIR) / "tests/tools/kord-import";

// Reads in binary mode, so line ends are compared exactly as written. A file that cannot be opened
// gives an empty string, the same as an empty file.
std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs within one test share the output folder "tables", so a second import meets the tables of
// the first.
class KordImport : public ToolFolderTest {
protected:
    ToolRun Import(const fs::path& config) const {
        return RunTool({KORD_IMPORT_PATH, config.string(), PathOf("tables")});
    }
    // Writes `config` as import.conf and imports into the folder "tables".
    ToolRun ImportWith(const std::string& config) const {
        WriteFile("import.conf", config);
        return Import(PathOf("import.conf"));
    }
    fs::path Output() const { return folder_ / "tables"; }
};

TEST_F(KordImport, BuildsTheExpectedTablesAndReportsEveryUnusableRecord) {
    const fs::path output = Output();
    const ToolRun run = Import(kFixture / "import.conf");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The three counters are separate: 17 read less 10 used leaves 7 records, yet there are 9
    // remarks. A remark is therefore not simply one unused record.
    EXPECT_NE(run.out.find("Записів прочитано: 17, використано: 10, зауважень у звіті: 9"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("UKR: учасників 8, закладів 4, рядків районів 4"), std::string::npos);
    EXPECT_NE(run.err.find("results-utf8.csv:8: немає назви закладу"), std::string::npos);

    // The tables are compared as text dumps with files kept under expected/. A change of row
    // order, codes or rounding in the importer fails here until those files are changed with it.
    for (const char* table : {"MDREGIONS", "MDUKR", "MDUKR_A", "MDMAT", "MDMAT_A"}) {
        EXPECT_EQ(DumpOf(output / table),
                  FileText(kFixture / "expected" / (table + std::string(".csv"))))
            << table;
    }
    EXPECT_EQ(FileText(output / "kord-import-report.txt"),
              FileText(kFixture / "expected/kord-import-report.txt"));

    // Subjects the files do not carry get empty tables of the same layout.
    const std::string emptyResult =
        "RecId,ID,ParentID,SCName,ScTypeID,C1Per,C2Per,C3Per,C4Per,C5Per,C6Per,C7Per,C8Per,"
        "C9Per,C10Per,C\r\n";
    // UKR and MAT are passed over because the fixture has results for them. Both tables of each
    // remaining subject must hold the header line and no rows.
    for (const TSubject& subject : kSubjects) {
        if (subject.code == "UKR" || subject.code == "MAT") continue;
        EXPECT_EQ(DumpOf(output / ResourceName(subject.perSchoolTable)), emptyResult);
        EXPECT_EQ(DumpOf(output / ResourceName(subject.perDistrictTable)), emptyResult);
    }
    const std::string types = DumpOf(output / "MDSCTYPE");
    // Record number and type code part ways here: record 14 carries code 15, because the table has
    // no type 14. The configuration test below relies on the same gap when it rejects "type ліцей
    // = 14".
    EXPECT_NE(types.find("\r\n14,15,колеж\r\n"), std::string::npos) << types;
}

TEST_F(KordImport, FailsWhenNothingUsableIsLeftAndWritesNoTables) {
    WriteFile("bad.csv",
              "school;type;region;district;ukr\n"
              ";гімназія;Область;Район;150\n"
              "Школа;гімназія;Область;Район;201\n"
              "Школа;школа;Область;Район;150\n");
    const ToolRun run = ImportWith(
        "file = bad.csv\ncolumn school = school\ncolumn type = type\n"
        "column region = region\ncolumn district = district\nscore UKR = ukr\n"
        "type гімназія = 8\ncodes = assign\n");
    // Code 1 stands for a run whose configuration was accepted but whose data could not be used;
    // configuration faults give 2.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("не лишилося жодного придатного балу"), std::string::npos);
    // The folder is not touched; the report, short as grouping makes it, goes to the error
    // output.
    EXPECT_FALSE(fs::exists(Output()));
    EXPECT_NE(run.err.find("[1] немає назви закладу\n    bad.csv:2\n"
                           "[1] бал з предмета UKR поза межами 100–200\n    bad.csv:3: 201\n"
                           "[1] невідомий тип закладу «школа»\n    bad.csv:4\n"),
              std::string::npos)
        << run.err;
}

// A year's thousands of rejections read in a screen: each reason once, with its count and its
// first five places; the first ten places also go to the error output.
TEST_F(KordImport, ReportsEachReasonOnceWithItsCountAndFirstPlaces) {
    std::string csv = "school;type;region;district;ukr\n";
    for (int i = 0; i < 1000; ++i)
        csv += "Школа;гімназія;Область;Район;" + std::string(i % 2 ? "abc" : "99") + "\n";
    // One usable record is needed: without it the run would end with code 1 and write no tables
    // and no report file.
    csv += "Школа;гімназія;Область;Район;150\n";
    WriteFile("many.csv", csv);
    const ToolRun run = ImportWith(
        "file = many.csv\ncolumn school = school\ncolumn type = type\n"
        "column region = region\ncolumn district = district\nscore UKR = ukr\n"
        "type гімназія = 8\ncodes = assign\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Five places are listed under each reason and the rest counted: 500 - 5 = 495.
    EXPECT_EQ(FileText(Output() / "kord-import-report.txt"),
              "[500] бал з предмета UKR поза межами 100–200\n"
              "    many.csv:2: 99\n    many.csv:4: 99\n    many.csv:6: 99\n    many.csv:8: 99\n"
              "    many.csv:10: 99\n    … і ще 495\n"
              "[500] бал з предмета UKR не є числом\n"
              "    many.csv:3: «abc»\n    many.csv:5: «abc»\n    many.csv:7: «abc»\n"
              "    many.csv:9: «abc»\n    many.csv:11: «abc»\n    … і ще 495\n");
    // The first number counts places, the second the reasons they are grouped under.
    EXPECT_NE(run.out.find("зауважень у звіті: 1000 (причин: 2)"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("many.csv:11: бал з предмета UKR не є числом: «abc»\n"
                           "… і ще 990, за причинами в "),
              std::string::npos)
        << run.err;
}

struct ConfigCase {
    std::string lines;  // after the lines of a valid configuration
    // A part of the expected error output. Line numbers in it count the seven valid lines first,
    // so the first added line is 8.
    const char* message;
};

TEST_F(KordImport, RejectsConfigurationFaultsNamingTheLine) {
    // The file results.csv is not created in this test, so each fault has to be reported from the
    // configuration alone. Adding or removing a line here shifts every line number expected below.
    const std::string valid =
        "file = results.csv\ncolumn school = s\ncolumn type = t\ncolumn region = r\n"
        "column district = d\nscore UKR = u\ncodes = given\n";
    // Where two lines are added, the second usually clashes with the first, hence "рядок 9".
    // Messages expected without a line number concern keys that do not fit together, such as a
    // district code starting with 13 in a region coded 12, or a status column for a subject
    // without a score column.
    const ConfigCase cases[] = {
        {"no equals sign\n", "рядок 8: очікується «ключ = значення»"},
        {"colour = red\n", "рядок 8: невідомий ключ «colour»"},
        {"score XYZ = x\n", "рядок 8: невідомий предмет «XYZ»"},
        {"score UKR = x\n", "рядок 8: ключ «score UKR» вже задано"},
        {"type ліцей = 14\n", "рядок 8: тип закладу має бути одним із кодів 1–13, 15"},
        {"column city = c\n", "рядок 8: стовпець має бути school, type, region або district"},
        {"region Область = 12\n", "рядок 8: код області має вигляд NN00000000"},
        {"region Область = 1200000000\nregion Інша = 1200000000\n", "рядок 9: код 1200000000"},
        {"region Область = 1200000000\ndistrict Область / Район = 1300100000\n",
         "код району 1300100000 не починається з коду області 1200000000"},
        {"district Область / Район = 1200100000\n", "лежить в області без коду: Область"},
        {"region Școală = 1200000000\n",
         "рядок 8: назва області «Școală» має знаки поза кодовою сторінкою 1251"},
        {"region Область = 1200000000\ndistrict Область / " + std::string(100, 'x') +
             " = 1200100000\n",
         "рядок 9: назва району довша за 99 знаків"},
        {"encoding = koi8-r\n", "рядок 8: кодування має бути utf-8, windows-1251 або auto"},
        {"delimiter = |\n", "рядок 8: роздільник має бути ; , tab або auto"},
        {"layout = csv\n", "рядок 8: layout має бути open-data"},
        {"rename A / B = C\nrename A / B = D\n", "рядок 9: ключ «rename A / B» вже задано"},
        {"status MAT = m\n", "статус предмета MAT задано, а стовпця його балу (score) немає"},
        {"status UKR = us\n", "задано стовпці статусів, а статусів, з якими бал зараховано"},
        {"type * = 8\n", "рядок 8: type * може бути лише skip"},
        {"year = 10\n", "рядок 8: рік має бути числом 1900–2999"},
        {"rename Область = Інша\nrename Область = Третя\n", "рядок 9: ключ «rename Область»"},
    };
    for (const ConfigCase& test : cases) {
        // Names the added lines in a failure message, since the cases share the same checks.
        SCOPED_TRACE(test.lines);
        const ToolRun run = ImportWith(valid + test.lines);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(test.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(Output()));
    }
    // These two faults cannot be appended to the valid text: a second "codes" line would be
    // refused as a repeated key, and a missing "file" needs a configuration without one.
    ToolRun run = ImportWith("file = x.csv\ncodes = random\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("рядок 2: codes має бути given, assign, assign-alphabetical або table"),
              std::string::npos)
        << run.err;
    run = ImportWith("column school = s\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("не задано жодного файлу"), std::string::npos) << run.err;
}

TEST_F(KordImport, NamesTheFileThatLacksAConfiguredColumnOrIsMalformed) {
    const std::string config =
        "file = results.csv\ncolumn school = s\ncolumn type = t\ncolumn region = r\n"
        "column district = d\nscore UKR = u\ncodes = assign\n";
    // The header has "district" where the configuration asks for "d", so a column must match by
    // its whole name and not by its beginning.
    WriteFile("results.csv", "s;t;r;district;u\n");
    ToolRun run = ImportWith(config);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("results.csv: немає стовпця «d»"), std::string::npos) << run.err;

    WriteFile("results.csv", "s;t;r;d;u\nШкола;1;Р;Д;150\n\"Школа;1;Р;Д;150\n");
    run = ImportWith(config);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("results.csv, рядок 3: поле в лапках не закрито"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(Output() / "MDUKR"));
}

// Assigned codes follow the names: in Ukrainian alphabetical order on request ("І" after "Ж"),
// by code points otherwise, where "Івано-Франківська" (U+0406) comes before every "А"–"Я".
TEST_F(KordImport, AssignsCodesInAlphabeticalOrCodePointOrder) {
    // The rows are in neither of the two orders tested, so the codes cannot come from the order of
    // appearance. The last row has a type the configuration skips.
    WriteFile("regions.csv",
              "school;type;region;district;ukr\n"
              "Ліцей;ліцей;Київська область;Бориспільський район;150\n"
              "Ліцей;ліцей;Івано-Франківська область;м.Калуш;150\n"
              "Ліцей;ліцей;Житомирська область;м.Бердичів;150\n"
              "Ліцей;ліцей;Вінницька область;Барський район;150\n"
              "Ліцей;ліцей;Вінницька область;Іллінецький район;150\n"
              "Ліцей;ліцей;Вінницька область;Ямпільський район;150\n"
              "Училище;училище;Вінницька область;Барський район;150\n");
    // The "codes" line is left out so that each run can add its own to the same configuration.
    const std::string config =
        "file = regions.csv\ncolumn school = school\ncolumn type = type\n"
        "column region = region\ncolumn district = district\nscore UKR = ukr\n"
        "type ліцей = 9\ntype училище = skip\n";
    ToolRun run = ImportWith(config + "codes = assign-alphabetical\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A code is built from two digits for the region and three for the district, then zeros:
    // 0100200000 is the second district of region 01. District numbers start again in each region,
    // and each region is followed at once by its districts.
    EXPECT_EQ(DumpOf(Output() / "MDREGIONS"),
              "RecId,ID,ParentID,TerName\r\n1,0000000000,,УКРАЇНА\r\n"
              "2,0100000000,0000000000,Вінницька область\r\n"
              "3,0100100000,0100000000,Барський район\r\n"
              "4,0100200000,0100000000,Іллінецький район\r\n"
              "5,0100300000,0100000000,Ямпільський район\r\n"
              "6,0200000000,0000000000,Житомирська область\r\n"
              "7,0200100000,0200000000,м.Бердичів\r\n"
              "8,0300000000,0000000000,Івано-Франківська область\r\n"
              "9,0300100000,0300000000,м.Калуш\r\n"
              "10,0400000000,0000000000,Київська область\r\n"
              "11,0400100000,0400000000,Бориспільський район\r\n");
    // A type mapped to skip is left out, counted in the summary, and not reported.
    EXPECT_NE(run.out.find("«училище» 1"), std::string::npos) << run.out;
    // The skipped type is a count without a bracketed number or places, since leaving it out is a
    // rule of the configuration and not a fault of the record.
    EXPECT_EQ(FileText(Output() / "kord-import-report.txt"),
              "Не враховано учасників закладів, яких немає в таблиці типів: «училище» 1\n");

    run = ImportWith(config + "codes = assign\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string byCodePoints = DumpOf(Output() / "MDREGIONS");
    // The capital "І" is U+0406, below "А" at U+0410, so this region moves from 03 to 01 and
    // Вінницька область becomes 02.
    EXPECT_NE(byCodePoints.find("2,0100000000,0000000000,Івано-Франківська область\r\n"),
              std::string::npos)
        << byCodePoints;
    // The same order holds within a region: Іллінецький район now precedes Барський район and
    // takes 001.
    EXPECT_NE(byCodePoints.find(",0200100000,0200000000,Іллінецький район\r\n"), std::string::npos)
        << byCodePoints;
}

// A deterministic stream of pseudo-random numbers for the made-up candidates.
class Lcg {
public:
    // Returns a number from 0 to bound - 1; bound must not be zero. The state wraps modulo 2^64,
    // and the low 33 bits are dropped because in such a generator the low bits repeat after short
    // periods.
    uint32_t Next(uint32_t bound) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>((state_ >> 33) % bound);
    }

private:
    // A fixed seed gives the same candidates on every run, so a failure can be repeated.
    uint64_t state_ = 2010;
};

// 3,000 candidates in 3 regions of 4 districts, 5 schools of 3 types each, with scores of two
// subjects in comma-separated text with decimal points, columns named by number; territory codes
// assigned. The tables must keep what the data module's tests check of the embedded ones.
TEST_F(KordImport, ImportedTablesKeepTheDataModulesInvariants) {
    const char* types[] = {"школа", "гімназія", "ліцей"};
    // Counted while the file is written, independently of the importer, and compared with the sum
    // over the school rows at the end.
    std::map<std::string, int> candidatesPerSubject;
    {
        // The stream lives in its own block so that it is flushed and closed before the tool reads
        // the file.
        std::ofstream csv(PathOf("many.csv"));
        csv << "region,district,school,type,ukr,mat\n";
        Lcg random;
        for (int i = 0; i < 3000; ++i) {
            // The declarators are evaluated from left to right, so the order of the three draws is
            // fixed.
            const uint32_t region = random.Next(3), district = random.Next(4),
                           school = random.Next(5);
            // The name holds a comma inside quotes, which must not split the field. The five names
            // recur in every district, so schools have to be told apart by territory as well as by
            // name.
            csv << "Область " << region << ",Район " << region << "-" << district << ",\"Школа №"
                << school << ", село\"," << types[school % 3];
            for (const char* subject : {"UKR", "MAT"}) {
                // About a quarter of the scores are left empty. An empty field means the subject
                // was not taken: it is not counted, and the report must stay empty.
                if (random.Next(4) == 0) {
                    csv << ",";
                    continue;
                }
                // Draws 200 to 400 half points, that is scores from 100 to 200 in steps of a half:
                // 301 is written as 150.5.
                const uint32_t halfPoints = 200 + random.Next(201);
                csv << "," << halfPoints / 2 << (halfPoints % 2 ? ".5" : "");
                ++candidatesPerSubject[subject];
            }
            csv << "\n";
        }
    }
    // Column numbers start at 1, so #1 is the region, and the header's names play no part.
    const ToolRun run = ImportWith(
        "file = many.csv\ndelimiter = ,\nencoding = utf-8\ncolumn region = #1\n"
        "column district = #2\ncolumn school = #3\ncolumn type = #4\nscore UKR = #5\n"
        "score MAT = #6\ntype школа = 1\ntype гімназія = 8\ntype ліцей = 9\ncodes = assign\n");
    const fs::path output = Output();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(FileText(output / "kord-import-report.txt").empty());

    // Regions in the order of their names, districts within them likewise.
    const std::string territories = DumpOf(output / "MDREGIONS");
    EXPECT_NE(territories.find("2,0100000000,0000000000,Область 0\r\n"
                               "3,0100100000,0100000000,Район 0-0\r\n"),
              std::string::npos)
        << territories;
    // Ukraine is record 1 and each region takes five records, itself and four districts. The third
    // region therefore starts at 2 + 5 + 5 = 12 and its last district is 16.
    EXPECT_NE(territories.find("12,0300000000,0000000000,Область 2\r\n"), std::string::npos);
    EXPECT_NE(territories.find("16,0300400000,0300000000,Район 2-3\r\n"), std::string::npos);

    for (const TSubject& subject : kSubjects) {
        if (subject.code != "UKR" && subject.code != "MAT") continue;
        SCOPED_TRACE(subject.code);
        // Adds up the schools of one type in one district. The weighted shares stay whole numbers,
        // candidates times share, so nothing is rounded before the final division.
        struct Sums {
            int64_t candidates = 0;
            std::array<int64_t, 10> weighted{};
        };
        std::map<std::pair<std::string, int>, Sums> sums;
        int64_t candidates = 0;
        const std::vector<ResultRow> schools =
            LoadedResultRows(output / ResourceName(subject.perSchoolTable));
        const std::vector<ResultRow> districts =
            LoadedResultRows(output / ResourceName(subject.perDistrictTable));
        // 12 districts of 5 schools each; schools 0 and 3, 1 and 4 share a type.
        EXPECT_EQ(schools.size(), 60u);
        // 12 districts with three types each, since a district has one row per school type.
        EXPECT_EQ(districts.size(), 36u);
        for (const std::vector<ResultRow>* rows : {&schools, &districts}) {
            for (const ResultRow& row : *rows) {
                ASSERT_FALSE(row.anyNull);
                EXPECT_TRUE(row.type == 1 || row.type == 8 || row.type == 9);
                EXPECT_GE(row.candidates, 1);
                EXPECT_EQ(row.parentId, row.id.substr(0, 2) + "00000000");
                int64_t sum = 0;
                for (int64_t percent : row.percent) {
                    EXPECT_GE(percent, 0);
                    sum += percent;
                }
                // Shares are whole ten-thousandths of a percent, so 1000000 is 100 %. Ten shares
                // rounded separately can miss it by a few units, which district rows may do;
                // school rows are held to the exact sum below.
                EXPECT_NEAR(sum, 1000000, 4);
            }
        }
        for (const ResultRow& row : schools) {
            // A school's shares come from whole counts and add up to exactly 100 %.
            EXPECT_EQ(std::accumulate(row.percent.begin(), row.percent.end(), int64_t{0}), 1000000);
            Sums& pair = sums[{row.id, row.type}];
            pair.candidates += row.candidates;
            candidates += row.candidates;
            for (size_t band = 0; band < 10; ++band)
                pair.weighted[band] += row.candidates * row.percent[band];
        }
        EXPECT_EQ(candidates, candidatesPerSubject[std::string(subject.code)]);
        // Checked before the loop because at() throws for a district and type that no school has.
        ASSERT_EQ(districts.size(), sums.size());
        for (const ResultRow& row : districts) {
            const Sums& pair = sums.at({row.id, row.type});
            EXPECT_EQ(row.candidates, pair.candidates);
            // Rounded half up, the last band down where all ten lie half way.
            std::array<int64_t, 10> mean{};
            // Adding half the divisor before a whole division rounds half up: a weighted sum of
            // 1000000 over 3 candidates gives 2000003 / 6 = 333333, and 5 over 2 gives 12 / 4 = 3.
            for (size_t band = 0; band < 10; ++band)
                mean[band] = (2 * pair.weighted[band] + pair.candidates) / (2 * pair.candidates);
            // Rounding adds at most a half per band, so the sum reaches 1000005 only when all ten
            // bands lie exactly half way. Taking one from the last band brings it back within the
            // tolerance of 4 checked above.
            if (std::accumulate(mean.begin(), mean.end(), int64_t{0}) > 1000004) --mean[9];
            EXPECT_EQ(row.percent, mean);
        }
    }
}

}  // namespace
}  // namespace kord::testing
