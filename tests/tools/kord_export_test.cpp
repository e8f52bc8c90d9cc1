// kord-export run as a script runs it: every subject at a region and at a district of the embedded
// tables, the country, a city whose name has a dot, the grid changes of the command line, and its
// errors with their exit codes. The sheets are read back with xlrd.
#include <gmock/gmock.h>
#include <locale.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/export_command/workbook_file_name.h"
#include "data/subjects.h"
#include "platform/core/code_page.h"
#include "platform/ui/grid/view/view_info.h"
#include "tests/app/grid_print/pdf_pages.h"
#include "tests/export/workbook_reading.h"
#include "tools/kord-export/batch_export.h"
#include "tools/kord-export/export_options.h"
#include "tools/kord-export/subject_page.h"

namespace kord::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

// Runs the built kord-export through a shell and checks its exit code, its error output and the
// files it writes against what a TSubjectPageSession in this process gives for the same page and
// territory. FindTerritories picks the codes from the session's own tables, the fixture gives each
// test a folder to write into, and ReadWorkbook, ReadPdf or a comparison script reads the result
// back. A session has to be focused on a territory before its captions or row count are used. The
// last two tests start no tool: they call the batch's naming and the option parser directly.
struct RunResult {
    int exitCode = -1;
    std::string output;  // standard error
};

// `environment`: assignments that the tool runs with, "LC_ALL=uk_UA.UTF-8".
RunResult RunKordExport(const std::string& arguments, const std::string& environment = "") {
    // The order of the redirections matters: standard error goes to the pipe first, then standard
    // output alone goes to /dev/null. The other way round both would be thrown away. A shell
    // splits the arguments, so a name with a space has to go through Quoted.
    const std::string command = (environment.empty() ? "" : "env " + environment + " ") +
                                std::string(KORD_EXPORT) + " " + arguments + " 2>&1 >/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    RunResult result;
    // A message longer than the buffer arrives in pieces of at most 511 bytes, which the loop
    // joins again.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) result.output += buffer;
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not an exit code. Anything but a normal exit becomes -1, which
    // none of the expected codes 0, 1 and 2 can match.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Single quotes keep spaces and other shell characters literal. The text itself must hold no
// single quote, which would end the quoting early.
std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// A region and one of its districts with rows for the subject, and a city named "м.…".
struct Territories {
    std::string region, district, city, cityCaption;
};

// Region and district come from one row of the per-school table, so the region is the district's
// parent and both have data for the subject. They stay empty when the table is empty, as the city
// does when none matches, so the caller has to check. The cursor of the regions table is left
// where the search stopped.
Territories FindTerritories(TSubjectPageSession& session) {
    Territories found;
    TdxMemData& regions = session.Module().mdRegions;
    const TSubjectTables tables =
        session.Module().Subjects()[static_cast<size_t>(session.PageIndex())];
    // With the filter on, IsEmpty and First would see only the rows it lets through; lifted, they
    // answer for the whole table.
    tables.perSchool.SetFiltered(false);
    if (!tables.perSchool.IsEmpty()) {
        tables.perSchool.First();
        found.district = tables.perSchool.FieldByName("ID").Value().AsAnsiString();
        found.region = tables.perSchool.FieldByName("ParentID").Value().AsAnsiString();
    }
    // Switched on whether or not the table had rows, because callers go on to focus territories
    // and count grid rows in the same session.
    tables.perSchool.SetFiltered(true);
    for (regions.First(); !regions.Eof(); regions.Next()) {
        const Variant parent = regions.FieldByName("ParentID").Value();
        // Converted so that it can be compared with the UTF-8 literal below. The search from
        // position 0 accepts only names that begin with "м.", not those that merely contain it.
        const std::string name = AnsiToUtf8(regions.FieldByName("TerName").Value().AsAnsiString());
        // Null is ruled out before the parent is read as text. Rows directly under the country
        // (0000000000) are passed over, so the city found lies below a region.
        if (!parent.IsNull() && parent.AsAnsiString() != "0000000000" && name.rfind("м.", 0) == 0) {
            found.city = regions.FieldByName("ID").Value().AsAnsiString();
            break;
        }
    }
    return found;
}

class KordExport : public ::testing::Test {
protected:
    // The process id and the test's name keep test processes that run side by side out of each
    // other's files. Removing the folder first clears what an earlier process with the same id
    // left if it ended before its destructor ran.
    KordExport() {
        folder_ = fs::temp_directory_path() /
                  ("kord_export_tool_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~KordExport() override { fs::remove_all(folder_); }
    // Only builds the path and creates nothing. The result is not quoted for the shell.
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
    // The number of rows the grid shows for a territory, laid out as the tool lays it out.
    static int RowsShown(int page, const std::string& territory) {
        TSubjectPageSession session(page);
        session.FocusTerritory(territory);
        return session.View().RecordCount();
    }
    fs::path folder_;
};

TEST_F(KordExport, EverySubjectAtARegionAndADistrictGivesOneRowPerGridRow) {
    for (size_t page = 0; page < kSubjectCount; ++page) {
        // Below, odd pages pass this code unchanged and even pages pass it with 32 added to its
        // first letter, which must be an ASCII capital: M is 77, 77 + 32 = 109 is m, so MAT would
        // go in as mAT.
        const std::string code(kSubjects[page].code);
        Territories territories;
        int regionRows = 0, districtRows = 0;
        {
            // The session lives in this block only and is gone before the tool starts; the codes
            // and counts needed later are copied out of it.
            TSubjectPageSession session(static_cast<int>(page));
            territories = FindTerritories(session);
            if (territories.district.empty()) continue;  // a table missing from the build
            session.FocusTerritory(territories.region);
            // The count belongs to the territory focused last, so it is taken before the next
            // focus call.
            regionRows = session.View().RecordCount();
            session.FocusTerritory(territories.district);
            districtRows = session.View().RecordCount();
        }
        ASSERT_GT(regionRows, 0) << code;
        ASSERT_GT(districtRows, 0) << code;
        // Each tuple holds a code, its expected row count and the heading of the first column,
        // which depends on the level: a region lists districts and cities, a district lists
        // schools.
        for (const auto& [territory, rows, band] :
             {std::tuple{territories.region, regionRows, "Район/Місто"},
              std::tuple{territories.district, districtRows, "Навчальний заклад"}}) {
            const std::string out = PathOf(code + territory + ".xls");
            // Subject codes in any letter case.
            const RunResult run =
                RunKordExport((page % 2 ? code : std::string(1, code[0] + 32) + code.substr(1)) +
                              " " + territory + " " + out);
            ASSERT_EQ(run.exitCode, 0) << run.output;
            const WorkbookReading sheet = ReadWorkbook(out);
            ASSERT_TRUE(sheet.ok) << sheet.output;
            // The caption rows, the grid's rows, and the last row that says what the samples are.
            EXPECT_EQ(sheet.One("size"), std::to_string(rows + 3) + " 13") << code << territory;
            // Rows count from 0 and the captions take rows 0 and 1. With 5 grid rows the size is
            // 8, the grid fills rows 2 to 6 and the note is in row 7, which is rows + 2.
            EXPECT_EQ(sheet.One("cell " + std::to_string(rows + 2) + " 0"),
                      "text Демонстраційні дані — не справжні результати")
                << code << territory;
            // In dark red on the sheet's own white (no fill), as readable as the grid's texts.
            EXPECT_THAT(sheet.One("format " + std::to_string(rows + 2) + " 0"),
                        AllOf(HasSubstr("colour=A40000"), HasSubstr("fill=0:")))
                << code << territory;
            EXPECT_EQ(sheet.One("cell 0 0"), std::string("text ") + band) << code << territory;
            EXPECT_EQ(sheet.One("cell 1 2"), "text взяли участь");
            EXPECT_THAT(sheet.One("cell 2 2"), HasSubstr("number ")) << code << territory;
        }
    }
}

// The country shows no grid rows, so its sheet has 0 + 3 rows. The city's name has text after a
// dot that could pass for an extension: .xls has to be added after it, not put in its place.
TEST_F(KordExport, TheCountryGivesTheCaptionRowsOnlyAndACityKeepsTheDotOfItsName) {
    const RunResult country = RunKordExport("UKR 0000000000 " + PathOf("країна.xls"));
    ASSERT_EQ(country.exitCode, 0) << country.output;
    EXPECT_EQ(ReadWorkbook(PathOf("країна.xls")).One("size"), "3 13");

    TSubjectPageSession session(0);
    const Territories territories = FindTerritories(session);
    ASSERT_FALSE(territories.city.empty());
    session.FocusTerritory(territories.city);
    const std::string proposed = session.PageCaption() + " " + session.TerritoryCaption();
    // Guards the premise: without the dot in the name, the rest would prove nothing about it.
    ASSERT_THAT(proposed, HasSubstr(", м."));
    const RunResult city =
        RunKordExport("UKR " + territories.city + " " + Quoted(PathOf(proposed)));
    ASSERT_EQ(city.exitCode, 0) << city.output;
    EXPECT_TRUE(fs::exists(PathOf(proposed + ".xls")));
    // The two entries are the country's workbook and the city's. The iterator lists hidden files
    // too, so a leftover temporary file would be counted.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

TEST_F(KordExport, SortsGroupsAndSummariesAreAppliedInOrderAsAUserWould) {
    TSubjectPageSession session(2);
    const Territories territories = FindTerritories(session);
    const std::string region = territories.region;
    // Descending by count, then by type among equal counts.
    RunResult run = RunKordExport("MAT " + region + " " + PathOf("sorted.xls") +
                                  " --sort C:desc --sort ScTypeID");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const WorkbookReading sorted = ReadWorkbook(PathOf("sorted.xls"));
    // A start above any count expected here, so that the first row passes.
    double previous = 1e9;
    for (const std::string& line : sorted.All("cell")) {
        // The space in the prefix matters: without it rows 10 to 19 would be skipped as caption
        // row 1.
        if (line.rfind("0 ", 0) == 0 || line.rfind("1 ", 0) == 0) continue;
        // A line reads row, column, kind, value. In "12 2 number 57" the first space is at index
        // 2, the two characters after it are "2 ", and what follows the last space is 57.
        // Comparing two characters keeps columns such as 20 out.
        const size_t column = line.find(' ');
        // The count column's numbers; the samples' note below them spans it, empty.
        if (line.substr(column + 1, 2) != "2 " || line.find(" number ") == std::string::npos)
            continue;
        const double count = std::stod(line.substr(line.rfind(' ') + 1));
        EXPECT_LE(count, previous) << line;
        previous = count;
    }
    // Grouped by type, a footer with two summaries on the count column and group footers.
    run = RunKordExport("MAT " + region + " " + PathOf("grouped.xls") +
                        " --group-by ScTypeID --footer C=sum --footer C=max --footer C1Per=average"
                        " --group-footer C=count");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const WorkbookReading grouped = ReadWorkbook(PathOf("grouped.xls"));
    ASSERT_TRUE(grouped.ok) << grouped.output;
    // Row 2, the first below the captions, is a group row with its mark in column 0 and its text
    // in column 1. Grouping puts a column in front, so the count column, 2 in the sorted sheet, is
    // 3 from here on.
    EXPECT_EQ(grouped.One("cell 2 0"), "text -");
    EXPECT_THAT(grouped.One("cell 2 1"), HasSubstr("text Тип : "));
    // The footer: two lines, the sum over the maximum, both numbers under the count column,
    // above the samples' note.
    const std::string size = grouped.One("size");
    // One less than the sheet's row count, which is the index of the samples' note. For a size
    // that begins with 30 this is 29, and the two footer lines are rows 27 and 28.
    const int rows = std::stoi(size.substr(0, size.find(' '))) - 1;
    EXPECT_THAT(grouped.One("cell " + std::to_string(rows - 2) + " 3"), HasSubstr("number "));
    EXPECT_THAT(grouped.One("cell " + std::to_string(rows - 1) + " 3"), HasSubstr("number "));
    // C1Per has a single summary, so it is looked for on the first footer line only.
    EXPECT_THAT(grouped.One("cell " + std::to_string(rows - 2) + " 4"), HasSubstr("number "));
}

// OUT's extension picks the provider: the same grid, with a group and a footer, written as an
// .xlsx is the .xls workbook cell by cell, as openpyxl and xlrd read them.
TEST_F(KordExport, AnXlsxOutIsTheSameSheetAsTheXlsOne) {
    // The braces mark where each run puts its quoted file name; everything else stays the same for
    // both formats.
    const std::string grid = " UKR 0500000000 {} --group-by ScTypeID --footer C=sum";
    for (const char* name : {"Вінницька.xls", "Вінницька.XLSX"}) {
        std::string arguments = grid;
        arguments.replace(arguments.find("{}"), 2, Quoted(PathOf(name)));
        const RunResult run = RunKordExport(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    // The name is written as typed.
    ASSERT_TRUE(fs::exists(PathOf("Вінницька.XLSX")));
    const WorkbookReading comparison =
        RunReader(KORD_XLSX_COMPARE_SCRIPT,
                  Quoted(PathOf("Вінницька.xls")) + " " + Quoted(PathOf("Вінницька.XLSX")));
    EXPECT_TRUE(comparison.ok) << comparison.output;
    EXPECT_THAT(comparison.output, ::testing::StartsWith("compared "));
    // The line that begins with "compared" must be the only one; any further line of the script
    // fails the test.
    EXPECT_EQ(comparison.lines.size(), 1u) << comparison.output;
}

// Both letter cases of the extension have to choose the PDF. The district must fit on one page and
// the region must need at least two, so single and continued printouts are both covered.
TEST_F(KordExport, AnOutEndingInPdfIsThePrintedPages) {
    for (const char* name : {"district.pdf", "region.PDF"}) {
        const bool district = std::string(name) == "district.pdf";
        const RunResult run =
            RunKordExport(std::string("MAT ") + (district ? "0510300000 " : "0500000000 ") +
                          Quoted(PathOf(name)));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const PdfPages pdf = ReadPdf(PathOf(name));
        EXPECT_TRUE(pdf.Landscape()) << pdf.info;
        if (district)
            EXPECT_EQ(pdf.PageCount(), 1) << pdf.info;
        else
            EXPECT_GE(pdf.PageCount(), 2) << pdf.info;
        // The page count checks above let the test go on when they fail; this one stops it, since
        // front and back need at least one page.
        ASSERT_GE(pdf.PageCount(), 1);
        EXPECT_TRUE(pdf.texts.front().contains(
            QString::fromUtf8(district ? "Математика — Вінницька область, м.Жмеринка"
                                       : "Математика — Вінницька область")));
        // QString::arg fills both %1 with the one number, so for 3 pages the last one must read
        // "Сторінка 3 з 3".
        EXPECT_TRUE(
            pdf.texts.back().contains(QString::fromUtf8("Сторінка %1 з %1").arg(pdf.PageCount())));
    }
    // A PDF that cannot be written fails as an export does, leaving what was there.
    fs::create_directories(folder_ / "taken.pdf");
    EXPECT_EQ(RunKordExport("MAT 0510300000 " + PathOf("taken.pdf")).exitCode, 1);
    EXPECT_TRUE(fs::is_directory(folder_ / "taken.pdf"));
}

// Under a locale whose decimal separator is a comma (the users' own), every number of the .xlsx
// (values, summaries, widths, heights) is still the one the .xls holds.
TEST_F(KordExport, UnderTheUkrainianLocaleTheXlsxIsStillTheXlsCellByCell) {
    // Only probes whether the locale is installed. The object is freed at once and this process
    // keeps its own locale; the tool gets the Ukrainian one through its environment.
    const locale_t ukrainian =
        ::newlocale(LC_ALL_MASK, "uk_UA.UTF-8", static_cast<locale_t>(nullptr));
    if (ukrainian == static_cast<locale_t>(nullptr))
        GTEST_SKIP() << "no uk_UA.UTF-8 locale here (test.sh makes one for its run under it)";
    ::freelocale(ukrainian);
    // Averages can have a fraction, which is where a decimal comma would get into the file.
    const std::string grid =
        " MAT 0500000000 {} --group-by ScTypeID --footer C1Per=average --group-footer "
        "C2Per=average --width 1500";
    for (const char* name : {"Вінницька.xls", "Вінницька.xlsx"}) {
        std::string arguments = grid;
        arguments.replace(arguments.find("{}"), 2, Quoted(PathOf(name)));
        const RunResult run = RunKordExport(arguments, "LANG=uk_UA.UTF-8 LC_ALL=uk_UA.UTF-8");
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    const WorkbookReading comparison =
        RunReader(KORD_XLSX_COMPARE_SCRIPT,
                  Quoted(PathOf("Вінницька.xls")) + " " + Quoted(PathOf("Вінницька.xlsx")));
    EXPECT_TRUE(comparison.ok) << comparison.output;
    EXPECT_THAT(comparison.output, ::testing::StartsWith("compared "));
    EXPECT_EQ(comparison.lines.size(), 1u) << comparison.output;
}

TEST_F(KordExport, TheGridIsLaidOutAsWideAsAsked) {
    // The three runs differ only in width: 900, the default of 1280, and 1600.
    ASSERT_EQ(RunKordExport("UKR 0500000000 " + PathOf("narrow.xls") + " --width 900").exitCode, 0);
    ASSERT_EQ(RunKordExport("UKR 0500000000 " + PathOf("default.xls")).exitCode, 0);
    ASSERT_EQ(RunKordExport("UKR 0500000000 " + PathOf("wide.xls") + " --width 1600").exitCode, 0);
    // Takes the first width line, that of the name column, and reads the number after its first
    // space: "0 14640" gives 14640. Without any such line, at(0) throws and the test fails.
    const auto nameWidth = [&](const char* name) {
        const std::string line = ReadWorkbook(PathOf(name)).All("width").at(0);
        return std::stoi(line.substr(line.find(' ') + 1));
    };
    // The name column takes what the fixed columns leave of the width.
    EXPECT_LT(nameWidth("narrow.xls"), nameWidth("default.xls"));
    EXPECT_LT(nameWidth("default.xls"), nameWidth("wide.xls"));
    TSubjectPageSession session(0);
    session.FocusTerritory("0500000000");
    session.LayOut(1600);
    // The same layout made in this process gives the expected number: a header 400 wide must be
    // stored as 400 * 36.6 = 14640.
    EXPECT_EQ(nameWidth("wide.xls"),
              std::lround(session.View().ViewInfo().ColumnHeaders()[0].OwnBounds().Width() * 36.6));
}

// Exit code 2 stands for a command line that cannot be followed, 1 for an export that fails. The
// second text of each pair must appear in the message, so the user learns which argument is meant.
// All cases share one target, which must not exist after any of them.
TEST_F(KordExport, ACommandLineThatCannotBeFollowedNamesItsFaultAndWritesNothing) {
    const std::string out = PathOf("never.xls");
    const std::pair<std::string, std::string> cases[] = {
        {"XYZ 0000000000 " + out, "XYZ"},
        {"UKR 9999999999 " + out, "9999999999"},
        {"UKR 0000000000 " + out + " --sort Nope", "Nope"},
        {"UKR 0000000000 " + out + " --footer C=median", "median"},
        {"UKR 0000000000 " + out + " --group-by SCName", "SCName"},  // the first page's name
        {"UKR 0000000000 " + out + " --footer SCName=sum", "SCName"},
        {"UKR 0000000000 " + out + " --width wide", "wide"},
        {"UKR 0000000000 " + out + " --colour red", "--colour"},
        {"UKR 0000000000", "ФАЙЛ"},
    };
    for (const auto& [arguments, named] : cases) {
        const RunResult run = RunKordExport(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_THAT(run.output, HasSubstr(named)) << arguments;
        EXPECT_FALSE(fs::exists(out)) << arguments;
    }
}

// A folder under the target's name and a missing parent folder both make the export fail after the
// command line was accepted, hence 1 and not 2.
TEST_F(KordExport, AFailedExportSaysWhyExitsWithOneAndLeavesTheTargetAsItWas) {
    fs::create_directories(folder_ / "taken.xls");
    const RunResult intoFolder = RunKordExport("UKR 0000000000 " + PathOf("taken.xls"));
    EXPECT_EQ(intoFolder.exitCode, 1);
    EXPECT_THAT(intoFolder.output, HasSubstr("Can't create the export output file"));
    EXPECT_TRUE(fs::is_directory(folder_ / "taken.xls"));
    const RunResult missing = RunKordExport("UKR 0000000000 " + PathOf("no/such/folder.xls"));
    EXPECT_EQ(missing.exitCode, 1);
    // The first missing folder of the path must still be missing: the tool does not create parents
    // for its target.
    EXPECT_FALSE(fs::exists(folder_ / "no"));
}

// The batch names its files from the territory tree; they are the names the export command
// proposes for the same page and territory in the window.
TEST(KordExportBatchJobs, NameEveryFileAsTheExportCommandProposesIt) {
    TBatchOptions options;
    options.pages = {2};
    options.regions = {"8000000000", "0500000000"};
    const std::vector<TBatchJob> jobs = BatchJobs(LoadTerritoryTree(), options);
    // Makes sure the two regions were expanded into many jobs, so the loop below really checks
    // something.
    ASSERT_GT(jobs.size(), 10u);
    // The same page as in options.pages; a session on another page would give another caption and
    // so other names.
    TSubjectPageSession session(2);
    for (const TBatchJob& job : jobs) {
        ASSERT_TRUE(session.FocusTerritory(job.territory));
        const std::string proposed = WorkbookFileName(
            ProposedExportName(session.PageCaption(), session.TerritoryCaption()), "xls");
        EXPECT_EQ(fs::path(job.file).filename().string(), proposed) << job.territory;
        // A job's file is a relative path, the region's code as the folder and then the workbook's
        // name.
        EXPECT_EQ(fs::path(job.file).parent_path().string(), job.region) << job.territory;
    }
}

// The subject comes back in capitals. The five changes keep the order of the command line,
// whatever their kinds, and --width is not one of them. A sort without ":desc" is ascending.
TEST(KordExportOptions, ReadsTheArgumentsAndKeepsTheChangesInOrder) {
    const TExportOptions options = ParseExportOptions(
        {"mat", "0500000000", "out.xls", "--width", "900", "--sort", "C:desc", "--group-by",
         "ScTypeID", "--footer", "C=sum", "--group-footer", "C1Per=average", "--sort", "SCName"});
    EXPECT_EQ(options.subject, "MAT");
    EXPECT_EQ(options.territory, "0500000000");
    EXPECT_EQ(options.output, "out.xls");
    EXPECT_EQ(options.width, 900);
    ASSERT_EQ(options.actions.size(), 5u);
    EXPECT_EQ(options.actions[0].kind, TGridActionKind::Sort);
    EXPECT_TRUE(options.actions[0].descending);
    EXPECT_EQ(options.actions[1].kind, TGridActionKind::GroupBy);
    EXPECT_EQ(options.actions[2].summary, TcxSummaryKind::skSum);
    EXPECT_EQ(options.actions[3].kind, TGridActionKind::GroupFooter);
    EXPECT_EQ(options.actions[3].summary, TcxSummaryKind::skAverage);
    EXPECT_FALSE(options.actions[4].descending);
    EXPECT_EQ(ParseExportOptions({"UKR", "0000000000", "a.xls"}).width, 1280);
    // In turn: no output, a fourth positional argument, a zero width, an unknown sort direction, a
    // footer without its summary, and an option without a value.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"UKR", "0000000000"},
                                               {"UKR", "0000000000", "a", "b"},
                                               {"UKR", "0000000000", "a", "--width", "0"},
                                               {"UKR", "0000000000", "a", "--sort", "C:up"},
                                               {"UKR", "0000000000", "a", "--footer", "C"},
                                               {"UKR", "0000000000", "a", "--footer"}})
        EXPECT_THROW(ParseExportOptions(bad), ExportUsageError);
}

}  // namespace
}  // namespace kord::testing
