/*
 * Names the schools in two passes: the first gathers the town schools into series and hands out
 * their numbers, the second composes the names in the order of the list, drawing village
 * adjectives as it goes. The numbers must be complete before any name is composed, since a number
 * decides whether a city's adjective may be dropped. Both passes draw from one stream, so an
 * added, removed or reordered draw changes the names that come after it.
 */
#include "tools/kord-gen/school_names.h"

#include <map>
#include <set>
#include <string>
#include <utility>

#include "tools/kord-gen/shared_tables.h"

namespace kord::gen {
namespace {

// Village adjectives: a common stem, now and then after a prefix ("Новоіванівська"); the stems
// are written in small letters to follow a prefix.
constexpr const char* kVillageStems[] = {
    "вербівська",      "березівська",   "дубівська",    "липівська",    "соснівська",
    "яворівська",      "кленівська",    "ясенівська",   "вишнівська",   "черешнівська",
    "яблунівська",     "грушівська",    "малинівська",  "калинівська",  "тернівська",
    "лозівська",       "іванівська",    "петрівська",   "степанівська", "миколаївська",
    "олександрівська", "андріївська",   "михайлівська", "григорівська", "федорівська",
    "семенівська",     "павлівська",    "тимофіївська", "антонівська",  "данилівська",
    "мартинівська",    "марківська",    "юріївська",    "якимівська",   "максимівська",
    "гнатівська",      "кирилівська",   "покровська",   "троїцька",     "богданівська",
    "криничанська",    "озерянська",    "луківська",    "полянська",    "долинська",
    "горбівська",      "кам'янська",    "піщанська",    "глинянська",   "садівська",
    "слобідська",      "хутірська",     "ставківська",  "мостівська",   "млинівська",
    "гаївська",        "городищенська", "зарічанська",  "підлісна",     "борівська",
};
// Capitalized here because a prefix opens the word: "Ново" and "іванівська" give "Новоіванівська".
constexpr const char* kVillagePrefixes[] = {"Велико", "Мало", "Ново", "Старо", "Верхньо", "Нижньо"};

// In the genitive, since each follows "імені" in the name.
constexpr const char* kHonorees[] = {
    "Тараса Шевченка",        "Івана Франка",          "Лесі Українки",
    "Михайла Коцюбинського",  "Григорія Сковороди",    "Івана Котляревського",
    "Михайла Грушевського",   "Василя Сухомлинського", "Олександра Довженка",
    "Пантелеймона Куліша",    "Марка Вовчка",          "Панаса Мирного",
    "Ольги Кобилянської",     "Василя Стефаника",      "Богдана Хмельницького",
    "Максима Рильського",     "Павла Тичини",          "Олеся Гончара",
    "Івана Нечуя-Левицького", "Юрія Федьковича",       "Миколи Лисенка",
    "Антона Макаренка",       "Костянтина Ушинського", "Лесі Українки та Олени Пчілки",
};

// In the genitive as well, to follow "з поглибленим вивченням".
constexpr const char* kSpecialities[] = {
    "англійської мови",
    "іноземних мов",
    "німецької мови",
    "французької мови",
    "математики",
    "природничих дисциплін",
    "української мови та літератури",
    "інформаційних технологій",
    "фізики та математики",
    "англійської мови та інформатики",
};

constexpr const char* kSpecialNeeds[] = {
    "для дітей з порушеннями слуху",
    "для дітей зі зниженим зором",
    "для дітей з порушеннями опорно-рухового апарату",
    "для дітей з вадами мовлення",
};

// Gives every entry of the array the same chance, at the cost of one call of Below. The result
// refers into the array, so a caller with a local array must copy it out before returning, as
// KindOf does by making a string.
template <typename T, size_t N>
const T& Pick(const T (&items)[N], SplitMix64& random) {
    return items[random.Below(static_cast<uint32_t>(N))];
}

// The words stay in small letters because an adjective may come before them; ComposeName
// capitalizes the finished name.
struct SchoolKind {
    std::string words;
    bool masculine = false;  // "ліцей", "колегіум" take masculine adjectives
};

// How the kind of school reads in its name; a wording listed more than once is that much more
// common.
SchoolKind KindOf(int type, SplitMix64& random) {
    switch (type) {
        case 3:
            return {"спеціалізована школа І-ІІІ ступенів"};
        case 5:
            return {"спеціальна загальноосвітня школа І-ІІІ ступенів"};
        case 8: {
            constexpr const char* kinds[] = {"гімназія",
                                             "гімназія",
                                             "гімназія",
                                             "гімназія",
                                             "гуманітарна гімназія",
                                             "українська гімназія",
                                             "класична гімназія"};
            return {Pick(kinds, random)};
        }
        case 9: {
            constexpr const char* kinds[] = {"ліцей",
                                             "ліцей",
                                             "ліцей",
                                             "природничо-математичний ліцей",
                                             "технічний ліцей",
                                             "фізико-математичний ліцей",
                                             "гуманітарний ліцей",
                                             "економіко-правовий ліцей"};
            return {Pick(kinds, random), true};
        }
        case 10: {
            constexpr const char* kinds[] = {"колегіум", "колегіум", "колегіум",
                                             "гуманітарний колегіум", "слов'янський колегіум"};
            return {Pick(kinds, random), true};
        }
        // The remaining types share two wordings, half and half.
        default:
            return {random.Chance(500) ? "загальноосвітня школа І-ІІІ ступенів"
                                       : "середня загальноосвітня школа"};
    }
}

// The fullest way of writing the council is the most common one.
const std::string& CouncilOf(const District& district, SplitMix64& random) {
    const std::vector<std::string>& councils = district.councils;
    // With three forms, draws 0–449 take the first (45 %), 450–749 the second (30 %) and 750–999
    // the third (25 %); with two, the second gets 55 %. The list must hold at least one form. The
    // draw is made even when there is no choice.
    const int draw = static_cast<int>(random.Below(1000));
    if (councils.size() >= 3 && draw >= 750) return councils[2];
    if (councils.size() >= 2 && draw >= 450) return councils[1];
    return councils[0];
}

std::string ComposeName(const District& district, const School& school, int number,
                        const std::string& village, SplitMix64& random) {
    const SchoolKind kind = KindOf(school.type, random);
    // City schools often leave the city's adjective out of a numbered name.
    const bool cityNumbered = district.kind != DistrictKind::Rayon && number > 0;
    // A village school takes its village's adjective, and a numbered city school goes without one
    // 40 % of the time. A school without a number keeps the town's adjective, as nothing else
    // would tell it apart by place at the start of the name.
    std::string adjective = !school.inTown                       ? village
                            : cityNumbered && random.Chance(400) ? std::string()
                                                                 : district.townAdjective;
    // Adjectives arrive in the feminine, agreeing with "школа" and "гімназія".
    if (!adjective.empty() && kind.masculine) adjective = MasculineOf(adjective);
    std::string name = adjective.empty() ? kind.words : adjective + " " + kind.words;
    if (number > 0) name += " №" + std::to_string(number);
    // Type 5 gets no honoree, as its name already carries a special-needs ending; type 3 may get
    // both an honoree and a speciality.
    if (school.type != 5 && random.Chance(110))
        name += std::string(" імені ") + Pick(kHonorees, random);
    if (school.type == 3)
        name += std::string(" з поглибленим вивченням ") + Pick(kSpecialities, random);
    if (school.type == 5) name += std::string(" ") + Pick(kSpecialNeeds, random);
    name += " " + CouncilOf(district, random);
    // Needed when the adjective was left out, as the name then begins with the small letters of
    // the kind.
    return Capitalized(name);
}

// Schools, gymnasiums, lyceums and collegiums of a town are numbered in series of their own.
int SeriesOf(int type) {
    // Every type outside 8, 9 and 10 shares series 1, so a specialised school and an ordinary one
    // in the same town don't get the same number.
    return (type == 8 || type == 9 || type == 10) ? type : 1;
}

// Numbers 1, 2, 3 … with the gaps that closed and merged schools leave, handed out in no
// particular order.
std::vector<int> SeriesNumbers(size_t count, SplitMix64& random) {
    std::vector<int> numbers;
    int next = 0;
    for (size_t i = 0; i < count; ++i) {
        // The step is 1, or 2 to 4 with a chance of 15 %. Steps of 1, 3 and 1 give 1, 4 and 5, so
        // numbers within a series never repeat.
        next += 1 + (random.Chance(150) ? random.Between(1, 3) : 0);
        numbers.push_back(next);
    }
    // A Fisher–Yates shuffle written out, because the order std::shuffle gives may differ between
    // standard libraries and the tables must not.
    for (size_t i = numbers.size(); i > 1; --i)
        std::swap(numbers[i - 1], numbers[random.Below(static_cast<uint32_t>(i))]);
    return numbers;
}

std::string VillageAdjective(SplitMix64& random) {
    const std::string stem = Pick(kVillageStems, random);
    if (random.Chance(200)) return std::string(Pick(kVillagePrefixes, random)) + stem;
    return Capitalized(stem);
}

}  // namespace

// The generator comes by value, so the draws made here don't move the caller's stream.
void NameSchools(const TerritoryTable& territories, std::vector<School>& schools,
                 SplitMix64 random) {
    // Town schools: the series of a city, or of a rayon's centre town.
    std::map<std::pair<int, int>, std::vector<size_t>> series;
    for (size_t i = 0; i < schools.size(); ++i) {
        const School& school = schools[i];
        if (!school.inTown) continue;
        const District& district = territories.districts[static_cast<size_t>(school.district)];
        // Districts of one city share its index and so one series. A rayon's centre gets a
        // negative key, -1 for district 0 and -5 for district 4, which can't meet a city's index.
        const int town = district.city >= 0 ? district.city : -1 - school.district;
        series[{town, SeriesOf(school.type)}].push_back(i);
    }
    // Zero stands for no number, and ComposeName then writes no "№". Village schools keep it.
    std::vector<int> numberOf(schools.size(), 0);
    // The map is walked in key order, which fixes which series draws its numbers first.
    for (const auto& [key, members] : series) {
        // A rayon's centre town with one school of a kind does not number it.
        if (key.first < 0 && members.size() == 1) continue;
        const std::vector<int> numbers = SeriesNumbers(members.size(), random);
        for (size_t k = 0; k < members.size(); ++k) numberOf[members[k]] = numbers[k];
    }
    std::map<int, std::set<std::string>> villagesOfRayon;
    for (size_t i = 0; i < schools.size(); ++i) {
        School& school = schools[i];
        const District& district = territories.districts[static_cast<size_t>(school.district)];
        std::string village;
        if (!school.inTown) {
            std::set<std::string>& used = villagesOfRayon[school.district];
            // Redraws until the adjective is new to the district. The 60 stems, plain or with one
            // of six prefixes, make 420 adjectives, so the loop needs a district to have no more
            // village schools than that.
            do {
                village = VillageAdjective(random);
            } while (!used.insert(village).second);
        }
        school.name = ComposeName(district, school, numberOf[i], village, random);
    }
}

}  // namespace kord::gen
