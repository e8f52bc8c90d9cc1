// The provider registry: which provider class writes which export type. Type 1 is the Excel
// 97–2003 workbook; 2, 3 and 4 are kept for web-page, XML and text output; 5 is the Excel 2007+
// workbook. The list only grows.
#pragma once

#include <memory>
#include <string>

#include "export/core/export_provider.h"

namespace kord {

// A provider class as the registry sees it: its class-level answers and its constructor.
struct TcxExportProviderClass {
    int (*ExportType)();
    std::string (*ExportName)();
    std::shared_ptr<IcxExportProvider> (*Create)(const std::string& fileName);
};

// The one class record of a provider type, with the class's static ExportType and ExportName.
template <typename Provider>
const TcxExportProviderClass* ProviderClassOf() {
    static const TcxExportProviderClass providerClass{
        &Provider::ExportType, &Provider::ExportName,
        [](const std::string& fileName) -> std::shared_ptr<IcxExportProvider> {
            return std::make_shared<Provider>(fileName);
        }};
    return &providerClass;
}

class TcxExport {
public:
    // False for null, for a class already listed and for a type code already answered.
    static bool AddProviderClass(const TcxExportProviderClass* providerClass);
    // EcxExportData "Unsupported export type: %1" when no listed class answers the code.
    static const TcxExportProviderClass& FindProviderClass(int exportType);
    static std::shared_ptr<IcxExportProvider> NewProvider(int exportType,
                                                          const std::string& fileName);
};

}  // namespace kord
