// What a band chart shows: rows (a school, a district's row, a territory's total) as series of ten
// band shares, with a title, the note that says how the totals are made, and the text shown when
// there is nothing to draw.
#pragma once

#include <QString>
#include <vector>

#include "data/stored_records.h"

namespace kord {

struct TChartSeries {
    QString label;
    int64_t candidates = 0;
    TBandShares shares{};  // ten-thousandths of a percent

    // The candidates of a band, as the share of all of them (rounded to whole candidates).
    int64_t BandCandidates(int band) const {
        return (shares[static_cast<size_t>(band)] * candidates + 500000) / 1000000;
    }
};

struct TBandChartData {
    QString title;
    std::vector<TChartSeries> series;
    QString note;
    QString emptyText;  // shown instead of bars when there are no series
};

}  // namespace kord
