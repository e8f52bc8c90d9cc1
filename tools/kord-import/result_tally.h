// The candidates' scores counted per school and subject into the ten bands, and the 24 tables
// made from the counts: the territory and school-type tables, and for each subject one row per
// school and one per district and school type.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/tables/band_shares.h"
#include "toolkit/tables/table_files.h"
#include "tools/kord-import/candidate_file.h"
#include "tools/kord-import/import_config.h"

namespace kord::import {

// A record, or one score of it, that the tables cannot use.
struct Rejection {
    std::string file;
    int64_t line;
    std::string reason;  // Ukrainian
};

struct SubjectFigures {
    size_t schoolRows = 0;
    size_t districtRows = 0;
    int64_t candidates = 0;
};

class ResultTally {
public:
    explicit ResultTally(const ImportConfig& config);

    // Counts the record's scores, or notes why the record or one of its scores cannot be used.
    void Add(const std::string& file, const CandidateRecord& record);

    const std::vector<Rejection>& Rejections() const { return rejections_; }
    int64_t RecordsRead() const { return recordsRead_; }
    int64_t RecordsCounted() const { return recordsCounted_; }  // with at least one score counted

    // The 24 tables named by resource, in the order of the embedded ones; territory codes are
    // assigned here when the configuration asks for it. Throws std::runtime_error when codes
    // run out. `figures` receives each subject's row and candidate counts, in page order.
    std::vector<tables::TableFile> Tables(std::vector<SubjectFigures>& figures) const;

private:
    struct Territory {
        std::string region;  // UTF-8 names as the file writes them
        std::string district;
    };
    struct School {
        int territory;
        int type;
        std::string name;  // UTF-8
    };

    void Reject(const std::string& file, int64_t line, std::string reason);
    // The territory's index, or -1 with the reason in `reason`.
    int TerritoryOf(const CandidateRecord& record, std::string& reason);
    int SchoolOf(int territory, int type, const std::string& name, std::string& reason);

    const ImportConfig& config_;
    std::vector<Territory> territories_;
    std::unordered_map<std::string, int> territoryIndex_;
    std::vector<School> schools_;
    std::unordered_map<std::string, int> schoolIndex_;
    std::vector<std::vector<tables::BandCounts>> counts_;  // [subject][school]
    std::vector<Rejection> rejections_;
    int64_t recordsRead_ = 0;
    int64_t recordsCounted_ = 0;
};

}  // namespace kord::import
