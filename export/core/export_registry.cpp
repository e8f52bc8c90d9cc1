/*
 * Keeps a process-wide list of provider classes and creates providers from it by type code.
 * Classes must be added before FindProviderClass or NewProvider asks for their code. The list
 * holds plain pointers, so a class record must live as long as lookups go on.
 */
#include "export/core/export_registry.h"

#include <algorithm>
#include <vector>

#include "export/core/export_exceptions.h"
#include "platform/core/texts/export_strings.h"

namespace kord {
namespace {

// A local static is built on first use, so a class can register even during static initialisation.
std::vector<const TcxExportProviderClass*>& ProviderClasses() {
    static std::vector<const TcxExportProviderClass*> classes;
    return classes;
}

// A pattern without the placeholder comes back unchanged.
std::string ReplaceFirstPlaceholder(std::string pattern, const std::string& value) {
    const size_t at = pattern.find("%1");
    if (at != std::string::npos) pattern.replace(at, 2, value);
    return pattern;
}

}  // namespace

bool TcxExport::AddProviderClass(const TcxExportProviderClass* providerClass) {
    if (providerClass == nullptr) return false;
    auto& classes = ProviderClasses();
    const int exportType = providerClass->ExportType();
    // The first class to claim a code keeps it: a second one answering 5 is refused.
    const bool taken = std::any_of(classes.begin(), classes.end(), [&](const auto* listed) {
        return listed == providerClass || listed->ExportType() == exportType;
    });
    if (taken) return false;
    classes.push_back(providerClass);
    return true;
}

const TcxExportProviderClass& TcxExport::FindProviderClass(int exportType) {
    for (const TcxExportProviderClass* listed : ProviderClasses()) {
        if (listed->ExportType() == exportType) return *listed;
    }
    throw EcxExportData(
        ReplaceFirstPlaceholder(ResourceText(scxUnsupportedExport), std::to_string(exportType)));
}

std::shared_ptr<IcxExportProvider> TcxExport::NewProvider(int exportType,
                                                          const std::string& fileName) {
    return FindProviderClass(exportType).Create(fileName);
}

}  // namespace kord
