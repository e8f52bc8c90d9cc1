/*
 * Answers lookups in two ways. The territory directory, the type names and the totals of a subject
 * are built by the first call that needs them and kept until Forget, while the rows of schools and
 * districts are read from the stored tables at each call. Total and TerritoryCaption go through
 * the kept parts, so they may set off that building too.
 */
#include "app/catalog/results_catalog.h"

#include "data/stored_records.h"

namespace kord {
namespace {

TResultValues ValuesOf(const TStoredResults& rows, int row) {
    return {rows.Candidates(row), rows.Shares(row)};
}

}  // namespace

// The references and views handed out by Territories, Totals and TypeName point into what is
// released here, so a caller must ask for them again afterwards.
void TResultsCatalog::Forget() {
    territories_.reset();
    typeNames_.reset();
    for (auto& totals : totals_) totals.reset();
}

const TTerritoryDirectory& TResultsCatalog::Territories() {
    if (!territories_) territories_ = std::make_unique<TTerritoryDirectory>(dataM_.mdRegions);
    return *territories_;
}

std::string_view TResultsCatalog::TypeName(int32_t type) {
    if (!typeNames_) {
        typeNames_.emplace();
        const TStoredRecords types(dataM_.mdSCType);
        const TdxMemField* id = types.Field("TypeID");
        const TdxMemField* name = types.Field("TypeName");
        // A type code that occurs twice keeps the name of its last record.
        for (int record = 0; record < types.Count(); ++record)
            (*typeNames_)[types.Integer(record, id)] = std::string(types.Text(record, name));
    }
    const auto found = typeNames_->find(type);
    return found != typeNames_->end() ? std::string_view(found->second) : std::string_view();
}

const TTerritoryTotals& TResultsCatalog::Totals(size_t page) {
    // at() throws for a page of kSubjectCount or more, before the unchecked index into Subjects()
    // is reached.
    std::unique_ptr<TTerritoryTotals>& totals = totals_.at(page);
    if (!totals) totals = std::make_unique<TTerritoryTotals>(dataM_.Subjects()[page].perDistrict);
    return *totals;
}

std::optional<TResultValues> TResultsCatalog::SchoolRow(size_t page, std::string_view district,
                                                        std::string_view name, int32_t type) {
    const TStoredResults rows(dataM_.Subjects().at(page).perSchool);
    // The search runs from the top of the table, and the first row that matches is the answer.
    for (int row = 0; row < rows.Count(); ++row) {
        if (rows.Id(row) == district && rows.Type(row) == type && rows.Name(row) == name)
            return ValuesOf(rows, row);
    }
    return std::nullopt;
}

std::optional<TResultValues> TResultsCatalog::DistrictRow(size_t page, std::string_view district,
                                                          int32_t type) {
    const TStoredResults rows(dataM_.Subjects().at(page).perDistrict);
    for (int row = 0; row < rows.Count(); ++row) {
        if (rows.Id(row) == district && rows.Type(row) == type) return ValuesOf(rows, row);
    }
    return std::nullopt;
}

std::optional<TResultValues> TResultsCatalog::Total(size_t page, std::string_view territoryId) {
    const TBandTally* total = Totals(page).Of(territoryId);
    if (total == nullptr) return std::nullopt;
    return TResultValues{total->candidates, total->Shares()};
}

std::string TResultsCatalog::TerritoryCaption(std::string_view territoryId) {
    const TTerritory* territory = Territories().Find(territoryId);
    if (territory == nullptr) return {};
    // From level 2 down the parent's name comes first; above that the name stands alone.
    if (territory->level < 2) return territory->name;
    return std::string(Territories().NameOf(territory->parentId)) + ", " + territory->name;
}

}  // namespace kord
