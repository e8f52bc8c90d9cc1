/*
 * Exports many subject pages for many territories by starting the program again as worker
 * processes and gathering their reports over pipes. The coordinator and each worker build the job
 * list for themselves from the same tables and options, so a job's index and territory number mean
 * the same in all of them and no list is sent. A worker prints one tab-separated line per job it
 * attempts. The coordinator reads until every pipe has ended, waits for the processes, lists what
 * a failed one left unreported, and only then commits the staged files. In each process a signal
 * flag links the handler to the loops.
 */
#include "tools/kord-export/batch_export.h"

#include <poll.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <set>

#include "app/export_command/workbook_file_name.h"
#include "app/shell/table_loading.h"
#include "app/shell/tables_option.h"
#include "data/data_module.h"
#include "data/subjects.h"
#include "export/core/output_file.h"
#include "platform/core/code_page.h"
#include "platform/core/exceptions.h"
#include "tools/kord-export/batch_commit.h"
#include "tools/kord-export/batch_progress.h"
#include "tools/kord-export/batch_worker_count.h"
#include "tools/kord-export/export_options.h"
#include "tools/kord-export/subject_page.h"

namespace kord {
namespace {

namespace fs = std::filesystem;

// Of the type the language lets a signal handler write while ordinary code reads it. It is never
// cleared, so one signal decides both the end of the loops and the exit code 130.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
    interrupted = 1;
}

// Ctrl-C only raises the flag: the file being written is finished, then the loop stops.
void CatchInterrupt() {
    // The zeroed structure leaves SA_RESTART unset, so a signal makes a blocked read or waitpid
    // fail with EINTR, which the coordinator's loops test for.
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// A name of the tables made safe as one folder or file name.
std::string PathPart(std::string name) {
    std::replace(name.begin(), name.end(), '/', '_');
    // An empty part would vanish from the path, and "." or ".." would lead to another folder: ""
    // becomes "_" and ".." becomes "_..".
    return name.empty() || name == "." || name == ".." ? "_" + name : name;
}

// Accepts a number only if stoi used the whole text: "12x" stops after 2 of 3 characters and is
// refused, and a value too large for an int throws and is refused too. An empty value passes the
// length test (0 == 0) and fails only because 0 is below `least`, so `least` has to be 1 or more.
int ParseCount(const std::string& option, const std::string& value, int least) {
    size_t used = 0;
    int number = 0;
    try {
        number = std::stoi(value, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != value.size() || number < least)
        throw ExportUsageError(option + " чекає ціле число, не менше " + std::to_string(least) +
                               ": " + value);
    return number;
}

// The bytes of the tables every worker loads.
int64_t TableBytes(const ResourceDirectory& tables) {
    int64_t bytes = 0;
    for (const ResourceEntry& entry : tables.Entries())
        bytes += static_cast<int64_t>(entry.bytes.size());
    return bytes;
}

}  // namespace

std::vector<TTerritoryEntry> LoadTerritoryTree(const ResourceDirectory& tables) {
    TDataM module;
    TDataM::LoadTableFromResource("mdRegions", module.mdRegions, tables);
    TdxMemData& table = module.mdRegions;
    std::vector<TTerritoryEntry> tree;
    for (table.First(); !table.Eof(); table.Next()) {
        // Read as a Variant to tell a null parent from a value; null and an empty text both end as
        // "", the mark of a root.
        const Variant parent = table.FieldByName("ParentID").Value();
        TTerritoryEntry entry;
        entry.id = table.FieldByName("ID").AsString();
        entry.parentId = parent.IsNull() ? "" : parent.AsAnsiString();
        entry.name = AnsiToUtf8(table.FieldByName("TerName").AsString());
        tree.push_back(std::move(entry));
    }
    // Levels need a second pass, since a parent's row may come after its child's. A row without a
    // parent keeps 0, a child of such a row gets 1, and everything else gets 2, including a row
    // whose parent is not in the table. With "1" at the root, "5" under "1" and "51" under "5",
    // the levels are 0, 1 and 2.
    for (TTerritoryEntry& entry : tree) {
        if (entry.parentId.empty()) continue;
        const auto parent = std::find_if(tree.begin(), tree.end(), [&](const TTerritoryEntry& t) {
            return t.id == entry.parentId;
        });
        entry.level = parent != tree.end() && parent->parentId.empty() ? 1 : 2;
    }
    return tree;
}

void PrintTerritoryTree(std::FILE* out, const std::vector<TTerritoryEntry>& tree) {
    // The empty text padded to a width of twice the level makes the indent: none for level 0, four
    // spaces for level 2.
    for (const TTerritoryEntry& entry : tree)
        std::fprintf(out, "%*s%s %d %s\n", 2 * entry.level, "", entry.id.c_str(), entry.level,
                     entry.name.c_str());
}

TBatchOptions ParseBatchOptions(const std::vector<std::string>& arguments) {
    // tablesFolder stays empty here: --tables is not among these options and would be refused as
    // unknown.
    TBatchOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!argument.starts_with("--")) {
            if (!options.folder.empty()) throw ExportUsageError("Зайвий аргумент " + argument);
            options.folder = argument;
            continue;
        }
        // Every option takes a value, so the next argument is consumed whatever it looks like,
        // even if it starts with "--". An unknown option in last place is therefore reported as
        // lacking its value.
        if (i + 1 == arguments.size()) throw ExportUsageError(argument + " чекає значення");
        const std::string& value = arguments[++i];
        if (argument == "--format") {
            if (value == "xls")
                options.format = kXlsWorkbook;
            else if (value == "xlsx")
                options.format = kXlsxWorkbook;
            else
                throw ExportUsageError("--format чекає xls або xlsx: " + value);
        } else if (argument == "--jobs") {
            options.jobs = ParseCount(argument, value, 1);
        } else if (argument == "--width") {
            options.width = ParseWidthOption(value);
        } else if (argument == "--subject") {
            const std::optional<int> page = SubjectPageIndex(value);
            if (!page) throw ExportUsageError("Невідомий предмет " + value);
            // A subject given twice gives two jobs with the same file; the commit gives the final
            // name once, for the later job.
            options.pages.push_back(*page);
        } else if (argument == "--region") {
            options.regions.push_back(value);
        } else {
            throw ExportUsageError("Невідомий параметр " + argument);
        }
    }
    if (options.folder.empty()) throw ExportUsageError("Не вказано теку для файлів");
    return options;
}

void RequireKnownRegions(const std::vector<TTerritoryEntry>& tree, const TBatchOptions& options) {
    for (const std::string& region : options.regions) {
        // The level is tested as well as the code, so a district's code is refused here. BatchJobs
        // would match it with no region and quietly drop it.
        const bool known = std::any_of(tree.begin(), tree.end(), [&](const TTerritoryEntry& t) {
            return t.level == 1 && t.id == region;
        });
        if (!known)
            throw ExportUsageError("Невідомий регіон " + region +
                                   " (kord-export --list називає регіони з рівнем 1)");
    }
}

// The result must depend on the tree and the options alone: the coordinator and the workers call
// this separately and rely on getting equal lists in equal order.
std::vector<TBatchJob> BatchJobs(const std::vector<TTerritoryEntry>& tree,
                                 const TBatchOptions& options) {
    std::vector<int> pages = options.pages;
    if (pages.empty())
        for (size_t page = 0; page < kSubjectCount; ++page) pages.push_back(static_cast<int>(page));
    std::vector<TBatchJob> jobs;
    size_t territories = 0;
    for (const TTerritoryEntry& entry : tree) {
        if (entry.level == 0) continue;
        // For a district the parent's code is the region's, so a --region filter keeps the region
        // together with its districts.
        const std::string& regionId = entry.level == 1 ? entry.id : entry.parentId;
        if (!options.regions.empty() && std::find(options.regions.begin(), options.regions.end(),
                                                  regionId) == options.regions.end())
            continue;
        const auto region = std::find_if(
            tree.begin(), tree.end(), [&](const TTerritoryEntry& t) { return t.id == regionId; });
        // A row whose parent is missing from the tree still gets a folder, named by the parent's
        // code.
        const std::string regionName = region != tree.end() ? region->name : regionId;
        // The panel names a district after its region (a region by itself).
        const std::string territory =
            entry.level == 1 ? entry.name : regionName + ", " + entry.name;
        for (int page : pages) {
            const std::string name = WorkbookFileName(
                ProposedExportName(std::string(kSubjects[static_cast<size_t>(page)].caption),
                                   territory),
                options.format.extension);
            jobs.push_back({page, entry.id, regionName, territories,
                            (fs::path(PathPart(regionName)) / PathPart(name)).string()});
        }
        // Counts only the territories kept, so the numbers have no gaps and the modulo deals them
        // out evenly: of 5 territories, worker 0 of 2 gets 0, 2 and 4, and worker 1 gets 1 and 3.
        ++territories;
    }
    return jobs;
}

int RunBatchWorker(const TBatchOptions& options, int worker, int workers) {
    // execv puts caught signals back to their default action, so the handler the coordinator
    // installed does not reach this process.
    CatchInterrupt();
    // The coordinator makes the batch durable at once (batch_commit.h), not each file.
    ReplacingFileStream::SetSyncEachCommit(false);
    const std::shared_ptr<const TTableSource> tables =
        TablesOf(options.tablesFolder.empty() ? std::nullopt : std::optional(options.tablesFolder));
    const std::vector<TBatchJob> jobs = BatchJobs(LoadTerritoryTree(tables->Resources()), options);
    // One window for all the worker's files: the tables load once, a territory is focused once
    // for all its pages, and a change of subject only activates another of its pages.
    std::unique_ptr<TSubjectPageSession> session;
    std::string focused;
    // The flag is looked at between jobs only. The index runs over the whole list, not just this
    // worker's share, so the job number in a report is unique in the batch.
    for (size_t index = 0; index < jobs.size() && !interrupted; ++index) {
        const TBatchJob& job = jobs[index];
        if (job.territoryNumber % static_cast<size_t>(workers) != static_cast<size_t>(worker))
            continue;
        // Made at the first job that belongs to this worker, and outside the try: an exception
        // here leaves the function instead of failing one file, and the coordinator then lists the
        // worker's unreported files.
        if (!session)
            session = std::make_unique<TSubjectPageSession>(job.page, tables);
        else if (session->PageIndex() != job.page)
            session->SetPage(job.page);
        // Must be spelled just as the coordinator builds it, since it compares these paths as text
        // to find what was never reported.
        const fs::path path = fs::path(options.folder) / job.file;
        try {
            if (focused != job.territory) {
                if (!session->FocusTerritory(job.territory))
                    throw std::runtime_error("немає території " + job.territory);
                // Set only after the focus succeeded. If it failed, the territory's next page
                // tries again and reports a failure of its own.
                focused = job.territory;
            }
            session->LayOut(options.width);
            TStagedFile staged{index, 0, StagingPathFor(path.string(), job.territoryNumber),
                               path.string()};
            fs::create_directories(fs::path(staged.staging).parent_path());
            ExportGridAsWorkbook(staged.staging, &session->Grid(), options.format);
            // Taken once the export has returned; a missing file throws here and is reported as
            // failed, not as staged.
            staged.bytes = fs::file_size(staged.staging);
            std::printf("%s\n", StagedFileLine(staged).c_str());
        } catch (const std::exception& error) {
            std::printf("fail\t%s\t%s\n", path.c_str(), MessageWithCauses(error).c_str());
        }
        // Standard output is a pipe here and would be buffered in blocks. Flushing after each job
        // moves the progress on at once and keeps earlier reports from being lost if the process
        // is killed.
        std::fflush(stdout);
    }
    // 130 is the shell's convention for SIGINT (128 + 2); SIGTERM ends with it too, as both raise
    // the same flag.
    return interrupted ? 130 : 0;
}

namespace {

// As many workers as asked for, but no more than the cores (saying so); without --jobs one per
// core, fewer when the memory would not hold the tables of that many (saying so); never more than
// the files.
int WorkerCount(const TBatchOptions& options, int64_t tableBytes, int files) {
    // sysconf answers -1 when it cannot tell, which becomes one core.
    const int cores = std::max(1, static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN)));
    if (options.jobs > cores)
        std::fprintf(stderr, "kord-export: --jobs %d: ядер лише %d, тож процесів буде %d\n",
                     options.jobs, cores, cores);
    const int jobs = options.jobs > 0
                         ? std::min(options.jobs, cores)
                         : DefaultWorkerCount(cores, AvailableMemoryBytes(), tableBytes, stderr);
    // With 8 cores, no --jobs, enough memory and 3 files this gives 3. With no files it still
    // gives 1, a worker that finds nothing to do.
    return std::max(1, std::min(jobs, files));
}

// How a worker's process ended, for the summary.
std::string EndOf(int status) {
    if (WIFSIGNALED(status))
        return "сигналом " + std::to_string(WTERMSIG(status)) + " (" +
               ::strsignal(WTERMSIG(status)) + ")";
    // 127 is what the child exits with when execv could not start the program.
    return "з кодом " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

}  // namespace

int RunBatchExport(const TBatchOptions& options, const std::string& program,
                   const std::vector<std::string>& arguments) {
    CatchInterrupt();
    const std::shared_ptr<const TTableSource> tables =
        TablesOf(options.tablesFolder.empty() ? std::nullopt : std::optional(options.tablesFolder));
    CheckTables(*tables);
    const std::vector<TTerritoryEntry> tree = LoadTerritoryTree(tables->Resources());
    // Throws before leftovers are removed or a process is started, so a mistyped region leaves the
    // output folder as it was.
    RequireKnownRegions(tree, options);
    const std::vector<TBatchJob> jobs = BatchJobs(tree, options);
    const int total = static_cast<int>(jobs.size());
    const int workers = WorkerCount(options, TableBytes(tables->Resources()), total);
    // Has to come before the first worker starts: it deletes staging folders by name and would
    // take this batch's files with them.
    RemoveLeftoverStagedFiles(options.folder);
    struct Worker {
        pid_t pid;
        // The read end of the worker's pipe, or -1 once it has ended and been closed.
        int output;
        // Bytes read after the last line break. A line still unfinished when the pipe ends is
        // dropped, so its file counts as unreported.
        std::string pending;
        std::set<std::string> reported;  // the files it told of, written or failed
    };
    std::vector<Worker> running;
    for (int k = 0; k < workers; ++k) {
        int channel[2];
        if (::pipe(channel) != 0) throw std::runtime_error("не вдалося створити канал до процесу");
        // The folder of the tables first, as every command line of the program takes it.
        std::vector<std::string> words = {program};
        if (!options.tablesFolder.empty())
            words.insert(words.end(), {"--tables", options.tablesFolder});
        // The same arguments follow, so that the worker parses the same options and arrives at the
        // same jobs.
        words.insert(words.end(), {"--worker", std::to_string(k), std::to_string(workers)});
        words.insert(words.end(), arguments.begin(), arguments.end());
        // The parent closes its write end straight after the fork. A pipe ends only when its last
        // write end is closed, so one kept open, here or inherited by the next worker, would leave
        // the poll loop waiting for ever.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(channel[1], STDOUT_FILENO);
            ::close(channel[0]);
            ::close(channel[1]);
            // The pointers lead into `words`, which must stay unchanged until execv, and the list
            // must end with a null. execv does not search PATH, so `program` has to be a path. It
            // returns only on failure, and _exit then leaves without flushing output buffers
            // copied from the parent.
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(channel[1]);
        if (pid < 0) throw std::runtime_error("не вдалося запустити процес");
        // The position in `running` is the worker's number K; the search for unwritten files below
        // depends on that.
        running.push_back({pid, channel[0], {}, {}});
    }

    const auto start = std::chrono::steady_clock::now();
    // Evaluated afresh at each call, so the time in the summary also covers the commit and its
    // syncs.
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    TBatchProgress progress(stderr, ::isatty(STDERR_FILENO) != 0, total);
    std::vector<TStagedFile> staged;
    std::vector<std::string> failures;
    bool forwarded = false;
    auto take = [&](Worker& worker, const std::string& line) {
        if (TStagedFile file; ParseStagedFileLine(line, file)) {
            // The path is copied before the next line moves `file` away.
            worker.reported.insert(file.target);
            staged.push_back(std::move(file));
        } else if (line.starts_with("fail\t")) {
            // 5 is the length of "fail" and its tab. In "fail\tout/A.xls\tdisk full" the next tab
            // is at 14, so the path is the 9 characters from 5 and the reason is all that follows,
            // further tabs included.
            const size_t tab = line.find('\t', 5);
            failures.push_back(line.substr(5, tab - 5) + ": " + line.substr(tab + 1));
            worker.reported.insert(line.substr(5, tab - 5));
        } else {
            // Any other text a worker prints is ignored and does not count as a file done.
            return;
        }
        progress.FileDone(elapsed());
    };
    std::vector<pollfd> polled;
    for (;;) {
        // Sent once. A worker that already had the terminal's signal merely sets its flag again.
        // The loop goes on reading afterwards, so the files being finished are still collected.
        if (interrupted && !forwarded) {  // a terminal's Ctrl-C reaches them too; kill does not
            for (const Worker& worker : running) ::kill(worker.pid, SIGINT);
            forwarded = true;
        }
        polled.clear();
        for (const Worker& worker : running)
            if (worker.output >= 0) polled.push_back({worker.output, POLLIN, 0});
        if (polled.empty()) break;
        // A signal landing between the flag test and this call would not cut the wait short; the
        // 200 ms limit bounds that delay.
        if (::poll(polled.data(), polled.size(), 200) < 0) continue;  // interrupted: go round
        for (Worker& worker : running) {
            if (worker.output < 0) continue;
            const auto ready = std::find_if(polled.begin(), polled.end(),
                                            [&](const pollfd& p) { return p.fd == worker.output; });
            // Any event counts, not only POLLIN: a closed pipe may show just POLLHUP, and the read
            // must still happen to see the end.
            if (ready == polled.end() || ready->revents == 0) continue;
            char chunk[4096];
            const ssize_t got = ::read(worker.output, chunk, sizeof chunk);
            if (got <= 0) {
                if (got < 0 && errno == EINTR) continue;
                ::close(worker.output);
                worker.output = -1;
                continue;
            }
            worker.pending.append(chunk, static_cast<size_t>(got));
            // A chunk can hold several lines and part of another: after "…\nfai" the first line is
            // taken and "fai" waits for the next read.
            for (size_t end; (end = worker.pending.find('\n')) != std::string::npos;) {
                take(worker, worker.pending.substr(0, end));
                worker.pending.erase(0, end + 1);
            }
        }
    }
    for (size_t k = 0; k < running.size(); ++k) {
        const Worker& worker = running[k];
        int status = 0;
        while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Code 130 is in order only if the coordinator was interrupted as well. A worker stopped
        // by a signal of its own counts as failed, and its missing files are listed.
        const bool clean = WIFEXITED(status) && (WEXITSTATUS(status) == 0 ||
                                                 (interrupted && WEXITSTATUS(status) == 130));
        if (clean) continue;
        // Worker k had the jobs of every territory whose number is k modulo the workers.
        std::vector<std::string> unwritten;
        for (const TBatchJob& job : jobs) {
            // Must be the same rule by which RunBatchWorker picks its jobs; running.size() equals
            // the N passed to the workers.
            if (job.territoryNumber % running.size() != k) continue;
            const std::string path = (fs::path(options.folder) / job.file).string();
            if (!worker.reported.contains(path)) unwritten.push_back(path);
        }
        failures.push_back("процес " + std::to_string(worker.pid) + " завершився " + EndOf(status) +
                           ", не записавши файлів: " + std::to_string(unwritten.size()));
        for (const std::string& path : unwritten)
            failures.push_back(path + ": не записано, процес " + std::to_string(worker.pid) +
                               " завершився");
    }
    progress.Close();

    // Whole files of an interrupted batch are kept as well.
    TCommitOutcome committed = CommitStagedFiles(options.folder, std::move(staged));
    failures.insert(failures.end(), committed.failures.begin(), committed.failures.end());
    // `committed.files` counts files whose final names were made durable, not reports received, so
    // it can be lower than the progress showed. Megabytes are decimal: 12,340,000 bytes show as
    // 12.3.
    std::fprintf(stderr, "%s: файлів %d з %d, %.1f МБ за %.1f с, помилок %zu\n",
                 interrupted ? "Перервано" : "Готово", committed.files, total,
                 committed.bytes / 1e6, elapsed(), failures.size());
    for (const std::string& failure : failures) std::fprintf(stderr, "  %s\n", failure.c_str());
    // An interruption outranks failures. The flag is read anew here, so a signal during the commit
    // also gives 130, although the commit itself ran to its end.
    if (interrupted) return 130;
    return failures.empty() ? 0 : 1;
}

}  // namespace kord
