// The candidates' scores counted per school and subject into the ten bands, and the 24 tables
// made from the counts: the territory and school-type tables, and for each subject one row per
// school and one per district and school type. What cannot be used goes to the report, grouped
// by reason; what is left out by rule (candidates without a school, school types left out,
// scores whose status does not count) is only counted, for the summary.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/tables/band_shares.h"
#include "toolkit/tables/table_files.h"
#include "toolkit/tables/territories.h"
#include "tools/kord-import/candidate_file.h"
#include "tools/kord-import/import_config.h"
#include "tools/kord-import/import_report.h"

namespace kord::import {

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

    const ImportReport& Report() const { return report_; }
    int64_t RecordsRead() const { return recordsRead_; }
    int64_t RecordsCounted() const { return recordsCounted_; }  // with at least one score counted
    int64_t WithoutSchool() const { return withoutSchool_; }
    // Candidates of the school types left out, by type; scores not counted, by status.
    const std::map<std::string, int64_t>& SkippedTypes() const { return skippedTypes_; }
    const std::map<std::string, int64_t>& UncountedStatuses() const { return uncountedStatuses_; }
    // The year most of the candidates' types name ("… 2019 року"), or 0.
    int YearOfCandidates() const;

    // The lines that say what was left out by rule, for the summary and the report.
    std::vector<std::string> SummaryLines() const;

    // The 24 tables named by resource, in the order of the embedded ones; territory codes are
    // assigned here when the configuration asks for it. Throws std::runtime_error when codes
    // run out. `figures` receives each subject's row and candidate counts, in page order.
    std::vector<tables::TableFile> Tables(std::vector<SubjectFigures>& figures) const;

private:
    struct Territory {
        std::string region;  // UTF-8 names as the tables write them
        std::string district;
        int tableDistrict = -1;  // its place in the program's territory table, for codes = table
    };
    struct School {
        int territory;
        int type;
        std::string name;  // UTF-8
    };

    // The territory's index, or -1 with the reason in `reason`.
    int TerritoryOf(const CandidateRecord& record, std::string& reason);
    int SchoolOf(int territory, int type, std::string_view name, std::string& reason);
    // The type of the record's type text, kSkippedType, or 0 with the reason.
    int TypeOf(std::string_view type, std::string& reason);
    void CountScores(const std::string& file, const CandidateRecord& record, int school);
    void NoteYear(std::string_view candidateType);
    tables::TerritoryTable TerritoryTableOf(std::vector<int>& districtIndex) const;

    const ImportConfig& config_;
    tables::TerritoryTable programTerritories_;  // for codes = table
    std::map<std::string, int> programRegions_;
    std::map<std::pair<int, std::string>, int> programDistricts_;
    std::vector<Territory> territories_;
    std::unordered_map<std::string, int> territoryIndex_;
    std::vector<School> schools_;
    std::unordered_map<std::string, int> schoolIndex_;
    std::vector<std::vector<tables::BandCounts>> counts_;  // [subject][school]
    ImportReport report_;
    int64_t recordsRead_ = 0;
    int64_t recordsCounted_ = 0;
    int64_t withoutSchool_ = 0;
    std::map<std::string, int64_t> skippedTypes_;
    std::map<std::string, int64_t> uncountedStatuses_;
    std::map<int, int64_t> years_;
};

}  // namespace kord::import
