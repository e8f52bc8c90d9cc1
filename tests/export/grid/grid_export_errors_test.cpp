// The export's entry: which exporter a view gets, the extension rule, and failures that leave
// the grid and any earlier file as they were.
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "export/grid/banded_table_view_export.h"
#include "grid_export_fixture.h"
#include "platform/core/texts/export_strings.h"

namespace kord::testing {
namespace {

// Binary mode keeps line ends untranslated, so two results compare byte for byte. A file that
// cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ExportFileName, TheExtensionReplacesWhatFollowsTheLastDotOfTheName) {
    // Pairs of a given name and the expected one. A dot counts only after the last separator, so
    // the one in "out.old" is left alone and the extension is appended. A trailing dot is
    // replaced, not doubled.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\out\\report.txt", "C:\\out\\report.xls"},
        {"C:\\out.old\\report", "C:\\out.old\\report.xls"},
        {"report.", "report.xls"},
        {"report", "report.xls"},
        {"/home/user/out.old/report", "/home/user/out.old/report.xls"},
        {"C:report", "C:report.xls"},
        // The rule as it stands: a territory caption with a dot loses what follows it.
        {"Математика Вінницька область, м.Жмеринка", "Математика Вінницька область, м.xls"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(ChangeExportFileExtension(name, "xls"), expected) << name;
    // An empty extension means no change; the old extension is not stripped.
    EXPECT_EQ(ChangeExportFileExtension("C:\\out\\report.txt", ""), "C:\\out\\report.txt");
}

// A view of a kind the export has no exporter for.
class CardLikeView : public TcxCustomGridView {
public:
    using TcxCustomGridView::TcxCustomGridView;
    // Claims to be a table and must still be refused, so the choice of an exporter cannot rest on
    // Kind() alone.
    TcxGridViewKind Kind() const override { return TcxGridViewKind::Table; }
};

class ExportEntry : public GridExportTest {};

TEST_F(ExportEntry, BandedAndPlainTableViewsHaveExportersAndNothingElse) {
    // The lookup returns the exporter's factory function, so comparing addresses is enough and no
    // exporter has to be built.
    EXPECT_EQ(ExporterClassFor(subject.view), &TcxGridBandedTableViewExport::New);
    TcxGrid grid;
    auto& table = grid.CreateView<TcxGridTableView>();
    EXPECT_EQ(ExporterClassFor(&table), &TcxGridTableViewExport::New);
    CardLikeView other(grid);
    // EXPECT_THROW checks only the type of the exception. The inner block checks its text and
    // throws it on for the outer check.
    EXPECT_THROW(
        {
            try {
                ExporterClassFor(&other);
            } catch (const EcxGridExport& error) {
                EXPECT_STREQ(error.what(), "Grid view does not exist");
                throw;
            }
        },
        EcxGridExport);
    // A missing view is refused in the same way as a view of an unknown kind.
    EXPECT_THROW(ExporterClassFor(nullptr), EcxGridExport);
    // The text is a key of the override table.
    cxSetResourceString(scxNotExistGridView, Utf8ToAnsi("Немає подання"));
    try {
        ExporterClassFor(nullptr);
    } catch (const EcxGridExport& error) {
        EXPECT_STREQ(error.what(), "Немає подання");
    }
    // The replacement would otherwise stay in force for later tests that expect the built-in text.
    cxSetResourceString(scxNotExistGridView, scxNotExistGridView.builtIn);
}

TEST_F(ExportEntry, NoGridWritesNothingAndAGridWithoutViewsIsRefused) {
    // A null grid is a silent no-op, whereas a grid without views is an error. Neither may leave a
    // file behind.
    ExportGridToWorkbook(PathOf("none.xls"), nullptr, true, true, true, "xls");
    EXPECT_FALSE(std::filesystem::exists(PathOf("none.xls")));
    TcxGrid empty;
    EXPECT_THROW(ExportGridToWorkbook(PathOf("empty.xls"), &empty, true, true, true, "xls"),
                 EcxGridExport);
    EXPECT_FALSE(std::filesystem::exists(PathOf("empty.xls")));
}

TEST_F(ExportEntry, AFileThatCannotBeCreatedIsReportedAsSuch) {
    subject.Attach({{"Гімназія", 3, 12}});
    try {
        // The fixture creates only its own folder, so "missing/folder" does not exist and the
        // output file cannot be created.
        ExportGridToWorkbook(PathOf("missing/folder/out.xls"), &subject.grid, true, true, true,
                             "xls");
        // Does not leave the test, unlike FAIL, so the lock is still checked afterwards.
        ADD_FAILURE() << "no error";
    } catch (const EcxGridExport& error) {
        EXPECT_STREQ(error.what(), "Can't create the export output file");
    }
    // The grid's update lock has to be released on the failing path too, or the grid would stay
    // frozen for the user.
    EXPECT_FALSE(subject.grid.UpdateLocked());
}

TEST_F(ExportEntry, AFailingExportKeepsTheOldFileByteForByteAndUnlocksTheGrid) {
    // Two rows are needed so that the failure can strike at the second, with the first already
    // handled.
    subject.Attach({{"Гімназія", 3, 12}, {"Ліцей", 5, 30}});
    const std::string path = PathOf("kept.xls");
    ExportGridToWorkbook(path, &subject.grid, true, true, true, "xls");
    const std::string before = ReadBytes(path);
    // Without this check an unreadable file would compare as empty both times and the test would
    // prove nothing.
    ASSERT_FALSE(before.empty());
    // Set only after the first export, which has to succeed to leave a file worth keeping.
    subject.name->OnGetDisplayText = [](const TcxGridColumn&, const TcxGridRecord& record,
                                        std::string&) {
        if (record.Index == 1) throw EConvertError("broken text");
    };
    // The hook's own exception must arrive unchanged, not wrapped as an EcxGridExport.
    EXPECT_THROW(ExportGridToWorkbook(path, &subject.grid, true, true, true, "xls"), EConvertError);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_FALSE(subject.grid.UpdateLocked());
    // The folder belongs to this test alone, so the single entry is kept.xls.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                            std::filesystem::directory_iterator()),
              1);  // no temporary file left behind
}

TEST_F(ExportEntry, TheExtensionRuleDecidesTheFileWritten) {
    subject.Attach({{"Гімназія", 3, 12}});
    // What follows the last dot is taken for an extension, so "Жмеринка" gives way to "xls".
    ExportGridToWorkbook(PathOf("Математика м.Жмеринка"), &subject.grid, true, true, true, "xls");
    EXPECT_TRUE(std::filesystem::exists(PathOf("Математика м.xls")));
}

}  // namespace
}  // namespace kord::testing
