// kord-export: a subject page's grid exported to a workbook without a window, as the viewer's
// export command exports it, or printed to a PDF file as the viewer prints it, after the grid
// changes of the command line.
//
//     kord-export SUBJECT TERRITORY OUT.xls|OUT.xlsx|OUT.pdf [--width PIXELS]
//                 [--sort FIELD[:desc]]... [--group-by FIELD]... [--footer FIELD=KIND]...
//                 [--group-footer FIELD=KIND]...
//
//     kord-export --all OUTDIR [--format xls|xlsx] [--jobs N] [--subject CODE]... [--region ID]...
//     kord-export --list
//
// (tools/kord-export/batch_export.h), each after an optional --tables DIR: the tables of a folder
// that kord-import wrote instead of the program's own. Exit 0 on success; 2 for a command line
// that cannot be followed (nothing is written); 1 when the export fails (the target file is left
// as it was) or the tables do not load.
#include <QApplication>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/export_command/workbook_file_name.h"
#include "app/export_command/workbook_formats.h"
#include "app/grid_print/grid_print.h"
#include "app/shell/table_loading.h"
#include "app/shell/tables_option.h"
#include "export/grid/grid_export.h"
#include "platform/core/exceptions.h"
#include "platform/core/program_version.h"
#include "platform/ui/common/platform_metrics.h"
#include "platform/ui/common/runtime_directory_notice.h"
#include "tools/kord-export/batch_export.h"
#include "tools/kord-export/export_options.h"
#include "tools/kord-export/subject_page.h"
#include "tools/kord-export/user_commands.h"

namespace {

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "kord-export: %s\n", message.c_str());
    return code;
}

// OUT's extension, in any letter case, chooses what is written: ".pdf" the printed pages,
// ".xlsx" the 2007+ workbook, any other name the 97–2003 one (".xls" appended unless it ends so);
// the file is written under the name as typed.
void WriteOutput(const std::string& out, kord::TSubjectPageSession& session) {
    if (kord::EndsWithExtension(out, "pdf")) {
        const kord::TGridPrintHeading heading{QString::fromStdString(session.PageCaption()),
                                              QString::fromStdString(session.TerritoryCaption())};
        if (!kord::WriteGridPdf(QString::fromStdString(out), session.View(), heading))
            throw std::runtime_error("не вдалося записати " + out);
        return;
    }
    const kord::TWorkbookFormat format = kord::WorkbookFormatOfName(out);
    kord::ExportGridAsWorkbook(kord::WorkbookFileName(out, format.extension), &session.Grid(),
                               format, kord::TExportNaming::AsTyped);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (kord::PrintVersionIfAsked(argc, argv, "kord-export")) return 0;
    std::optional<std::string> tablesFolder;
    try {
        tablesFolder = kord::TakeTablesOption(argc, argv);
    } catch (const kord::ETablesOptionError& error) {
        return Fail(2, std::string(error.what()) + "\n" + kord::kExportUsage);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    kord::QuietRuntimeDirectoryNotice();
    QApplication application(argc, argv);
    kord::ApplyPlatformMetrics(application);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::shared_ptr<const kord::TTableSource> tables;
    try {
        tables = kord::TablesOf(tablesFolder);
        // Tables of a folder are checked first: the window would wait for someone to answer the
        // dialog of a table that does not load.
        if (tablesFolder) kord::CheckTables(*tables);
    } catch (const kord::ETableFolderError& error) {
        return Fail(2, error.what());
    } catch (const std::exception& error) {
        return Fail(1, kord::TablesLoadFailureText(error, *tables).toStdString());
    }
    try {
        if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
            std::printf("usage: %s\n", kord::kExportUsage);
            return 0;
        }
        if (arguments.size() == 1 && arguments[0] == "--list") {
            kord::PrintTerritoryTree(stdout, kord::LoadTerritoryTree(tables->Resources()));
            return 0;
        }
        if (!arguments.empty() && arguments[0] == "--all") {
            const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
            kord::TBatchOptions options = kord::ParseBatchOptions(rest);
            options.tablesFolder = tablesFolder.value_or("");
            return kord::RunBatchExport(options, "/proc/self/exe", rest);
        }
        if (arguments.size() >= 3 && arguments[0] == "--worker") {
            const std::vector<std::string> rest(arguments.begin() + 3, arguments.end());
            kord::TBatchOptions options = kord::ParseBatchOptions(rest);
            options.tablesFolder = tablesFolder.value_or("");
            return kord::RunBatchWorker(options, std::stoi(arguments[1]), std::stoi(arguments[2]));
        }
        const kord::TExportOptions options = kord::ParseExportOptions(arguments);
        const std::optional<int> page = kord::SubjectPageIndex(options.subject);
        if (!page)
            throw kord::ExportUsageError(
                "Невідомий предмет " + options.subject +
                ": UKR, UHT, MAT, PHY, CHM, BIO, GEO, ENG, FRE, GER або SPA");
        kord::TSubjectPageSession session(*page, tables);
        if (!session.FocusTerritory(options.territory))
            throw kord::ExportUsageError("Невідома територія " + options.territory);
        session.LayOut(options.width);
        bool firstSort = true;
        for (const kord::TGridAction& action : options.actions) {
            kord::ApplyGridAction(session.View(), action, firstSort);
            if (action.kind == kord::TGridActionKind::Sort) firstSort = false;
        }
        WriteOutput(options.output, session);
    } catch (const kord::ExportUsageError& error) {
        return Fail(2, std::string(error.what()) + "\n" + kord::kExportUsage);
    } catch (const std::exception& error) {
        return Fail(1, kord::MessageWithCauses(error));
    }
    return 0;
}
