#include "tools/kord-import/result_tally.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "data/subjects.h"
#include "platform/core/code_page.h"
#include "toolkit/tables/result_rows.h"
#include "toolkit/tables/table_streams.h"

namespace kord::import {
namespace {

// A score of the 100–200 scale in hundredths of a point: digits, then a decimal point or comma
// and at most two digits. Null for anything else.
std::optional<int64_t> ScoreHundredths(std::string_view text) {
    const size_t point = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || whole.size() > 6 || !digits(whole) || fraction.size() > 2 ||
        !digits(fraction) || (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    int64_t value = 0;
    std::from_chars(whole.data(), whole.data() + whole.size(), value);
    value *= 100;
    if (!fraction.empty()) {
        int64_t part = 0;
        std::from_chars(fraction.data(), fraction.data() + fraction.size(), part);
        value += fraction.size() == 1 ? part * 10 : part;
    }
    return value;
}

std::string Padded(size_t number, size_t width) {
    std::string text = std::to_string(number);
    return std::string(width - std::min(width, text.size()), '0') + text;
}

}  // namespace

ResultTally::ResultTally(const ImportConfig& config) : config_(config), counts_(kSubjectCount) {
    // With given codes the tree shows the whole configured division, results or not.
    for (const auto& [names, code] : config.districtCodes) {
        territoryIndex_.emplace(names.first + '\x1f' + names.second,
                                static_cast<int>(territories_.size()));
        territories_.push_back({names.first, names.second});
    }
}

void ResultTally::Reject(const std::string& file, int64_t line, std::string reason) {
    rejections_.push_back({file, line, std::move(reason)});
}

int ResultTally::TerritoryOf(const CandidateRecord& record, std::string& reason) {
    const std::string key = record.region + '\x1f' + record.district;
    if (const auto it = territoryIndex_.find(key); it != territoryIndex_.end()) return it->second;
    if (!config_.assignCodes) {
        reason = "територія «" + record.region + " / " + record.district +
                 "» не має коду в налаштуваннях";
        return -1;
    }
    reason = NameFault(record.region, kLongestRegionName, "області");
    if (reason.empty()) reason = NameFault(record.district, kLongestDistrictName, "району");
    if (!reason.empty()) return -1;
    territoryIndex_.emplace(key, static_cast<int>(territories_.size()));
    territories_.push_back({record.region, record.district});
    return static_cast<int>(territories_.size()) - 1;
}

int ResultTally::SchoolOf(int territory, int type, const std::string& name, std::string& reason) {
    std::string key = std::to_string(territory) + '\x1f' + std::to_string(type) + '\x1f' + name;
    if (const auto it = schoolIndex_.find(key); it != schoolIndex_.end()) return it->second;
    reason = NameFault(name, kLongestSchoolName, "закладу");
    if (!reason.empty()) return -1;
    schoolIndex_.emplace(std::move(key), static_cast<int>(schools_.size()));
    schools_.push_back({territory, type, name});
    return static_cast<int>(schools_.size()) - 1;
}

void ResultTally::Add(const std::string& file, const CandidateRecord& record) {
    ++recordsRead_;
    std::string reason;
    int school = -1;
    if (!record.complete) {
        reason = "у записі бракує полів";
    } else if (record.school.empty()) {
        reason = "немає назви закладу";
    } else if (record.type.empty()) {
        reason = "немає типу закладу";
    } else if (record.region.empty()) {
        reason = "немає області";
    } else if (record.district.empty()) {
        reason = "немає району чи міста";
    } else if (const auto type = config_.typeIds.find(record.type); type == config_.typeIds.end()) {
        reason = "невідомий тип закладу «" + record.type + "»";
    } else if (const int territory = TerritoryOf(record, reason); territory >= 0) {
        school = SchoolOf(territory, type->second, record.school, reason);
    }
    if (school < 0) {
        Reject(file, record.line, std::move(reason));
        return;
    }

    bool counted = false;
    for (size_t i = 0; i < config_.scores.size(); ++i) {
        const std::string& text = record.scores[i];
        if (text.empty()) continue;  // the subject was not taken
        const std::string_view code = kSubjects[config_.scores[i].subject].code;
        const std::optional<int64_t> score = ScoreHundredths(text);
        if (!score) {
            Reject(file, record.line,
                   "бал «" + text + "» з предмета " + std::string(code) + " не є числом");
        } else if (*score < 10000 || *score > 20000) {
            Reject(file, record.line,
                   "бал " + text + " з предмета " + std::string(code) + " поза межами 100–200");
        } else {
            std::vector<tables::BandCounts>& subject = counts_[config_.scores[i].subject];
            if (subject.size() < schools_.size()) subject.resize(schools_.size());
            ++subject[static_cast<size_t>(school)][static_cast<size_t>(tables::BandOf(*score))];
            counted = true;
        }
    }
    if (counted) ++recordsCounted_;
}

std::vector<tables::TableFile> ResultTally::Tables(std::vector<SubjectFigures>& figures) const {
    // Territory codes: given, or assigned in the order of the names' characters, which no
    // locale and no order of the records changes.
    std::map<std::string, std::string> regionCodes = config_.regionCodes;
    std::vector<std::string> districtCodes(territories_.size());
    if (config_.assignCodes) {
        std::map<std::string, std::map<std::string, size_t>> byRegion;
        for (size_t i = 0; i < territories_.size(); ++i)
            byRegion[territories_[i].region][territories_[i].district] = i;
        if (byRegion.size() > 99) throw std::runtime_error("областей більше, ніж 99 кодів");
        size_t regionNumber = 0;
        for (const auto& [region, districts] : byRegion) {
            const std::string prefix = Padded(++regionNumber, 2);
            regionCodes[region] = prefix + "00000000";
            if (districts.size() > 999)
                throw std::runtime_error("в області «" + region + "» районів більше, ніж 999");
            size_t districtNumber = 0;
            for (const auto& [district, index] : districts)
                districtCodes[index] = prefix + Padded(++districtNumber, 3) + "00000";
        }
    } else {
        for (size_t i = 0; i < territories_.size(); ++i)
            districtCodes[i] =
                config_.districtCodes.at({territories_[i].region, territories_[i].district});
    }

    tables::TerritoryTable territoryTable;
    std::map<std::string, int> regionIndex;
    std::vector<std::pair<std::string, std::string>> regionsByCode;
    for (const auto& [name, code] : regionCodes) regionsByCode.push_back({code, name});
    std::sort(regionsByCode.begin(), regionsByCode.end());
    for (const auto& [code, name] : regionsByCode) {
        regionIndex[name] = static_cast<int>(territoryTable.regions.size());
        territoryTable.regions.push_back({code, name});
    }
    std::vector<size_t> byCode(territories_.size());
    for (size_t i = 0; i < byCode.size(); ++i) byCode[i] = i;
    std::sort(byCode.begin(), byCode.end(),
              [&](size_t a, size_t b) { return districtCodes[a] < districtCodes[b]; });
    std::vector<int> districtIndex(territories_.size());
    for (size_t i : byCode) {
        districtIndex[i] = static_cast<int>(territoryTable.districts.size());
        tables::District district;
        district.code = districtCodes[i];
        district.region = regionIndex.at(territories_[i].region);
        district.name = territories_[i].district;
        territoryTable.districts.push_back(std::move(district));
    }

    std::vector<tables::TableFile> files;
    files.push_back({"MDREGIONS", tables::TerritoryStream(territoryTable)});
    files.push_back({"MDSCTYPE", tables::SchoolTypeStream()});
    figures.assign(kSubjectCount, {});
    for (size_t subject = 0; subject < kSubjectCount; ++subject) {
        std::vector<tables::ResultRow> schoolRows;
        const std::vector<tables::BandCounts>& counts = counts_[subject];
        for (size_t school = 0; school < counts.size(); ++school) {
            int candidates = 0;
            for (int count : counts[school]) candidates += count;
            if (candidates == 0) continue;
            const School& of = schools_[school];
            schoolRows.push_back({districtIndex[static_cast<size_t>(of.territory)], of.type,
                                  of.name, candidates,
                                  tables::SharesOf(counts[school], candidates)});
        }
        // The per-school table lists its rows by district, type and name.
        std::sort(schoolRows.begin(), schoolRows.end(),
                  [](const tables::ResultRow& a, const tables::ResultRow& b) {
                      return std::tie(a.district, a.type, a.name) <
                             std::tie(b.district, b.type, b.name);
                  });
        const std::vector<tables::ResultRow> districtRows =
            tables::DistrictRows(schoolRows, territoryTable);
        figures[subject] = {schoolRows.size(), districtRows.size(), 0};
        for (const tables::ResultRow& row : schoolRows)
            figures[subject].candidates += row.candidates;
        const TSubject& names = kSubjects[subject];
        files.push_back(
            {ResourceName(names.perSchoolTable),
             tables::ResultStream(schoolRows, territoryTable, tables::kSchoolNameSize)});
        files.push_back(
            {ResourceName(names.perDistrictTable),
             tables::ResultStream(districtRows, territoryTable, tables::kDistrictNameSize)});
    }
    return files;
}

}  // namespace kord::import
