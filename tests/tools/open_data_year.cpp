/*
 * Builds a made-up results file and, in the same pass, the tallies a test can compare an import
 * against. A layout names the columns file and the encoding, header case and number format; the
 * constructor writes the header, then draws each candidate from a seeded generator, updates the
 * tallies and appends the record. Tallies and text come from the same draws, so a change to one
 * must be matched in the other. Text is composed in UTF-8 and converted as it joins the output.
 */
#include "tests/tools/open_data_year.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/code_page.h"

namespace kord::testing {
namespace {

// The first score of each band, in half points: 100, 124, 136, 150.5, 162, 173, 183.5, 190.5,
// 195.5, 200.
constexpr int kBandStarts[10] = {200, 248, 272, 301, 324, 346, 367, 381, 391, 400};

// The sequence depends on the seed alone, so the same seed, layout and candidate count rebuild the
// same file.
class Lcg {
public:
    explicit Lcg(uint64_t seed) : state_(seed) {}
    uint32_t Next(uint32_t bound) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // The low bits of a generator modulo 2^64 repeat after short periods, so the shift drops
        // 33 of them and keeps 31. The bound must not be 0.
        return static_cast<uint32_t>((state_ >> 33) % bound);
    }

private:
    uint64_t state_;
};

// Works byte by byte: in the default C locale only A to Z change, and Cyrillic UTF-8 stays as it
// is. Taking unsigned char keeps those bytes from reaching tolower as negative values, which is
// undefined.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The subjects' column prefixes (lower case) and the tables' codes.
const std::pair<const char*, const char*> kOtherSubjects[] = {
    {"hist", "UHT"}, {"math", "MAT"}, {"phys", "PHY"}, {"chem", "CHM"}, {"bio", "BIO"},
    {"geo", "GEO"},  {"eng", "ENG"},  {"fra", "FRE"},  {"deu", "GER"},  {"spa", "SPA"},
};

struct Place {
    const char* region;
    const char* area;
    const char* regionCode;  // empty: not in the program's territory table
    const char* areaCode;
    const char* tableArea;  // the name as the tables write it
};

// School::place indexes this array and residences are drawn from its first five entries, so the
// order matters and the renamed territory has to stay behind them.
const Place kPlaces[] = {
    {"Вінницька область", "м.Жмеринка", "0500000000", "0510300000", "м.Жмеринка"},
    {"Вінницька область", "Барський район", "0500000000", "0520200000", "Барський район"},
    {"Харківська область", "м.Харків. Червонозаводський район міста", "6300000000", "6310139000",
     "м.Харків. Червонозаводський район міста"},
    {"Донецька область", "м.Слов{A}янськ", "1400000000", "1414500000", "м.Слов'янськ"},
    {"м.Київ", "м.Київ. Печерський район міста", "8000000000", "8038100000",
     "м.Київ. Печерський район міста"},
    // Renamed since 2010: the table knows it as м.Дніпропетровськ.
    {"Дніпропетровська область", "м.Дніпро", "", "", ""},
};

struct School {
    size_t place;
    const char* name;  // {A}: the file's apostrophe
    const char* type;
    int typeId;  // 0: left out
};

// Two different type names share id 11, so both must map to one type. The schools with id 0 feed
// skippedTypes, and the last one is the only school of the renamed place.
const School kSchools[] = {
    {0, "Жмеринська загальноосвітня школа І-ІІІ ступенів №2", "середня загальноосвітня школа", 1},
    {0, "Жмеринська гімназія", "гімназія", 8},
    {1, "Барський ліцей \"Надія\"", "ліцей", 9},
    {2, "Харківський навчально-виховний комплекс №45", "навчально-виховний комплекс", 11},
    {2, "Харківське навчально-виховне об{A}єднання №7", "навчально-виховне об{A}єднання", 11},
    {3, "Слов{A}янська гімназія №1", "гімназія", 8},
    {4, "Ліцей №171 «Лідер»", "ліцей", 9},
    {0, "Жмеринський професійний ліцей", "професійний ліцей відповідного профілю", 0},
    {1, "Барське вище професійне училище", "вище професійне училище", 0},
    {1, "Барська спеціальна школа", "спеціальна школа", 0},
    {5, "Дніпровський ліцей №1", "ліцей", 9},
};

// Each pass searches from the start again, so the loop ends only if the replacement does not
// itself hold {A}.
std::string WithApostrophe(std::string text, const std::string& apostrophe) {
    for (size_t at; (at = text.find("{A}")) != std::string::npos;) text.replace(at, 3, apostrophe);
    return text;
}

// Doubles inner quotes as CSV needs, so a"b becomes "a""b"; the outer quotes let a field hold
// semicolons and line breaks.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::vector<std::string> ColumnsOf(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> columns;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) columns.push_back(line);
    return columns;
}

}  // namespace

// A band's first score belongs to that band: 300 stays in band 2, while 301, a score of 150.5, is
// band 3. Anything below 200 gives band 0, and the test against 9 keeps the lookup inside the
// table from 400 up.
int BandOfHalfPoints(int halfPoints) {
    int band = 0;
    while (band < 9 && halfPoints >= kBandStarts[band + 1]) ++band;
    return band;
}

OpenDataLayout Layout2019() {
    OpenDataLayout layout;
    layout.columnsFile = KORD_SOURCE_DIR "/tests/tools/kord-import/columns-2019.txt";
    layout.windows1251 = true;
    layout.decimal = ',';
    layout.lineEnd = "\r\n";
    layout.year = 2019;
    layout.literaturePrefix = "Ukr";
    return layout;
}

OpenDataLayout Layout2021() {
    OpenDataLayout layout;
    layout.columnsFile = KORD_SOURCE_DIR "/tests/tools/kord-import/columns-2021.txt";
    layout.byteOrderMark = true;
    layout.upperCaseHeader = true;
    layout.decimal = '.';
    layout.lineEnd = "\n";
    layout.year = 2021;
    layout.literaturePrefix = "UML";
    // With this set, the constructor gives each candidate a passing 180.0 in these columns but
    // counts none of them, so an import that took them for literature would not match the expected
    // bands.
    layout.ignoredPrefix = "Ukr";
    return layout;
}

OpenDataYear::OpenDataYear(const OpenDataLayout& layout, int candidates, uint64_t seed) {
    const std::vector<std::string> columns = ColumnsOf(layout.columnsFile);
    std::vector<std::pair<std::string, std::string>> subjects = {
        {Lower(layout.literaturePrefix), "UKR"}};
    for (const auto& [prefix, code] : kOtherSubjects) subjects.push_back({prefix, code});
    // The one apostrophe Windows-1251 has besides the plain one; UTF-8 files also use U+02BC.
    const std::string apostrophe = layout.windows1251 ? "’" : "ʼ";
    Lcg random(seed);

    std::string text;
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::string name = layout.upperCaseHeader ? Lower(columns[i]) : columns[i];
        std::string header = name;
        if (layout.upperCaseHeader)
            std::transform(header.begin(), header.end(), header.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        text += (i ? ";" : "") + Quoted(header);
    }
    text += layout.lineEnd;
    // The conversion covers the whole header at once; the byte-order mark is added after it, as
    // raw bytes.
    std::string bytes = layout.windows1251 ? Utf8ToAnsi(text) : text;
    if (layout.byteOrderMark) bytes = "\xEF\xBB\xBF" + bytes;

    int64_t line = 2;
    for (int n = 0; n < candidates; ++n) {
        ++records;
        // The order of the draws is part of the data: adding, dropping or moving one changes what
        // follows for the same seed. Damaged records draw as well, and count in records but in no
        // school, status or band tally.
        const bool noSchool = random.Next(8) == 0;
        const School& school = kSchools[random.Next(std::size(kSchools))];
        const Place& place = kPlaces[school.place];
        // Drawn apart from the school's place, so an import that used the residence as the
        // territory would get other counts.
        const Place& home = kPlaces[random.Next(5)];
        // Two damaged records: one of a field too many, one not in the file's encoding. What
        // they hold counts for nothing.
        const bool damagedCount = n == 3;
        const bool damagedText = n == 5;
        const bool damaged = damagedCount || damagedText;
        const bool counted =
            !damaged && !noSchool && school.typeId != 0 && place.regionCode[0] != '\0';
        // The first reason that matches wins, so a candidate is left out under one heading only:
        // without a school, the type and place of the school drawn above do not matter.
        if (!damaged && noSchool) {
            ++withoutSchool;
        } else if (!damaged && school.typeId == 0) {
            ++skippedTypes[school.type];
        } else if (!damaged && place.regionCode[0] == '\0') {
            ++renamedCandidates;
        }
        const std::string schoolName = WithApostrophe(school.name, apostrophe);
        // The key has the plain apostrophe of the tables while the record has the file's own, so
        // an import must bridge the two to match.
        const ExpectedSchool expected{place.areaCode, place.regionCode, school.typeId,
                                      WithApostrophe(school.name, "'")};

        // Each subject: status and score, as the year writes them.
        std::map<std::string, std::pair<std::string, std::string>> taken;
        for (const auto& [prefix, code] : subjects) {
            // Of the 20 rolls, 0 to 8 mean not taken, 9 to 12 a status that does not count, and 13
            // to 19 a counted score.
            const uint32_t roll = random.Next(20);
            if (roll < 9) continue;  // not taken: null, null
            // The 201 values cover 200 to 400 inclusive. For instance, 367 is written as 183,5 in
            // the 2019 layout and falls in band 6.
            const int halfPoints = 200 + static_cast<int>(random.Next(201));
            std::string score =
                std::to_string(halfPoints / 2) + layout.decimal + (halfPoints % 2 ? "5" : "0");
            std::string status = "Зараховано";
            if (roll == 9) {
                status = "Не подолав поріг";
                score = std::string("0") + layout.decimal + "0";
            } else if (roll == 10) {
                status = random.Next(2) ? "Не з’явився" : "Не з'явився";
                score.clear();
            } else if (roll == 11) {
                // The score stays in the record here, so only the status tells that it must not
                // count.
                status = "Анульовано";
            } else if (roll == 12) {
                status = "Не обрано 100-200";
                score.clear();
            }
            // Counts are per subject, so one candidate can add to several bands and statuses. A
            // new entry in bands starts with ten zeros.
            if (counted) {
                if (status == "Зараховано")
                    ++bands[code][expected][static_cast<size_t>(BandOfHalfPoints(halfPoints))];
                else
                    ++uncountedStatuses[status == "Не з’явився" ? "Не з'явився" : status];
            }
            taken[prefix] = {status, score};
        }
        if (counted) territories[place.areaCode] = place.tableArea;
        if (counted) territories[place.regionCode] = place.region;
        // The language alone (2021's Ukr…) is taken by most and counts for nothing.
        if (!layout.ignoredPrefix.empty())
            taken[Lower(layout.ignoredPrefix)] = {"Зараховано",
                                                  std::string("180") + layout.decimal + "0"};

        // Specific names are matched first: the columns of a taken subject must be answered before
        // the suffix test further down, which writes null for the score and status columns that
        // are left.
        auto value = [&](const std::string& column) -> std::string {
            const std::string lower = Lower(column);
            if (lower == "outid") return Quoted(std::to_string(1000000 + n) + "-c0de");
            if (lower == "birth") return std::to_string(2000 + n % 4);
            if (lower == "regname") return Quoted(home.region);
            if (lower == "areaname") return Quoted(WithApostrophe(home.area, apostrophe));
            if (lower == "regtypename")
                return noSchool ? Quoted("Випускник минулих років")
                                : Quoted("Випускник закладу загальної середньої освіти " +
                                         std::to_string(layout.year) + " року");
            if (lower.starts_with("eo")) {
                if (noSchool) return "null";
                if (lower == "eoname") return Quoted(schoolName);
                if (lower == "eotypename") return Quoted(WithApostrophe(school.type, apostrophe));
                if (lower == "eoregname") return Quoted(place.region);
                if (lower == "eoareaname") return Quoted(WithApostrophe(place.area, apostrophe));
                return Quoted("Управління освіти");
            }
            // The line break inside the quotes spreads this record over two lines. The line
            // counter below relies on that, so the columns file must list this column.
            if (lower == "classprofilename" && n == 1) return Quoted("універсальний\nпрофіль");
            for (const auto& [prefix, entry] : taken) {
                if (lower == prefix + "teststatus") return Quoted(entry.first);
                if (lower == prefix + "ball100")
                    return entry.second.empty() ? "null" : entry.second;
            }
            if (lower.ends_with("ball100") || lower.ends_with("ball12") ||
                lower.ends_with("ball") || lower.ends_with("teststatus"))
                return "null";
            return Quoted("текст");
        };
        text.clear();
        for (size_t i = 0; i < columns.size(); ++i) text += (i ? ";" : "") + value(columns[i]);
        if (damagedCount) text += ";\"зайве поле\"";
        text += layout.lineEnd;
        if (damagedCount) damagedFieldCountLines.push_back(line);
        // Damage to the encoding is done on the finished bytes, after the normal conversion,
        // because the text before it is still valid UTF-8.
        std::string record = layout.windows1251 ? Utf8ToAnsi(text) : text;
        if (damagedText) {
            // A line that is not text of the file's encoding: in Windows-1251 within a UTF-8
            // file, or with the byte that Windows-1251 leaves undefined.
            record = layout.windows1251 ? record.substr(0, 20) + "\x98" + record.substr(20)
                                        : Utf8ToAnsi(text);
            damagedEncodingLines.push_back(line);
        }
        bytes += record;
        line += 1 + (n == 1 ? 1 : 0);
    }
    bytes_ = std::move(bytes);
}

}  // namespace kord::testing
