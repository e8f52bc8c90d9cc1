/*
 * Fills four sample tables from a fixed list of territories and a seeded generator.
 * GenerateSchools runs once, and its list feeds both the schools table and the district totals, so
 * the two agree. Rows reach each table through a memory stream in the table's own format, which
 * requires the fields to be declared before the stream is written or read. Shares are kept as
 * whole numbers, where 1000000 stands for 100 %, so that they can add up exactly.
 */
#include "gallery_tables.h"

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "data/table_declarations.h"
#include "memtable/table_stream_writer.h"
#include "platform/core/code_page.h"
#include "tools/kord-gen/table_streams.h"

namespace kord::gallery {
namespace {

// A small generator with a fixed seed, so that every run shows the same schools.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint32_t Next() {
        // A linear congruential step; unsigned overflow supplies the modulus of 2^64. The low bits
        // of such a generator repeat after short periods, so Next returns only the top 31.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state_ >> 33);
    }
    // Gives 0 to bound - 1. The bound must be positive, since zero would divide by zero.
    int Below(int bound) { return static_cast<int>(Next() % static_cast<uint32_t>(bound)); }
    // Divides 24 bits by 2^24, so the result can be 0 but stays below 1.
    double Unit() { return (Next() & 0xFFFFFF) / static_cast<double>(0x1000000); }

private:
    uint64_t state_;
};

// A null council marks the country or a region, for which GenerateSchools makes no schools.
struct Territory {
    const char* id;
    const char* parent;  // none for the country
    const char* name;    // UTF-8
    // For districts: the council their schools belong to, as a school's name ends.
    const char* council = nullptr;
};

// The list is built on the first call and lives until the program ends, so the School records can
// keep pointers into it. Each parent stands before its children.
const std::vector<Territory>& Territories() {
    static const std::vector<Territory> territories = {
        {"0000000000", nullptr, "УКРАЇНА"},
        {"0100000000", "0000000000", "Автономна Республіка Крим"},
        {"0500000000", "0000000000", "Вінницька область"},
        {"0510100000", "0500000000", "м.Вінниця", "Вінницької міської ради"},
        {"0510400000", "0500000000", "м.Жмеринка", "Жмеринської міської ради"},
        {"0520200000", "0500000000", "Барський район", "Барської районної ради"},
        {"0520600000", "0500000000", "Вінницький район", "Вінницької районної ради"},
        {"0524400000", "0500000000", "Тульчинський район", "Тульчинської районної ради"},
        {"0700000000", "0000000000", "Волинська область"},
        {"0710100000", "0700000000", "м.Луцьк", "Луцької міської ради"},
        {"0722100000", "0700000000", "Ковельський район", "Ковельської районної ради"},
        {"1200000000", "0000000000", "Дніпропетровська область"},
        {"1400000000", "0000000000", "Донецька область"},
        {"1800000000", "0000000000", "Житомирська область"},
        {"2100000000", "0000000000", "Закарпатська область"},
        {"2600000000", "0000000000", "Івано-Франківська область"},
        {"3200000000", "0000000000", "Київська область"},
        {"4600000000", "0000000000", "Львівська область"},
        {"5100000000", "0000000000", "Одеська область"},
        {"6300000000", "0000000000", "Харківська область"},
        {"8000000000", "0000000000", "м.Київ"},
        {"8036100000", "8000000000", "м.Київ. Голосіївський район",
         "Голосіївської районної ради м.Києва"},
        {"8036300000", "8000000000", "м.Київ. Дарницький район",
         "Дарницької районної ради м.Києва"},
    };
    return territories;
}

// Villages (as the adjectives that name their schools) and honorary names; apostrophes and
// hyphens on purpose, they are common and sort as Ukrainian readers expect.
const char* const kVillages[] = {"Кам'янська",
                                 "Мар'янівська",
                                 "Гребельська",
                                 "Слобідська",
                                 "Комарівська",
                                 "Зав'ялівська",
                                 "Шершнівська",
                                 "Білоусівська",
                                 "Краснянська",
                                 "Підліснянська",
                                 "Вільшанська",
                                 "Сокілецька",
                                 "Дячковецька",
                                 "Деребчинська",
                                 "Ободівська",
                                 "Рахнівська",
                                 "Новоселицько-Слобідська"};
const char* const kHonours[] = {"Інтелект", "Престиж", "Європейський", "Оберіг", "Лідер",
                                "Еврика",   "Успіх",   "Гармонія",     "Світоч", "Надія"};
const char* const kSubjects[] = {
    "англійської мови", "математики", "інформатики", "української мови та літератури",
    "німецької мови",   "фізики",     "історії"};

// N comes from the array itself, so the index stays in range when a list grows or shrinks. A
// different length still changes which names are picked.
template <size_t N>
const char* Pick(Random& random, const char* const (&choices)[N]) {
    return choices[random.Below(static_cast<int>(N))];
}

// The number of draws depends on the type: none for 5, one for 3, and one or two for 8. Changing a
// case therefore shifts the random sequence for every school that follows. The district must have
// a council, because a null pointer cannot be appended to a string.
std::string SchoolName(Random& random, int type, const Territory& district, int number) {
    // A prefix test: "м.Вінниця" is a city and "Барський район" is not. In the default case a city
    // school gets a number and a rural one a village name, so rural names can repeat within a
    // district.
    const bool city = std::string(district.name).rfind("м.", 0) == 0;
    const std::string council = std::string(" ") + district.council;
    const std::string numbered = " №" + std::to_string(number);
    switch (type) {
        case 3:
            return "Спеціалізована загальноосвітня школа І-ІІІ ступенів" + numbered +
                   " з поглибленим вивченням " + Pick(random, kSubjects) + council;
        case 5:
            return "Спеціальна загальноосвітня школа" + numbered + council;
        case 8:
            return random.Below(2) == 0
                       ? "Гімназія" + numbered + council
                       : std::string("Гімназія «") + Pick(random, kHonours) + "»" + council;
        case 9:
            return std::string("Ліцей «") + Pick(random, kHonours) + "»" + council;
        case 10:
            return "Колегіум" + numbered + council;
        default:
            return city ? "Загальноосвітня школа І-ІІІ ступенів" + numbered + council
                        : std::string(Pick(random, kVillages)) +
                              " загальноосвітня школа І-ІІІ ступенів" + council;
    }
}

// Ten band shares in ten-thousandths of a percent, summing to exactly 100 %: a bell over the
// bands whose centre moves with the school type.
std::array<int64_t, 10> BandShares(Random& random, int type) {
    // The centre is a position on the band scale 0 to 9, moved by at most 0.8 either way. For type
    // 9 it lies between 4.4 and 6.0, for type 1 between 2.8 and 4.4.
    const double centre = (type == 9 || type == 10 ? 5.2
                           : type == 8             ? 4.6
                           : type == 5             ? 2.4
                                                   : 3.6) +
                          (random.Unit() - 0.5) * 1.6;
    const double spread = 1.3 + random.Unit() * 0.8;
    std::array<double, 10> weights{};
    double total = 0;
    for (int band = 0; band < 10; ++band) {
        const double d = (band - centre) / spread;
        // The bell value is varied by a factor from 0.8 to 1.2, so neighbouring bands do not look
        // too regular, and the last band is cut to 15 % of its weight.
        weights[static_cast<size_t>(band)] =
            std::exp(-0.5 * d * d) * (0.8 + 0.4 * random.Unit()) * (band == 9 ? 0.15 : 1.0);
        total += weights[static_cast<size_t>(band)];
    }
    std::array<int64_t, 10> shares{};
    int64_t left = 1000000;
    for (int band = 0; band < 9; ++band) {
        const auto share = static_cast<int64_t>(
            std::llround(weights[static_cast<size_t>(band)] / total * 1000000));
        // A quarter of the total weight becomes 250000, that is 25 %. Nine rounded shares could
        // together pass 1000000 by a few units; the cap keeps the remainder from going negative.
        shares[static_cast<size_t>(band)] = std::min(share, left);
        left -= shares[static_cast<size_t>(band)];
    }
    // The last band takes the remainder instead of its own rounded weight, which makes the sum
    // exact.
    shares[9] = left;
    return shares;
}

struct School {
    const Territory* district;
    std::string name;
    int type;
    int candidates;
    std::array<int64_t, 10> shares;
};

std::vector<School> GenerateSchools() {
    // The seed and the order of draws together fix the result. A draw added or removed anywhere
    // below changes all schools after it.
    Random random(2010);
    std::vector<School> schools;
    for (const Territory& territory : Territories()) {
        if (territory.council == nullptr) continue;
        // Between 14 and 39 schools for each district.
        const int count = 14 + random.Below(26);
        for (int i = 0; i < count; ++i) {
            const int roll = random.Below(100);
            // The limits are cumulative: type 1 gets 62 rolls in 100, type 3 gets 12, type 5 gets
            // 6, type 8 gets 9, type 9 gets 7 and type 10 gets 4. A roll of 79 is still type 5,
            // and 80 is type 8.
            const int type = roll < 62   ? 1
                             : roll < 74 ? 3
                             : roll < 80 ? 5
                             : roll < 89 ? 8
                             : roll < 96 ? 9
                                         : 10;
            // Initialisers in braces are evaluated from left to right, so name, candidates and
            // shares draw in a fixed order; function arguments in parentheses would not promise
            // that. Candidates run from 8 to 97 for type 1 and from 8 to 167 for the others.
            School school{&territory, SchoolName(random, type, territory, i + 1), type,
                          8 + random.Below(type == 1 ? 90 : 160), BandShares(random, type)};
            schools.push_back(std::move(school));
        }
    }
    return schools;
}

// Writes one row. The values carry no field names, so their order here must match the fields that
// DeclareResultFields declares. The district must have a parent, because a string cannot be built
// from a null pointer.
void WriteResult(TdxMemDataStreamWriter& writer, const Territory& district, const std::string& name,
                 int type, int candidates, const std::array<int64_t, 10>& shares) {
    writer.WriteValue(Variant(std::string(district.id)));
    writer.WriteValue(Variant(std::string(district.parent)));
    writer.WriteValue(Variant(Utf8ToAnsi(name)));
    writer.WriteValue(Variant(type));
    for (const int64_t share : shares) writer.WriteValue(Variant(Currency{share}));
    writer.WriteValue(Variant(candidates));
}

// The table's fields must be declared already, because the definitions written to the stream are
// taken from the table.
void LoadSchools(TdxMemData& table, const std::vector<School>& schools) {
    TMemoryStream stream;
    TdxMemDataStreamWriter writer(stream);
    writer.WriteHeader();
    writer.WriteFieldDefinitions(StreamFieldDefsOf(table));
    for (const School& school : schools)
        WriteResult(writer, *school.district, school.name, school.type, school.candidates,
                    school.shares);
    // Writing leaves the position at the end of the stream; without going back to 0 the load would
    // not start at the header.
    stream.SetPosition(0);
    table.LoadFromStream(stream);
}

// One row per district and school type: candidates summed, shares weighted by candidates.
void LoadDistricts(TdxMemData& table, const std::vector<School>& schools) {
    struct Sum {
        const Territory* district;
        int candidates = 0;
        std::array<double, 10> weighted{};
    };
    // The ordered map gives rows sorted by district ID and then by type, with no row for a type
    // the district lacks.
    std::map<std::pair<std::string, int>, Sum> sums;
    for (const School& school : schools) {
        Sum& sum = sums[{school.district->id, school.type}];
        sum.district = school.district;
        sum.candidates += school.candidates;
        // Weighting by candidates lets large schools count for more: 10 candidates at 200000 and
        // 30 at 400000 add up to 14000000, which divided by 40 gives 350000, or 35 %.
        for (size_t band = 0; band < 10; ++band)
            sum.weighted[band] += static_cast<double>(school.shares[band]) * school.candidates;
    }
    TMemoryStream stream;
    TdxMemDataStreamWriter writer(stream);
    writer.WriteHeader();
    writer.WriteFieldDefinitions(StreamFieldDefsOf(table));
    for (const auto& [key, sum] : sums) {
        std::array<int64_t, 10> shares{};
        int64_t left = 1000000;
        // As in BandShares, nine shares are rounded and capped and the tenth takes the rest. The
        // divisor cannot be zero, since a sum exists only if it has a school, and each school has
        // at least 8 candidates.
        for (size_t band = 0; band < 9; ++band) {
            shares[band] =
                std::min<int64_t>(left, std::llround(sum.weighted[band] / sum.candidates));
            left -= shares[band];
        }
        shares[9] = left;
        // A total row has the same layout as a school row, with the district's name in place of
        // the school's.
        WriteResult(writer, *sum.district, sum.district->name, key.second, sum.candidates, shares);
    }
    stream.SetPosition(0);
    table.LoadFromStream(stream);
}

// Declares the fields itself, unlike LoadSchools and LoadDistricts, which rely on the constructor
// for that.
void LoadRegions(TdxMemData& table) {
    DeclareTerritoryFields(table);
    TMemoryStream stream;
    TdxMemDataStreamWriter writer(stream);
    writer.WriteHeader();
    writer.WriteFieldDefinitions(StreamFieldDefsOf(table));
    for (const Territory& territory : Territories()) {
        writer.WriteValue(Variant(std::string(territory.id)));
        // The country has no parent and gets a null value here; building a string from its null
        // pointer would be undefined.
        writer.WriteValue(territory.parent != nullptr ? Variant(std::string(territory.parent))
                                                      : Variant::Null());
        writer.WriteValue(Variant(Utf8ToAnsi(territory.name)));
    }
    stream.SetPosition(0);
    table.LoadFromStream(stream);
}

// The program's fourteen school types, as the sample-table generator writes them.
void LoadSchoolTypes(TdxMemData& table) {
    DeclareSchoolTypeFields(table);
    const std::vector<uint8_t> bytes = gen::SchoolTypeStream();
    TCustomMemoryStream stream(bytes);
    table.LoadFromStream(stream);
}

}  // namespace

// Both result tables get the same fields before their loaders run. The generated list is needed
// only until the constructor ends.
SampleTables::SampleTables() {
    const std::vector<School> generated = GenerateSchools();
    DeclareResultFields(schools);
    DeclareResultFields(districts);
    LoadSchoolTypes(schoolTypes);
    LoadSchools(schools, generated);
    LoadDistricts(districts, generated);
    LoadRegions(regions);
}

}  // namespace kord::gallery
