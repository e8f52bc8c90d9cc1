/*
 * Turns the words of a command line into the subject, territory, output file and ordered grid
 * changes of one export. ParseExportOptions walks the arguments once, hands an option's value to
 * the small parser for its form and collects the rest as positional arguments. Refusals are thrown
 * as ExportUsageError, so a caller gets complete options or none. Fields and subjects stay plain
 * text here; no grid or table is consulted.
 */
#include "tools/kord-export/export_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace kord {

const char* const kExportUsage =
    "kord-export SUBJECT TERRITORY OUT.xls|OUT.xlsx|OUT.pdf [--width PIXELS]\n"
    "            [--sort FIELD[:desc]]... [--group-by FIELD]... [--footer FIELD=KIND]...\n"
    "            [--group-footer FIELD=KIND]...\n"
    "kord-export --all OUTDIR [--format xls|xlsx] [--jobs N] [--subject CODE]... [--region ID]...\n"
    "            [--width PIXELS]\n"
    "kord-export --list\n"
    "Each may start with --tables DIR: the tables that kord-import wrote into DIR instead of\n"
    "the made-up samples the program carries.";

TcxSummaryKind SummaryKindOf(const std::string& name) {
    const std::pair<const char*, TcxSummaryKind> kinds[] = {
        {"sum", TcxSummaryKind::skSum},         {"min", TcxSummaryKind::skMin},
        {"max", TcxSummaryKind::skMax},         {"count", TcxSummaryKind::skCount},
        {"average", TcxSummaryKind::skAverage},
    };
    // The match is exact, so "Sum" and an empty name both fall through to the error.
    for (const auto& [text, kind] : kinds)
        if (name == text) return kind;
    throw ExportUsageError("Невідомий вид підсумку \"" + name +
                           "\": sum, min, max, count або average");
}

int ParseWidthOption(const std::string& text) {
    int width = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
    // from_chars takes no leading space or plus sign and stops at the first character that is not
    // a digit: "12px" gives 12 with `end` at the "p", and the end check refuses it. A minus sign
    // does parse; the lower bound catches it.
    if (error != std::errc() || end != text.data() + text.size() || width < 1 || width > 100000)
        throw ExportUsageError("Ширина має бути числом пікселів від 1 до 100000, а не \"" + text +
                               "\"");
    return width;
}

const std::string& CheckedOutputName(const std::string& out) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is the name;
    // "dir/" leaves an empty one.
    const std::string name = out.substr(out.rfind('/') + 1);
    if (name.empty() || name == "." || name == "..")
        throw ExportUsageError("ФАЙЛ не названо: \"" + out + "\"");
    return out;
}

namespace {

// FIELD=KIND of --footer and --group-footer.
TGridAction SummaryAction(TGridActionKind kind, const std::string& option,
                          const std::string& value) {
    const size_t equals = value.find('=');
    if (equals == std::string::npos || equals == 0)
        throw ExportUsageError(option + " чекає ПОЛЕ=ВИД, а не \"" + value + "\"");
    // The first equals sign splits the value: "C=sum" gives field "C" and kind "sum". "C=" gets
    // this far, and SummaryKindOf then refuses the empty kind.
    return {kind, value.substr(0, equals), false, SummaryKindOf(value.substr(equals + 1))};
}

TGridAction SortAction(const std::string& value) {
    const size_t colon = value.find(':');
    if (colon == std::string::npos) return {TGridActionKind::Sort, value};
    const std::string order = value.substr(colon + 1);
    if (order != "desc")
        throw ExportUsageError("--sort чекає ПОЛЕ або ПОЛЕ:desc, а не \"" + value + "\"");
    return {TGridActionKind::Sort, value.substr(0, colon), true};
}

}  // namespace

TExportOptions ParseExportOptions(const std::vector<std::string>& arguments) {
    TExportOptions options;
    std::vector<std::string> positional;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.rfind("--", 0) != 0) {
            positional.push_back(argument);
            continue;
        }
        // Each option takes a value, so this comes before the name is looked at: an unknown option
        // in last place is reported as lacking its value.
        if (i + 1 >= arguments.size()) throw ExportUsageError(argument + " потребує значення");
        const std::string& value = arguments[++i];
        if (argument == "--width") {
            options.width = ParseWidthOption(value);
        } else if (argument == "--sort") {
            options.actions.push_back(SortAction(value));
        } else if (argument == "--group-by") {
            options.actions.push_back({TGridActionKind::GroupBy, value});
        } else if (argument == "--footer") {
            options.actions.push_back(SummaryAction(TGridActionKind::Footer, argument, value));
        } else if (argument == "--group-footer") {
            options.actions.push_back(SummaryAction(TGridActionKind::GroupFooter, argument, value));
        } else {
            throw ExportUsageError("Невідомий параметр " + argument);
        }
    }
    if (positional.size() != 3)
        throw ExportUsageError("Потрібні три аргументи: ПРЕДМЕТ ТЕРИТОРІЯ ФАЙЛ.xls");
    options.subject = positional[0];
    // toupper needs a value that fits unsigned char, and the bytes of UTF-8 text can be negative
    // as plain char.
    std::transform(options.subject.begin(), options.subject.end(), options.subject.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    options.territory = positional[1];
    options.output = CheckedOutputName(positional[2]);
    return options;
}

}  // namespace kord
