/*
 * Turns exam records into in-memory counts and then into table streams, in two phases. Add takes
 * one record at a time, resolves its type, territory and school to small integers, and raises one
 * band counter per accepted score. Those integers are positions in territories_ and schools_,
 * which only grow, so an index stays valid for the life of the tally. Tables comes after the last
 * Add: it numbers the districts through TerritoryTableOf, builds the rows of each subject from the
 * counters and changes no member. A record that cannot be resolved ends in the report with its
 * reason, while one left out by rule only raises a counter.
 */
#include "tools/kord-import/result_tally.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "data/subjects.h"
#include "toolkit/tables/result_rows.h"
#include "toolkit/tables/table_streams.h"

namespace kord::import {
namespace {

// A score of the 100–200 scale in hundredths of a point: digits, then a decimal point or comma
// and at most two digits. Null for anything else.
std::optional<int64_t> ScoreHundredths(std::string_view text) {
    // The first point or comma splits the text, so "180,5" gives "180" and "5". A second separator
    // stays in the fraction and fails the digit check there.
    const size_t point = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Six whole digits at most keep the value far inside int64_t, and the digits-only check means
    // from_chars below cannot fail on the whole part. ".5" is refused for its empty whole part and
    // "180." for a separator with nothing after it, while plain "180" passes.
    if (whole.empty() || whole.size() > 6 || !digits(whole) || fraction.size() > 2 ||
        !digits(fraction) || (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    int64_t value = 0;
    std::from_chars(whole.data(), whole.data() + whole.size(), value);
    value *= 100;
    if (!fraction.empty()) {
        int64_t part = 0;
        std::from_chars(fraction.data(), fraction.data() + fraction.size(), part);
        // One fraction digit counts tenths and two count hundredths: "180,5" gives 18000 + 50 =
        // 18050, but "180,05" gives 18000 + 5 = 18005.
        value += fraction.size() == 1 ? part * 10 : part;
    }
    return value;
}

// Pads with zeros on the left, so 7 at width 3 gives "007". The min keeps the unsigned subtraction
// from wrapping when the number is already wider than the width; such a number comes back whole.
std::string Padded(size_t number, size_t width) {
    std::string text = std::to_string(number);
    return std::string(width - std::min(width, text.size()), '0') + text;
}

// Joins two names into one map key. The control character between them keeps the pairs ("ab", "c")
// and ("a", "bc") apart, which plain joining would merge.
std::string Key(std::string_view a, std::string_view b) {
    std::string key(a);
    key += '\x1f';
    key += b;
    return key;
}

// Ukrainian alphabetical order, whatever the user's locale: "Івано-Франківська область" after
// "Житомирська область", not before every other name as its code points would put it.
class UkrainianOrder {
public:
    UkrainianOrder() {
        UErrorCode status = U_ZERO_ERROR;
        collator_.reset(ucol_open("uk", &status));
        // Without a collator the order falls back to comparing bytes, so a missing locale service
        // changes the order of the names but does not stop the import. ICU's warnings, such as a
        // fallback to another locale, do not count as failures here.
        if (U_FAILURE(status)) collator_.reset();
    }
    // Used both as a map's ordering and for sorting. Since a tie of the collator is broken by
    // bytes, two names are equivalent only when they are identical; otherwise the map in
    // TerritoryTableOf would merge two regions into one.
    bool operator()(const std::string& a, const std::string& b) const {
        if (!collator_) return a < b;
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result =
            ucol_strcollUTF8(collator_.get(), a.data(), static_cast<int32_t>(a.size()), b.data(),
                             static_cast<int32_t>(b.size()), &status);
        // Names equal to the collator still get an order of their own.
        return result == UCOL_EQUAL || U_FAILURE(status) ? a < b : result == UCOL_LESS;
    }

private:
    // Lets unique_ptr release the collator with ICU's own closing function. It also makes the
    // order object movable but not copyable, so its users hold it by reference.
    struct Closer {
        void operator()(UCollator* collator) const { ucol_close(collator); }
    };
    std::unique_ptr<UCollator, Closer> collator_;
};

}  // namespace

// The configuration is kept by reference, so it must outlive the tally. The counters start with
// one empty list per subject and grow as schools appear.
ResultTally::ResultTally(const ImportConfig& config) : config_(config), counts_(kSubjectCount) {
    if (config.codes == CodeSource::Table) {
        programTerritories_ = tables::BuildTerritories();
        // Positions in the program's table are looked up by name later. A district's key includes
        // its region's position, because districts of different regions may share a name; emplace
        // keeps the first of two equal keys.
        for (size_t i = 0; i < programTerritories_.regions.size(); ++i)
            programRegions_.emplace(programTerritories_.regions[i].name, static_cast<int>(i));
        for (size_t i = 0; i < programTerritories_.districts.size(); ++i) {
            const tables::District& district = programTerritories_.districts[i];
            programDistricts_.emplace(std::pair{district.region, district.name},
                                      static_cast<int>(i));
        }
    }
    // With given codes the tree shows the whole configured division, results or not.
    for (const auto& [names, code] : config.districtCodes) {
        // The index is the list's size before the push, so the map and territories_ must be
        // extended together. The -1 marks a territory with no place in the program's table.
        territoryIndex_.emplace(Key(names.first, names.second),
                                static_cast<int>(territories_.size()));
        territories_.push_back({names.first, names.second, -1});
    }
}

// Tries the names as the record has them, then the renamed ones, and adds a territory only after
// it passes the check of the configured code source. A refusal is not remembered, so each later
// record of the same territory is checked again and brings its own reason.
int ResultTally::TerritoryOf(const CandidateRecord& record, std::string& reason) {
    const std::string key = Key(record.region, record.district);
    if (const auto it = territoryIndex_.find(key); it != territoryIndex_.end()) return it->second;
    // Names changed since the tables were made: as the files write them → as the tables do.
    std::string region(record.region);
    if (const auto it = config_.regionRenames.find(region); it != config_.regionRenames.end())
        region = it->second;
    std::string district(record.district);
    // The district's rename is keyed by the region as the record spells it, not by the renamed
    // region, so record.region is used here although region may have changed above.
    if (const auto it = config_.districtRenames.find({std::string(record.region), district});
        it != config_.districtRenames.end())
        district = it->second;
    // Messages quote the record's own spelling, which is what can be searched for in the input
    // file, not the renamed form.
    const std::string where =
        "«" + std::string(record.region) + " / " + std::string(record.district) + "»";
    Territory territory{region, district, -1};
    switch (config_.codes) {
        case CodeSource::Given:
            // The constructor entered each configured pair into territoryIndex_, so a pair that
            // passes this check is found below and no new territory is added.
            if (!config_.districtCodes.contains({region, district})) {
                reason = "територія " + where + " не має коду в налаштуваннях";
                return -1;
            }
            break;
        case CodeSource::Table: {
            const auto inRegion = programRegions_.find(region);
            if (inRegion == programRegions_.end()) {
                reason = "області «" + std::string(record.region) +
                         "» немає в таблиці територій програми";
                return -1;
            }
            const auto found = programDistricts_.find({inRegion->second, district});
            if (found == programDistricts_.end()) {
                reason = "району чи міста " + where + " немає в таблиці територій програми";
                return -1;
            }
            territory.tableDistrict = found->second;
            break;
        }
        case CodeSource::Assign:
        case CodeSource::AssignAlphabetical:
            // The names become part of the tables here without a match in an existing list, so
            // their fitness is checked now. The first fault found is the one reported.
            reason = NameFault(region, kLongestRegionName, "області");
            if (reason.empty()) reason = NameFault(district, kLongestDistrictName, "району");
            if (!reason.empty()) return -1;
            break;
    }
    // Two spellings of one territory (before and after a rename) are one territory.
    const auto [it, added] =
        territoryIndex_.try_emplace(Key(region, district), static_cast<int>(territories_.size()));
    if (added) territories_.push_back(std::move(territory));
    territoryIndex_.emplace(key, it->second);
    return it->second;
}

// A school is identified by territory, type and exact name together, so the same name under two
// types gives two schools. The name is checked once, when the school is first seen; a refused name
// is not stored and is checked again next time.
int ResultTally::SchoolOf(int territory, int type, std::string_view name, std::string& reason) {
    std::string key = std::to_string(territory) + '\x1f' + std::to_string(type) + '\x1f';
    key += name;
    if (const auto it = schoolIndex_.find(key); it != schoolIndex_.end()) return it->second;
    reason = NameFault(std::string(name), kLongestSchoolName, "закладу");
    if (!reason.empty()) return -1;
    schoolIndex_.emplace(std::move(key), static_cast<int>(schools_.size()));
    schools_.push_back({territory, type, std::string(name)});
    return static_cast<int>(schools_.size()) - 1;
}

// The result 0 means failure and always comes with a reason, so configured type ids have to be
// other than 0. An unknown type is either left out by rule or a fault, as the configuration says.
int ResultTally::TypeOf(std::string_view type, std::string& reason) {
    const auto it = config_.typeIds.find(std::string(type));
    if (it != config_.typeIds.end()) return it->second;
    if (config_.skipUnknownTypes) return kSkippedType;
    reason = "невідомий тип закладу «" + std::string(type) + "»";
    return 0;
}

void ResultTally::Add(const std::string& file, const CandidateRecord& record) {
    // Raised before any check, so faulty and left-out records are part of the total as well.
    ++recordsRead_;
    // The fields of a faulty record are not used at all: it adds nothing to the years or to the
    // candidates without a school.
    if (record.fault != RecordFault::None) {
        report_.Add(file, record.line,
                    record.fault == RecordFault::FieldCount
                        ? "кількість полів запису не така, як у заголовку"
                        : "запис не в кодуванні файлу",
                    record.faultDetail);
        return;
    }
    // Comes before the school checks, so candidates without a school also have a say in the year.
    NoteYear(record.candidateType);
    // Past years' graduates and students have no school: every column of the school is empty.
    if (record.school.empty() && record.type.empty() && record.region.empty() &&
        record.district.empty()) {
        ++withoutSchool_;
        return;
    }
    // From here on a record has some of the school's columns but perhaps not all; a partly filled
    // one is a fault to report. The chain stops at the first missing column, so one record gives
    // one reason.
    std::string reason;
    int school = -1;
    if (record.school.empty()) {
        reason = "немає назви закладу";
    } else if (record.type.empty()) {
        reason = "немає типу закладу";
    } else if (record.region.empty()) {
        reason = "немає області";
    } else if (record.district.empty()) {
        // The type is resolved before the territory, so a left-out type returns without creating a
        // territory or school entry. When TypeOf gives 0 it has filled the reason, no branch runs,
        // and school stays -1 for the report below.
        reason = "немає району чи міста";
    } else if (const int type = TypeOf(record.type, reason); type == kSkippedType) {
        ++skippedTypes_[std::string(record.type)];
        return;
    } else if (type != 0) {
        if (const int territory = TerritoryOf(record, reason); territory >= 0)
            school = SchoolOf(territory, type, record.school, reason);
    }
    if (school < 0) {
        report_.Add(file, record.line, reason);
        return;
    }
    CountScores(file, record, school);
}

// Handles each subject on its own: a bad score is reported and the record's other scores still
// count. One record can therefore add several report entries and still be counted.
void ResultTally::CountScores(const std::string& file, const CandidateRecord& record, int school) {
    bool counted = false;
    for (size_t i = 0; i < config_.subjects.size(); ++i) {
        // Two numberings meet here: i follows the configured columns, as record.subjects does,
        // while config_.subjects[i].subject is the place in kSubjects and counts_.
        const SubjectValues& values = record.subjects[i];
        const std::string code(kSubjects[config_.subjects[i].subject].code);
        if (config_.subjects[i].status.Given()) {
            if (values.status.empty() && values.score.empty()) continue;  // not taken
            // A status outside the configured set is tallied, not reported, and its score is not
            // even parsed. A score with an empty status lands here too, unless the set holds the
            // empty status.
            if (!config_.countingStatuses.contains(std::string(values.status))) {
                ++uncountedStatuses_[values.status.empty() ? "без статусу"
                                                           : std::string(values.status)];
                continue;
            }
            if (values.score.empty()) {
                report_.Add(file, record.line,
                            "бал з предмета " + code + " зараховано, а його немає",
                            "статус «" + std::string(values.status) + "»");
                continue;
            }
        } else if (values.score.empty()) {
            continue;  // the subject was not taken
        }
        const std::optional<int64_t> score = ScoreHundredths(values.score);
        if (!score) {
            report_.Add(file, record.line, "бал з предмета " + code + " не є числом",
                        "«" + std::string(values.score) + "»");
        } else if (*score < 10000 || *score > 20000) {
            report_.Add(file, record.line, "бал з предмета " + code + " поза межами 100–200",
                        std::string(values.score));
        } else {
            std::vector<tables::BandCounts>& subject = counts_[config_.subjects[i].subject];
            // The list is stretched only when a score needs it; resize keeps the old counts and
            // zeroes the new ones. A subject's list can thus be shorter than schools_, and readers
            // must go by its own size.
            if (subject.size() < schools_.size()) subject.resize(schools_.size());
            ++subject[static_cast<size_t>(school)][static_cast<size_t>(tables::BandOf(*score))];
            counted = true;
        }
    }
    // Raised once per record however many subjects counted, so it counts candidates, not scores.
    if (counted) ++recordsCounted_;
}

void ResultTally::NoteYear(std::string_view candidateType) {
    // "Випускник закладу загальної середньої освіти 2019 року": the year of this year's leavers.
    const size_t suffix = candidateType.rfind(" року");
    if (suffix == std::string_view::npos || suffix < 4) return;
    int year = 0;
    const char* begin = candidateType.data() + suffix - 4;
    const auto [end, error] = std::from_chars(begin, begin + 4, year);
    if (error == std::errc() && end == begin + 4 && year >= 2000 && year <= 2999) ++years_[year];
}

int ResultTally::YearOfCandidates() const {
    // The map runs in ascending years and max_element keeps the first of equals, so a tie goes to
    // the earlier year: 500 each for 2018 and 2019 gives 2018.
    const auto most =
        std::max_element(years_.begin(), years_.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == years_.end() ? 0 : most->first;
}

// Each line appears only when its count or map has something in it, so the result is empty when
// nothing was left out by rule.
std::vector<std::string> ResultTally::SummaryLines() const {
    std::vector<std::string> lines;
    if (withoutSchool_ != 0)
        lines.push_back("Учасників без закладу освіти (випускники минулих років, студенти): " +
                        std::to_string(withoutSchool_));
    if (!skippedTypes_.empty())
        lines.push_back("Не враховано учасників закладів, яких немає в таблиці типів: " +
                        CountsText(skippedTypes_));
    if (!uncountedStatuses_.empty())
        lines.push_back("Не зараховано балів за статусом: " + CountsText(uncountedStatuses_));
    return lines;
}

// Besides the table, fills districtIndex, which leads from a position in territories_ to a row of
// table.districts. Tables needs both from the same call, because the schools know their territory
// only by the first numbering. A territory that gets no row keeps -1.
tables::TerritoryTable ResultTally::TerritoryTableOf(std::vector<int>& districtIndex) const {
    tables::TerritoryTable table;
    districtIndex.assign(territories_.size(), -1);
    if (config_.codes == CodeSource::Table) {
        // The program's territories that have results, in its order and with its codes.
        std::vector<bool> used(territories_.size(), false);
        for (const std::vector<tables::BandCounts>& subject : counts_) {
            for (size_t school = 0; school < subject.size(); ++school) {
                const bool any = std::any_of(subject[school].begin(), subject[school].end(),
                                             [](int count) { return count != 0; });
                // A school whose scores were all refused does not bring its territory into the
                // table; one non-zero band in one subject is enough to do so.
                if (any) used[static_cast<size_t>(schools_[school].territory)] = true;
            }
        }
        std::vector<int> byTableDistrict(programTerritories_.districts.size(), -1);
        for (size_t i = 0; i < territories_.size(); ++i)
            if (used[i])
                byTableDistrict[static_cast<size_t>(territories_[i].tableDistrict)] =
                    static_cast<int>(i);
        std::vector<int> regionIndex(programTerritories_.regions.size(), -1);
        // Walking the program's districts in their own order keeps that order in the output.
        // Regions are renumbered on first use: if the used districts belong to regions 3 and 5, in
        // that order, these become 0 and 1, and district.region is rewritten to match.
        for (size_t d = 0; d < byTableDistrict.size(); ++d) {
            if (byTableDistrict[d] < 0) continue;
            tables::District district = programTerritories_.districts[d];
            int& region = regionIndex[static_cast<size_t>(district.region)];
            if (region < 0) {
                region = static_cast<int>(table.regions.size());
                table.regions.push_back(
                    programTerritories_.regions[static_cast<size_t>(district.region)]);
            }
            district.region = region;
            // Several spellings may have led to the same district.
            for (size_t i = 0; i < territories_.size(); ++i)
                if (territories_[i].tableDistrict == static_cast<int>(d))
                    districtIndex[i] = static_cast<int>(table.districts.size());
            table.districts.push_back(std::move(district));
        }
        return table;
    }

    // A copy, because assigning codes below adds to it while the configuration stays as it is.
    std::map<std::string, std::string> regionCodes = config_.regionCodes;
    std::vector<std::string> districtCodes(territories_.size());
    if (config_.codes == CodeSource::Given) {
        for (size_t i = 0; i < territories_.size(); ++i)
            districtCodes[i] =
                config_.districtCodes.at({territories_[i].region, territories_[i].district});
    } else {
        // Assigned in the order of the names: by code points, which no locale and no order of
        // the records changes, or alphabetically in Ukrainian.
        const bool alphabetical = config_.codes == CodeSource::AssignAlphabetical;
        // Both the collator and the comparison must live longer than byRegion, which calls them
        // through references; declaring them first ensures it.
        const UkrainianOrder ukrainian;
        auto less = [&](const std::string& a, const std::string& b) {
            return alphabetical ? ukrainian(a, b) : a < b;
        };
        std::map<std::string, std::vector<size_t>, decltype(less)> byRegion(less);
        for (size_t i = 0; i < territories_.size(); ++i)
            byRegion[territories_[i].region].push_back(i);
        // A region's number has two digits and a district's three, so a larger count would
        // lengthen the code and break its layout. Throwing comes before any table is made.
        if (byRegion.size() > 99) throw std::runtime_error("областей більше, ніж 99 кодів");
        size_t regionNumber = 0;
        for (auto& [region, districts] : byRegion) {
            const std::string prefix = Padded(++regionNumber, 2);
            // A code has ten digits: region 12 gets "1200000000", and its seventh district "12" +
            // "007" + "00000" = "1200700000". Numbers start at 1, so no district's code equals
            // that of its region.
            regionCodes[region] = prefix + "00000000";
            if (districts.size() > 999)
                throw std::runtime_error("в області «" + region + "» районів більше, ніж 999");
            std::sort(districts.begin(), districts.end(), [&](size_t a, size_t b) {
                return less(territories_[a].district, territories_[b].district);
            });
            size_t districtNumber = 0;
            for (size_t index : districts)
                districtCodes[index] = prefix + Padded(++districtNumber, 3) + "00000";
        }
    }
    std::map<std::string, int> regionIndex;
    // The pairs put the code first so that plain sorting orders regions by code, with the name
    // deciding between equal codes. The position in this order is what district.region refers to.
    std::vector<std::pair<std::string, std::string>> regionsByCode;
    for (const auto& [name, code] : regionCodes) regionsByCode.push_back({code, name});
    std::sort(regionsByCode.begin(), regionsByCode.end());
    for (const auto& [code, name] : regionsByCode) {
        regionIndex[name] = static_cast<int>(table.regions.size());
        table.regions.push_back({code, name});
    }
    // Positions are sorted, not the territories themselves, since schools_ refers to territories_
    // by index and that order must not move.
    std::vector<size_t> byCode(territories_.size());
    for (size_t i = 0; i < byCode.size(); ++i) byCode[i] = i;
    std::sort(byCode.begin(), byCode.end(),
              [&](size_t a, size_t b) { return districtCodes[a] < districtCodes[b]; });
    for (size_t i : byCode) {
        districtIndex[i] = static_cast<int>(table.districts.size());
        tables::District district;
        district.code = districtCodes[i];
        // Relies on the territory's region having a code; at throws std::out_of_range for a name
        // that is not in the map.
        district.region = regionIndex.at(territories_[i].region);
        district.name = territories_[i].district;
        table.districts.push_back(std::move(district));
    }
    return table;
}

std::vector<tables::TableFile> ResultTally::Tables(std::vector<SubjectFigures>& figures) const {
    std::vector<int> districtIndex;
    const tables::TerritoryTable territoryTable = TerritoryTableOf(districtIndex);

    // The order of the pushes is the order of the files handed back: territories, school types,
    // then the school and district tables of each subject in turn.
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
            // Skipping empty schools keeps a total of zero away from SharesOf. It also keeps out
            // districtIndex values of -1, since with the program's codes a territory lacks a row
            // just when none of its schools has a counted score.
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
        // The district rows are derived from the finished school rows, so both tables of a subject
        // rest on the same set of schools.
        const std::vector<tables::ResultRow> districtRows =
            tables::DistrictRows(schoolRows, territoryTable);
        // The candidates start at 0 and are summed from the rows into 64 bits. A person who took
        // three subjects is counted in three of these figures, so their sum is not a number of
        // people.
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
