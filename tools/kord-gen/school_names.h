// Official names of the sample schools, in the style of the real ones: the town (or village)
// adjective, the kind of school, its number in the town's series, an honoree or a speciality
// now and then, and the council the school answers to:
// "Вінницька загальноосвітня школа І-ІІІ ступенів №17 Вінницької міської ради Вінницької області".
#pragma once

#include <vector>

#include "tools/kord-gen/schools.h"
#include "tools/kord-gen/shared_tables.h"
#include "tools/kord-gen/split_mix.h"

namespace kord::gen {

// Gives every school its name: numbers run within each town's series (schools, gymnasiums,
// lyceums and collegiums are counted apart), village names are unique within their rayon.
void NameSchools(const TerritoryTable& territories, std::vector<School>& schools,
                 SplitMix64 random);

}  // namespace kord::gen
