// How a batch's files become durable: a worker writes each workbook whole into a hidden staging
// folder beside its final place (REGION/.kord-batch/TERRITORY/NAME), without a sync of its own;
// when every worker has stopped, the coordinator makes all of them durable in one sync of the file
// system, gives each its final name in one rename, and makes the renames durable in a second sync.
// A file is counted written only then. A crash before the first sync leaves staged files at most,
// never a partial file under a final name; a crash while renaming leaves some files named (and
// whole) and the rest staged. The next batch over the folder removes what an interrupted one left
// staged.
#pragma once

#include <string>
#include <vector>

namespace kord {

struct TStagedFile {
    size_t job = 0;  // the job's number in the batch
    unsigned long long bytes = 0;
    std::string staging;  // where it was written
    std::string target;   // its final name
};

// Where a batch writes the file that will be `target`, one of the pages of territory number
// `territory` of the batch.
std::string StagingPathFor(const std::string& target, size_t territory);

// One line of a worker's report of a staged file, and back; false for a line of another kind.
std::string StagedFileLine(const TStagedFile& file);
bool ParseStagedFileLine(const std::string& line, TStagedFile& file);

// Removes the staging folders an interrupted batch left in the folders of `folder`.
void RemoveLeftoverStagedFiles(const std::string& folder);

struct TCommitOutcome {
    int files = 0;
    unsigned long long bytes = 0;
    std::vector<std::string> failures;  // "PATH: REASON"
};

// Makes the staged files of `folder` durable and names them finally, as said above. A file that
// cannot be renamed is a failure and its staged copy is removed.
TCommitOutcome CommitStagedFiles(const std::string& folder, std::vector<TStagedFile> staged);

}  // namespace kord
