// The administrative division that the sample tables follow: the 27 regions with their cities of
// regional significance (and the districts of the cities that have them) and their rural
// districts, as they stood in 2010. Names are UTF-8; the place-name forms that school names need
// (adjectives, genitives) stand beside them because Ukrainian forms them irregularly.
#pragma once

#include <vector>

namespace kord::tables {

struct CitySource {
    const char* name;       // "Жмеринка"
    const char* adjective;  // feminine adjective of the city: "Жмеринська"
    // Districts of the city as masculine adjectives ("Київський"); empty when it has none.
    std::vector<const char*> districts;
};

struct RegionSource {
    int code;          // the classifier's two digits
    const char* name;  // "Вінницька область", "м.Київ"
    // What follows the name of a council in an official school name: "Вінницької області",
    // "міста Києва".
    const char* genitive;
    // Cities of regional significance, the regional centre first; a city that is a region has
    // itself as its one city.
    std::vector<CitySource> cities;
    std::vector<const char*> rayons;  // rural districts as masculine adjectives: "Барський"
};

const std::vector<RegionSource>& RegionSources();

}  // namespace kord::tables
