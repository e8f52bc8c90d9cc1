// What the tests of the search, chart, comparison and ranking work out on their own, from the
// tables read without the viewer's code: every row of a result table, a territory's total, the
// mean score from band midpoints.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <cmath>
#include <string>
#include <vector>

#include "app/shell/main_form_features.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/grid/view/view_info.h"
#include "tests/app/shell/main_form_fixture.h"
#include "tests/data/result_rows.h"

namespace kord::testing {

// Every row of a result resource, read through the data set with no filter.
inline std::vector<ResultRow> AllRows(const std::string& resource) {
    TDataM reference;
    TdxMemData& table = *reference.FindTable("mdUKR");
    table.SetOnFilterRecord(nullptr);
    table.SetFiltered(false);
    TDataM::LoadTableFromResource(resource, table);
    return ReadResultRows(table);
}

struct Total {
    int64_t candidates = 0;
    std::array<int64_t, 10> percent{};  // ten-thousandths, rounded half up
};

// The candidate-weighted total of the rows `keep` admits.
template <typename Keep>
Total TotalOf(const std::vector<ResultRow>& rows, Keep keep) {
    Total total;
    std::array<long double, 10> weighted{};
    for (const ResultRow& row : rows) {
        if (!keep(row)) continue;
        total.candidates += row.candidates;
        for (size_t b = 0; b < 10; ++b)
            weighted[b] += static_cast<long double>(row.candidates) * row.percent[b];
    }
    for (size_t b = 0; b < 10; ++b)
        total.percent[b] =
            total.candidates == 0
                ? 0
                : static_cast<int64_t>(std::floor(weighted[b] / total.candidates + 0.5L));
    return total;
}

// Σ share × midpoint / Σ share.
inline double MeanOf(const std::array<int64_t, 10>& percent) {
    const double midpoints[10] = {111.75, 129.75, 143,    156,   167.25,
                                  178,    186.75, 192.75, 197.5, 200};
    double weighted = 0;
    double sum = 0;
    for (size_t b = 0; b < 10; ++b) {
        weighted += percent[b] * midpoints[b];
        sum += percent[b];
    }
    return weighted / sum;
}

inline std::string Ansi(const char* utf8) {
    return Utf8ToAnsi(utf8);
}

}  // namespace kord::testing
