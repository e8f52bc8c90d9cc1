/*
 * Keeps the pinned rows as keys without results and looks their values up in the catalog anew for
 * whichever page is asked. A pin is an index into the list, so a removal moves every later row
 * down by one, and rows handed out by InSubject before it no longer carry the right pins.
 */
#include "app/compare/comparison_set.h"

#include <algorithm>

#include "app/texts/feature_texts.h"
#include "data/band_measures.h"

namespace kord {

// Rows are equal only when all four fields are, so one district can be pinned for two school types
// and as a total besides.
bool TComparisonSet::Add(const TPinnedRow& row) {
    if (std::find(rows_.begin(), rows_.end(), row) != rows_.end()) return false;
    rows_.push_back(row);
    return true;
}

void TComparisonSet::Remove(size_t pin) {
    if (pin < rows_.size()) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(pin));
}

std::vector<TComparedRow> TComparisonSet::InSubject(TResultsCatalog& catalog, size_t page) const {
    const TTerritoryDirectory& territories = catalog.Territories();
    std::vector<TComparedRow> compared;
    for (size_t pin = 0; pin < rows_.size(); ++pin) {
        const TPinnedRow& row = rows_[pin];
        TComparedRow shown;
        shown.pin = pin;
        shown.kind = row.kind;
        // Null for an id the directory does not find; the district and total cases then leave the
        // territory empty.
        const TTerritory* territory = territories.Find(row.territoryId);
        switch (row.kind) {
            case TPinnedKind::School:
                shown.name = row.name;
                shown.typeName = catalog.TypeName(row.type);
                shown.territory = catalog.TerritoryCaption(row.territoryId);
                shown.values = catalog.SchoolRow(page, row.territoryId, row.name, row.type);
                break;
            case TPinnedKind::DistrictRow:
                shown.name = territories.NameOf(row.territoryId);
                shown.typeName = catalog.TypeName(row.type);
                if (territory != nullptr) shown.territory = territories.NameOf(territory->parentId);
                shown.values = catalog.DistrictRow(page, row.territoryId, row.type);
                break;
            case TPinnedKind::Total:
                shown.name = territories.NameOf(row.territoryId);
                shown.typeName = cxGetResourceString(sfTotalType);
                if (territory != nullptr) shown.territory = territories.NameOf(territory->parentId);
                shown.values = catalog.Total(page, row.territoryId);
                break;
        }
        // A row without values is still added below, with no mean, so the result has one entry for
        // each pin, in pin order.
        if (shown.values) {
            if (const std::optional<TExactValue> mean = MeanScore(shown.values->shares))
                shown.mean = mean->ToDouble();
        }
        compared.push_back(std::move(shown));
    }
    return compared;
}

}  // namespace kord
