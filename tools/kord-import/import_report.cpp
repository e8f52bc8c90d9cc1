/*
 * Collects the places an import could not use, grouped by reason, and turns them into text. Add
 * gives a new reason the next slot in a vector and remembers the slot's number in a map, so Text
 * lists the groups in the order they first came. The counts keep growing after the stored places
 * have reached their limits.
 */
#include "tools/kord-import/import_report.h"

#include <algorithm>

namespace kord::import {

void ImportReport::Add(const std::string& file, int64_t line, const std::string& reason,
                       std::string detail) {
    ++count_;
    // The map holds positions, not pointers, because the groups may move when reasons_ grows.
    const auto [it, added] = index_.try_emplace(reason, reasons_.size());
    if (added) reasons_.push_back({reason, 0, {}});
    ReportReason& group = reasons_[it->second];
    ++group.count;
    // This copies detail and must stay ahead of the step below, which moves it away.
    if (firstLines_.size() < kPlacesShown)
        firstLines_.push_back(file + ":" + std::to_string(line) + ": " + reason +
                              (detail.empty() ? "" : ": " + detail));
    if (group.first.size() < kPlacesPerReason)
        group.first.push_back({file, line, std::move(detail)});
}

std::string ImportReport::Text(const std::vector<std::string>& summary) const {
    std::string text;
    for (const ReportReason& group : reasons_) {
        text += "[" + std::to_string(group.count) + "] " + group.reason + "\n";
        for (const ReportPlace& place : group.first) {
            text += "    " + place.file + ":" + std::to_string(place.line);
            if (!place.detail.empty()) text += ": " + place.detail;
            text += "\n";
        }
        // With 12 places counted and 5 kept, the closing line says 7 more.
        if (group.count > static_cast<int64_t>(group.first.size()))
            text += "    … і ще " +
                    std::to_string(group.count - static_cast<int64_t>(group.first.size())) + "\n";
    }
    if (!summary.empty()) {
        if (!text.empty()) text += "\n";
        for (const std::string& line : summary) text += line + "\n";
    }
    return text;
}

std::string CountsText(const std::map<std::string, int64_t>& counts) {
    std::vector<std::pair<std::string, int64_t>> sorted(counts.begin(), counts.end());
    // The map gives names in order and the sort is stable, so equal counts stay sorted by name.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text;
    for (const auto& [name, count] : sorted)
        text += (text.empty() ? "«" : ", «") + name + "» " + std::to_string(count);
    return text;
}

}  // namespace kord::import
