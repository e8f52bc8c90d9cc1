#include "tools/kord-import/open_data_layout.h"

#include <string_view>

#include "data/subjects.h"

namespace kord::import {
namespace {

// Each subject's column prefixes, the first a file has being taken: the subject of the 2010
// tables is Ukrainian language and literature, which 2021 names UML (Ukr… is the language alone).
struct SubjectPrefixes {
    std::string_view code;
    std::vector<std::string_view> prefixes;
};

const SubjectPrefixes kSubjectPrefixes[] = {
    {"UKR", {"UML", "Ukr"}}, {"UHT", {"hist"}}, {"MAT", {"math"}},      {"PHY", {"phys"}},
    {"CHM", {"chem"}},       {"BIO", {"bio"}},  {"GEO", {"geo"}},       {"ENG", {"eng"}},
    {"FRE", {"fra", "Fr"}},  {"GER", {"deu"}},  {"SPA", {"spa", "Sp"}},
};

// The types the files write that the type table lacks: the educational union is the complex's
// kin; the vocational ones have no place in a table of general schools.
constexpr int kComplex = 11;
constexpr const char* kComplexKin = "навчально-виховне об'єднання";
constexpr const char* kVocational[] = {"професійний ліцей відповідного профілю",
                                       "вище професійне училище"};

ColumnRef Named(std::string_view header) {
    return {{std::string(header)}, 0, false};
}

ColumnRef Optional(const std::vector<std::string_view>& prefixes, std::string_view suffix) {
    ColumnRef column;
    for (std::string_view prefix : prefixes)
        column.headers.push_back(std::string(prefix) + std::string(suffix));
    column.optional = true;
    return column;
}

size_t SubjectIndex(std::string_view code) {
    for (size_t subject = 0; subject < kSubjectCount; ++subject)
        if (kSubjects[subject].code == code) return subject;
    return 0;
}

}  // namespace

void ApplyOpenDataLayout(ImportConfig& config) {
    if (config.delimiter == 0) config.delimiter = ';';
    if (config.emptyText.empty()) config.emptyText = "null";
    for (auto [column, header] : {std::pair{&config.school, "EONAME"},
                                  {&config.type, "EOTYPENAME"},
                                  {&config.region, "EORegName"},
                                  {&config.district, "EOAreaName"}}) {
        if (!column->Given()) *column = Named(header);
    }
    if (!config.candidateType.Given()) config.candidateType = Optional({"REGTYPENAME"}, "");
    if (config.subjects.empty()) {
        for (const SubjectPrefixes& subject : kSubjectPrefixes)
            config.subjects.push_back({SubjectIndex(subject.code),
                                       Optional(subject.prefixes, "Ball100"),
                                       Optional(subject.prefixes, "TestStatus")});
    }
    if (config.countingStatuses.empty())
        config.countingStatuses = {"Зараховано", "Отримав результат"};
    for (const tables::SchoolType& type : tables::SchoolTypes())
        config.typeIds.emplace(type.name, type.id);
    config.typeIds.emplace(kComplexKin, kComplex);
    for (const char* vocational : kVocational) config.typeIds.emplace(vocational, kSkippedType);
    config.skipUnknownTypes = true;
    if (config.codes == CodeSource::Given && config.regionCodes.empty() &&
        config.districtCodes.empty())
        config.codes = CodeSource::Table;
}

ImportConfig OpenDataConfig(std::vector<std::filesystem::path> files) {
    ImportConfig config;
    config.files = std::move(files);
    ApplyOpenDataLayout(config);
    return config;
}

}  // namespace kord::import
