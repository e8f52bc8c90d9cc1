// The records of a sheet's page set-up: in the workbook globals the built-in name Print_Titles
// (the caption rows printed on every page, after the EXTERNSHEET it refers through), and in the
// worksheet, where the format puts them before the sheet's extent, WSBOOL (fitted to pages),
// FOOTER and SETUP (orientation, fit, margins). A sheet without a set-up has none of them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "export/core/export_provider.h"
#include "export/xls/biff_stream_writer.h"

namespace kord {

class XlsPageSetupRecords {
public:
    XlsPageSetupRecords() = default;
    explicit XlsPageSetupRecords(const std::optional<SheetPageSetup>& setup);

    // Bytes each part writes, record headers included.
    int64_t GlobalsSize() const;
    int64_t WorksheetSize() const;
    void WriteGlobals(BiffStreamWriter& writer) const;
    void WriteWorksheet(BiffStreamWriter& writer) const;

private:
    struct Record {
        uint16_t id;
        std::vector<uint8_t> body;
    };
    static int64_t SizeOf(const std::vector<Record>& records);
    static void Write(const std::vector<Record>& records, BiffStreamWriter& writer);

    std::vector<Record> globals_;
    std::vector<Record> worksheet_;
};

}  // namespace kord
