// kord-export --all: the export of every subject page for every region and district into one
// folder per region, by worker processes; and kord-export --list, the territory tree.
//
//     kord-export --all OUTDIR [--format xls|xlsx] [--jobs N] [--subject CODE]... [--region ID]...
//                 [--width PIXELS]
//     kord-export --list
//
// --subject and --region narrow the run to those subjects and to those regions with their
// districts. Each file is named as the export command proposes it and written whole or not at
// all; Ctrl-C lets every worker finish the file it is writing and stops.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/export_command/workbook_formats.h"
#include "platform/core/resources.h"

namespace kord {

struct TTerritoryEntry {
    std::string id;
    std::string parentId;  // empty for the country
    std::string name;      // UTF-8
    int level = 0;         // 0 the country, 1 a region, 2 a district or city
};

// The territory table of the program's tables, or of `tables`, in its order.
std::vector<TTerritoryEntry> LoadTerritoryTree(
    const ResourceDirectory& tables = ProgramResources());
// One line per territory: indented by level, its code, its level and its name.
void PrintTerritoryTree(std::FILE* out, const std::vector<TTerritoryEntry>& tree);

struct TBatchOptions {
    std::string folder;
    TWorkbookFormat format = kXlsWorkbook;
    int jobs = 0;  // 0: one per core, as many as the memory holds
    int width = 1280;
    std::vector<int> pages;            // empty: every subject
    std::vector<std::string> regions;  // empty: every region
    // The folder of the tables (kord-export --tables), which the workers are given too; empty
    // for the program's own.
    std::string tablesFolder;
};

// The options after --all; ExportUsageError for what cannot be followed.
TBatchOptions ParseBatchOptions(const std::vector<std::string>& arguments);

struct TBatchJob {
    int page;
    std::string territory;   // ID
    std::string region;      // the name of the region whose folder receives the file (UTF-8)
    size_t territoryNumber;  // the territory's place among those of the batch, from 0
    // The file under OUTDIR: the region's folder, and the name the export command proposes (the
    // page caption, a space, the territory as the panel names it), with the format's extension.
    std::string file;
};

// Every region and district the options keep, in the tree's order, each with all its pages: a
// worker focuses a territory once and exports its pages one after another.
std::vector<TBatchJob> BatchJobs(const std::vector<TTerritoryEntry>& tree,
                                 const TBatchOptions& options);

// ExportUsageError naming a --region that is no region of the tree.
void RequireKnownRegions(const std::vector<TTerritoryEntry>& tree, const TBatchOptions& options);

// A worker: the jobs of the territories whose number is `worker` modulo `workers`, each written
// whole under its staging name (batch_commit.h) and reported in one line on the standard output
// (the staged file, or "fail\tPATH\tREASON"). Returns the exit code.
int RunBatchWorker(const TBatchOptions& options, int worker, int workers);

// Starts the workers as `program --worker K N` followed by `arguments` (those after --all), shows
// the progress on the error output, makes the staged files durable and names them, and ends with
// the summary: a worker that ended before its last file is named with its exit code or signal and
// the files it never wrote. With --jobs at most one worker per core (more asked for are said to be
// too many); without it one per core, fewer when the memory available would not hold the tables
// of that many (said on the error output). Exit 0; 1 when a file failed; 130 when interrupted;
// ExportUsageError for a region that is none.
int RunBatchExport(const TBatchOptions& options, const std::string& program,
                   const std::vector<std::string>& arguments);

}  // namespace kord
