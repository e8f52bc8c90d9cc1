// The territory table of the sample data: the country, its regions and their districts and cities
// with codes of the classifier's form, plus what the school generator needs to know of each
// district (its kind, its region, the town its schools are named after, their council).
#pragma once

#include <string>
#include <vector>

namespace kord::tables {

enum class DistrictKind {
    City,          // a city of regional significance without districts of its own
    CityDistrict,  // a district of a city (of a region's city, or of a city that is a region)
    Rayon,         // a rural district
};

struct Region {
    std::string code;  // "0500000000"
    std::string name;  // UTF-8, as the tree shows it
};

struct District {
    std::string code;
    int region = 0;    // index in the region list
    std::string name;  // UTF-8, as the tree shows it
    DistrictKind kind = DistrictKind::Rayon;
    // The city the district belongs to, numbered across the whole division (schools of one city
    // share one numbering); -1 for a rayon.
    int city = -1;
    bool regionalCentre = false;  // the regional centre or one of its districts
    bool capital = false;         // a district of a city that is a region (Kyiv, Sevastopol)
    // Feminine adjective of the town whose name the district's numbered schools carry: the city's,
    // or for a rayon that of its centre; empty where schools carry only a number (capital).
    std::string townAdjective;
    // The ways school names write the council the schools answer to, the fullest first:
    // "Жмеринської міської ради Вінницької області", "Жмеринської міської ради".
    std::vector<std::string> councils;
};

struct TerritoryTable {
    std::vector<Region> regions;      // ascending code
    std::vector<District> districts;  // ascending code, so grouped by region
};

inline const char* kCountryCode = "0000000000";
inline const char* kCountryName = "УКРАЇНА";

TerritoryTable BuildTerritories();

}  // namespace kord::tables
