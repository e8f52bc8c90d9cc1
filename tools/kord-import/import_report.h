// What an import could not use, grouped by reason: each reason once, with how often it came and
// its first few places, so that the report of a whole year reads in a screen. The first places of
// all also go to the error output as they are found.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace kord::import {

struct ReportPlace {
    std::string file;
    int64_t line;
    std::string detail;  // what this place adds to the reason, or empty
};

struct ReportReason {
    std::string reason;  // Ukrainian
    int64_t count = 0;
    std::vector<ReportPlace> first;
};

class ImportReport {
public:
    static constexpr size_t kPlacesPerReason = 5;
    static constexpr size_t kPlacesShown = 10;

    void Add(const std::string& file, int64_t line, const std::string& reason,
             std::string detail = {});

    int64_t Count() const { return count_; }
    // In the order their reasons first came.
    const std::vector<ReportReason>& Reasons() const { return reasons_; }
    // The first kPlacesShown places of any reason, with their reasons, as "FILE:LINE: reason".
    const std::vector<std::string>& FirstLines() const { return firstLines_; }

    // The report: each reason with its count and first places, then `summary`'s lines.
    std::string Text(const std::vector<std::string>& summary) const;

private:
    std::vector<ReportReason> reasons_;
    std::unordered_map<std::string, size_t> index_;
    std::vector<std::string> firstLines_;
    int64_t count_ = 0;
};

// "«a» 12, «b» 3": counts of texts, the most frequent first.
std::string CountsText(const std::map<std::string, int64_t>& counts);

}  // namespace kord::import
