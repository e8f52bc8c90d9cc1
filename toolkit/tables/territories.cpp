#include "toolkit/tables/territories.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "toolkit/tables/place_forms.h"
#include "toolkit/tables/territory_sources.h"

namespace kord::tables {
namespace {

// Codes follow the classifier's layout: two digits of the region, then 1 for its cities, 2 for
// its rayons and 3 for the districts of a city that is a region, the unit's number, and for the
// districts of a region's city a 3 and the district's number after the city's.
std::string Code(int region, int kind, int number, int tail) {
    char code[32];
    std::snprintf(code, sizeof code, "%02d%d%02d%05d", region, kind, number, tail);
    return code;
}

// Units are numbered with gaps, as the classifier leaves room between them.
int CityNumber(int index) {
    return 2 * index + 1;
}
int RayonNumber(int index) {
    return 2 * index + 2;
}
int CityDistrictNumber(int index) {
    return 66 + 3 * index;
}

std::string CityDistrictName(const CitySource& city, const char* district) {
    return std::string("м.") + city.name + ". " + district + " район міста";
}

void AddCity(const RegionSource& source, int regionIndex, int cityIndex, int cityId,
             TerritoryTable& table) {
    const CitySource& city = source.cities[static_cast<size_t>(cityIndex)];
    const bool capital = std::string_view(source.name).starts_with("м.");
    const std::string cityCouncil = FeminineGenitiveOf(city.adjective) + " міської ради";
    const std::vector<std::string> councils = {cityCouncil + " " + source.genitive, cityCouncil};
    District base;
    base.region = regionIndex;
    base.city = cityId;
    base.regionalCentre = cityIndex == 0;
    base.capital = capital;
    base.townAdjective = capital ? std::string() : std::string(city.adjective);
    if (city.districts.empty()) {
        District unit = base;
        unit.code = Code(source.code, 1, CityNumber(cityIndex), 0);
        unit.name = std::string("м.") + city.name;
        unit.kind = DistrictKind::City;
        unit.councils = councils;
        table.districts.push_back(std::move(unit));
        return;
    }
    for (size_t d = 0; d < city.districts.size(); ++d) {
        District unit = base;
        const int number = CityDistrictNumber(static_cast<int>(d));
        unit.code = capital ? Code(source.code, 3, number, 0)
                            : Code(source.code, 1, CityNumber(cityIndex), 30000 + number * 100);
        unit.name = CityDistrictName(city, city.districts[d]);
        unit.kind = DistrictKind::CityDistrict;
        // The schools of a capital's district answer to the district, elsewhere to the city.
        if (capital)
            unit.councils = {MasculineGenitiveOf(city.districts[d]) + " району " + source.genitive};
        else
            unit.councils = councils;
        table.districts.push_back(std::move(unit));
    }
}

}  // namespace

TerritoryTable BuildTerritories() {
    TerritoryTable table;
    int cityId = 0;
    const std::vector<RegionSource>& sources = RegionSources();
    for (size_t r = 0; r < sources.size(); ++r) {
        const RegionSource& source = sources[r];
        const int regionIndex = static_cast<int>(r);
        table.regions.push_back({Code(source.code, 0, 0, 0), source.name});
        for (size_t c = 0; c < source.cities.size(); ++c)
            AddCity(source, regionIndex, static_cast<int>(c), cityId++, table);
        for (size_t k = 0; k < source.rayons.size(); ++k) {
            District unit;
            unit.code = Code(source.code, 2, RayonNumber(static_cast<int>(k)), 0);
            unit.region = regionIndex;
            unit.name = std::string(source.rayons[k]) + " район";
            unit.kind = DistrictKind::Rayon;
            unit.townAdjective = FeminineOf(source.rayons[k]);
            const std::string rayonCouncil =
                FeminineGenitiveOf(unit.townAdjective) + " районної ради";
            unit.councils = {rayonCouncil + " " + source.genitive,
                             MasculineGenitiveOf(source.rayons[k]) + " району " + source.genitive,
                             rayonCouncil};
            table.districts.push_back(std::move(unit));
        }
    }
    // The tree lists territories by code, and a code names one territory.
    auto notAscending = [](const auto& a, const auto& b) { return a.code >= b.code; };
    if (std::adjacent_find(table.regions.begin(), table.regions.end(), notAscending) !=
            table.regions.end() ||
        std::adjacent_find(table.districts.begin(), table.districts.end(), notAscending) !=
            table.districts.end()) {
        throw std::logic_error("Коди територій мають зростати без повторів");
    }
    return table;
}

}  // namespace kord::tables
