// kord-import over any bytes: a configuration, a line "---", then a result file (or, without that
// line, a result file under a fixed configuration). A fault of either is reported, never a crash;
// what is read is counted and made into the 24 tables, every rejection naming its line. The file
// is read in pieces of a size its first byte chooses, so that records cut at any place are read
// as whole ones.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/kord-import/candidate_file.h"
#include "tools/kord-import/import_config.h"
#include "tools/kord-import/result_tally.h"

namespace {

constexpr std::string_view kFixedConfig =
    "file = fuzz.csv\ncolumn school = s\ncolumn type = t\ncolumn region = r\n"
    "column district = d\nscore UKR = u\nscore MAT = #6\ntype 1 = 1\ntype g = 8\ncodes = assign\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t separator = input.find("\n---\n");
    const std::string_view configText =
        separator == std::string_view::npos ? kFixedConfig : input.substr(0, separator);
    const std::string_view file =
        separator == std::string_view::npos ? input : input.substr(separator + 5);
    try {
        const kord::import::ImportConfig config = kord::import::ParseImportConfig(configText, ".");
        kord::import::ResultTally tally(config);
        const size_t piece = file.empty() ? 1 : 1 + static_cast<uint8_t>(file.front()) % 64;
        kord::import::ReadCandidateBytes(
            file, piece, "fuzz.csv", config,
            [&](const kord::import::CandidateRecord& record) { tally.Add("fuzz.csv", record); });
        std::vector<kord::import::SubjectFigures> figures;
        const auto tables = tally.Tables(figures);
        if (tables.size() != 24) std::abort();
        for (const kord::import::ReportReason& reason : tally.Report().Reasons()) {
            if (reason.count < 1 || reason.reason.empty() || reason.first.empty()) std::abort();
            for (const kord::import::ReportPlace& place : reason.first)
                if (place.line < 1) std::abort();
        }
    } catch (const kord::import::ConfigError&) {
    } catch (const kord::import::CandidateFileError&) {
    } catch (const std::runtime_error&) {  // more territories than codes
    }
    return 0;
}
