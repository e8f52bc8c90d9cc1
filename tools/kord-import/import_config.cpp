/*
 * Turns the text of "key = value" settings into an ImportConfig, stopping with a ConfigError at
 * the first fault. ParseImportConfig hands the lines to a ConfigParser in order and then calls
 * Finish once. A line is checked on its own as it is assigned; rules that span several lines wait
 * for Finish, so keys may come in any order. Names are normalised before they become lookup keys,
 * which lets different spellings of the apostrophe match.
 */
#include "tools/kord-import/import_config.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "data/subjects.h"
#include "platform/core/code_page.h"
#include "tools/kord-import/open_data_layout.h"

namespace kord::import {
namespace {

// Strips the carriage return too, so that text with CRLF line ends, which is split at the line
// feed alone, parses the same.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Keys that may be given on many lines, one value a line.
bool Repeatable(std::string_view word) {
    return word == "file" || word == "count";
}

// Collects the settings line by line. Finish moves the result out, so a parser serves for one text
// only.
class ConfigParser {
public:
    ConfigParser(const std::filesystem::path& folder) : folder_(folder) {}

    // Splits a line at its first equals sign, and the key at its first blank. For example "score
    // UKR = Ball" gives the word "score", the name "UKR" and the value "Ball". A value may
    // therefore contain an equals sign, a key may not.
    void Line(int number, std::string_view line) {
        line_ = number;
        line = Trimmed(line);
        // The hash starts a comment only at the front of a line; within a value it introduces a
        // column number.
        if (line.empty() || line.front() == '#') return;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) Fail("очікується «ключ = значення»");
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        if (value.empty()) Fail("немає значення");
        const size_t space = key.find_first_of(" \t");
        const std::string_view word = key.substr(0, space);
        const std::string_view name =
            space == std::string_view::npos ? std::string_view{} : Trimmed(key.substr(space));
        // The word and the normalised name together make the key, so "score UKR" and "score MAT"
        // can both stand while a second "score UKR" fails. The separator byte keeps the two parts
        // from running together.
        if (!Repeatable(word) &&
            !seen_.insert(std::string(word) + '\x1f' + NormalizedName(name)).second)
            Fail("ключ «" + std::string(key) + "» вже задано");
        Assign(word, name, value);
    }

    ImportConfig Finish() {
        // Faults found from here on belong to no single line, and zero makes Fail leave the line
        // number out.
        line_ = 0;
        // Applied ahead of the checks, so that they judge the settings with the layout's share
        // included.
        if (openData_) ApplyOpenDataLayout(config_);
        if (config_.files.empty()) Fail("не задано жодного файлу (file = …)");
        for (const auto& [column, what] : {std::pair{&config_.school, "school"},
                                           {&config_.type, "type"},
                                           {&config_.region, "region"},
                                           {&config_.district, "district"}}) {
            if (!column->Given()) Fail(std::string("не задано стовпець column ") + what);
        }
        if (config_.subjects.empty()) Fail("не задано стовпця жодного балу (score … = …)");
        // Joins each status column to the score column of the same subject, now that every score
        // line has been read.
        for (const auto& [subject, status] : statuses_) {
            const size_t code = subject;
            const auto it = std::find_if(
                config_.subjects.begin(), config_.subjects.end(),
                [code](const SubjectColumns& columns) { return columns.subject == code; });
            if (it == config_.subjects.end())
                Fail("статус предмета " + std::string(kSubjects[code].code) +
                     " задано, а стовпця його балу (score) немає");
            it->status = status;
        }
        const bool statused = std::any_of(config_.subjects.begin(), config_.subjects.end(),
                                          [](const SubjectColumns& s) { return s.status.Given(); });
        // With status columns but no counting status, no score could be told to count.
        if (statused && config_.countingStatuses.empty())
            Fail("задано стовпці статусів, а статусів, з якими бал зараховано (count = …), немає");
        const bool assigned =
            config_.codes == CodeSource::Assign || config_.codes == CodeSource::AssignAlphabetical;
        if ((assigned || config_.codes == CodeSource::Table) &&
            !(config_.regionCodes.empty() && config_.districtCodes.empty()))
            Fail("коди територій задано, а codes їх не бере з налаштувань");
        // A district code needs its region's code, and both must share the first two digits: under
        // region 3200000000 the code 3220000000 passes and 4620000000 fails.
        for (const auto& [names, code] : config_.districtCodes) {
            const auto region = config_.regionCodes.find(names.first);
            if (region == config_.regionCodes.end())
                Fail("район «" + names.second + "» лежить в області без коду: " + names.first);
            if (code.compare(0, 2, region->second, 0, 2) != 0)
                Fail("код району " + code + " не починається з коду області " + region->second);
        }
        // A member is not moved implicitly on return; without the move the whole configuration
        // would be copied.
        return std::move(config_);
    }

private:
    // Being noreturn, it lets functions that return a value end in a call to Fail.
    [[noreturn]] void Fail(const std::string& message) const {
        throw ConfigError(line_ ? "рядок " + std::to_string(line_) + ": " + message : message);
    }

    // Keys that take no name test for an empty one, so "year x = 2010" falls through to the
    // unknown key fault. The column, score and status keys need no such test, as their lookups
    // reject a name they do not know.
    void Assign(std::string_view word, std::string_view name, std::string_view value) {
        if (word == "file" && name.empty()) {
            // A relative path is taken from the settings folder; an absolute one replaces the
            // folder.
            config_.files.push_back(folder_ / std::filesystem::path(std::string(value)));
        } else if (word == "layout" && name.empty()) {
            if (value != "open-data") Fail("layout має бути open-data");
            // Only noted here and applied in Finish, so the place of the layout line does not
            // matter.
            openData_ = true;
        } else if (word == "delimiter" && name.empty()) {
            // Zero makes the reader detect the delimiter, which chooses between semicolon and
            // comma only; a tab has to be named.
            if (value == "auto")
                config_.delimiter = 0;
            else if (value == ";" || value == ",")
                config_.delimiter = value.front();
            else if (value == "tab")
                config_.delimiter = '\t';
            else
                Fail("роздільник має бути ; , tab або auto");
        } else if (word == "encoding" && name.empty()) {
            if (value == "auto")
                config_.encoding = TextEncoding::Detect;
            else if (value == "utf-8")
                config_.encoding = TextEncoding::Utf8;
            else if (value == "windows-1251")
                config_.encoding = TextEncoding::Windows1251;
            else
                Fail("кодування має бути utf-8, windows-1251 або auto");
        } else if (word == "empty" && name.empty()) {
            config_.emptyText = value;
        } else if (word == "codes" && name.empty()) {
            config_.codes = CodesOf(value);
        } else if (word == "year" && name.empty()) {
            config_.year = Number(value, 1900, 2999, "рік має бути числом 1900–2999");
        } else if (word == "count" && name.empty()) {
            // Normalised because the reader normalises the status fields it hands on in the same
            // way.
            config_.countingStatuses.insert(NormalizedName(value));
        } else if (word == "column") {
            *ColumnOfRole(name) = Column(value);
        } else if (word == "score") {
            config_.subjects.push_back({SubjectOf(name), Column(value), {}});
        } else if (word == "status") {
            // Held back, because the subject's score line may still follow.
            statuses_.emplace_back(SubjectOf(name), Column(value));
        } else if (word == "type" && !name.empty()) {
            if (name == "*") {
                if (value != "skip") Fail("type * може бути лише skip");
                config_.skipUnknownTypes = true;
                return;
            }
            // The range alone would let through a number that the type table skips, such as 14;
            // the check by IsSchoolTypeId catches it.
            const int id = value == "skip" ? kSkippedType
                                           : Number(value, 1, 15,
                                                    "тип закладу має бути одним із кодів 1–13, "
                                                    "15 або skip");
            if (id != kSkippedType && !IsSchoolTypeId(id))
                Fail("тип закладу має бути одним із кодів 1–13, 15 або skip");
            config_.typeIds[NormalizedName(name)] = id;
        } else if (word == "region" && !name.empty()) {
            // Ten digits with eight zeros after the first two, which may not both be zero:
            // 3200000000 passes, 3220000000 does not.
            if (!IsDigits(value) || value.size() != 10 || value.substr(2) != "00000000" ||
                value == "0000000000")
                Fail("код області має вигляд NN00000000");
            UniqueCode(value);
            NameFits(name, kLongestRegionName, "області");
            config_.regionCodes[NormalizedName(name)] = value;
        } else if (word == "district" && !name.empty()) {
            const auto [region, district] =
                RegionAndDistrict(name, "район задається як «область / район»");
            // Zeros after the first two digits would make it a region's code, so the two kinds can
            // never coincide.
            if (!IsDigits(value) || value.size() != 10 || value.substr(2) == "00000000")
                Fail("код району має вигляд NNxxxxxxxx з ненульовими знаками після NN");
            UniqueCode(value);
            NameFits(district, kLongestDistrictName, "району");
            config_.districtCodes[{region, district}] = value;
        } else if (word == "rename" && !name.empty()) {
            // The separator in the name decides whether a district or a region is renamed; the
            // value is the bare new name in both cases.
            if (name.find(" / ") == std::string_view::npos) {
                config_.regionRenames[NormalizedName(name)] = NormalizedName(value);
            } else {
                // The separator was found just above, so the empty fault text is never shown.
                const auto names = RegionAndDistrict(name, "");
                config_.districtRenames[names] = NormalizedName(value);
            }
        } else {
            Fail("невідомий ключ «" + std::string(word) + (name.empty() ? "" : " ") +
                 std::string(name) + "»");
        }
    }

    // Splits "область / район" at the first slash with a blank on each side; a slash without
    // blanks stays part of a name.
    std::pair<std::string, std::string> RegionAndDistrict(std::string_view name,
                                                          const char* fault) const {
        const size_t slash = name.find(" / ");
        if (slash == std::string_view::npos) Fail(fault);
        return {NormalizedName(name.substr(0, slash)), NormalizedName(name.substr(slash + 3))};
    }

    CodeSource CodesOf(std::string_view value) const {
        if (value == "given") return CodeSource::Given;
        if (value == "assign") return CodeSource::Assign;
        if (value == "assign-alphabetical") return CodeSource::AssignAlphabetical;
        if (value == "table") return CodeSource::Table;
        Fail("codes має бути given, assign, assign-alphabetical або table");
    }

    int Number(std::string_view value, int least, int most, const char* fault) const {
        int number = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), number);
        // The number must fill the whole value: "2010x" stops short of the end and fails, as does
        // a number too large for int, which sets the error.
        if (error != std::errc() || end != value.data() + value.size() || number < least ||
            number > most)
            Fail(fault);
        return number;
    }

    // Points into the configuration being built, so that Assign can store the column through it.
    ColumnRef* ColumnOfRole(std::string_view role) {
        if (role == "school") return &config_.school;
        if (role == "type") return &config_.type;
        if (role == "region") return &config_.region;
        if (role == "district") return &config_.district;
        Fail("стовпець має бути school, type, region або district");
    }

    // Gives the position in kSubjects, which the settings keep in place of the code. The code must
    // match exactly, letter case included.
    size_t SubjectOf(std::string_view code) const {
        for (size_t subject = 0; subject < kSubjectCount; ++subject)
            if (kSubjects[subject].code == code) return subject;
        Fail("невідомий предмет «" + std::string(code) +
             "»; предмети: UKR UHT MAT PHY CHM BIO GEO ENG FRE GER SPA");
    }

    // "#12" means the twelfth column, counted from 1; anything else, a lone "#" included, is taken
    // as a header name. Neither form is optional, so the reader fails when the column is absent.
    ColumnRef Column(std::string_view value) const {
        if (value.size() > 1 && value.front() == '#' && IsDigits(value.substr(1))) {
            int number = 0;
            // The result needs no check: the text is all digits, and on overflow the number stays
            // 0, which the range test refuses.
            std::from_chars(value.data() + 1, value.data() + value.size(), number);
            if (number < 1 || number > 10000) Fail("номер стовпця поза межами 1–10000");
            return {{}, number, false};
        }
        return {{std::string(value)}, 0, false};
    }

    // Tests the normalised name, since that is the form stored; U+02BC, which Windows-1251 lacks,
    // has become a plain apostrophe by then.
    void NameFits(std::string_view name, size_t longest, const char* what) const {
        if (const std::string fault = NameFault(NormalizedName(name), longest, what);
            !fault.empty())
            Fail(fault);
    }

    // Regions and districts share one set, so a code can be used once across both.
    void UniqueCode(std::string_view code) {
        if (!codes_.insert(std::string(code)).second)
            Fail("код " + std::string(code) + " вже задано");
    }

    std::filesystem::path folder_;
    ImportConfig config_;
    bool openData_ = false;
    // Subject positions with their status columns, waiting for Finish.
    std::vector<std::pair<size_t, ColumnRef>> statuses_;
    std::set<std::string> seen_;
    std::set<std::string> codes_;
    // The line being read, for messages; zero once the faults concern the settings as a whole.
    int line_ = 0;
};

}  // namespace

// Names the column for a message: "#5" for a number, otherwise the accepted headers in quotes,
// joined by "чи".
std::string ColumnRef::Describe() const {
    if (number) return "#" + std::to_string(number);
    std::string text;
    for (const std::string& header : headers) text += (text.empty() ? "«" : " чи «") + header + "»";
    return text;
}

bool IsSchoolTypeId(int id) {
    const auto types = tables::SchoolTypes();
    return std::any_of(types.begin(), types.end(),
                       [id](const tables::SchoolType& type) { return type.id == id; });
}

// Returns an empty text when the name fits. The length is measured after conversion to
// Windows-1251, one byte a character: "район" counts as 5, though it takes 10 bytes in UTF-8.
std::string NameFault(const std::string& name, size_t longest, const char* what) {
    bool lossless = true;
    const std::string ansi = Utf8ToAnsi(name, kSystemAnsiCodePage, &lossless);
    if (!lossless)
        return std::string("назва ") + what + " «" + name +
               "» має знаки поза кодовою сторінкою 1251";
    if (ansi.size() > longest)
        return std::string("назва ") + what + " довша за " + std::to_string(longest) + " знаків";
    return {};
}

// Trims the name and turns U+2019 and U+02BC into the plain apostrophe, copying all other bytes
// unchanged. In well-formed UTF-8 neither sequence can begin inside another character, so scanning
// by bytes cannot split one.
std::string NormalizedName(std::string_view utf8) {
    utf8 = Trimmed(utf8);
    std::string name;
    name.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size(); ++at) {
        // U+2019 is E2 80 99 in UTF-8, U+02BC is CA BC.
        if (utf8.compare(at, 3, "\xE2\x80\x99") == 0) {
            name += '\'';
            // The loop adds one more, which makes the three bytes of the character.
            at += 2;
        } else if (utf8.compare(at, 2, "\xCA\xBC") == 0) {
            name += '\'';
            at += 1;
        } else {
            name += utf8[at];
        }
    }
    return name;
}

ImportConfig ParseImportConfig(std::string_view text, const std::filesystem::path& folder) {
    // Left in place, a byte-order mark would become part of the first key.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    ConfigParser parser(folder);
    int number = 0;
    while (!text.empty()) {
        // A last line without a line feed runs to the end of the text; the same clamp below keeps
        // the removal within it. Blank lines are passed on too, so the numbers in messages match
        // the text.
        const size_t end = std::min(text.find('\n'), text.size());
        parser.Line(++number, text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return parser.Finish();
}

}  // namespace kord::import
