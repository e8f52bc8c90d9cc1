// Record identifiers of the BIFF8 workbook stream that this writer produces, and the internal cell
// kinds that stand for number cells with a date, time or currency format until they are written.
#pragma once

#include <cstdint>

namespace kord::biff {

constexpr uint16_t kBof = 0x0809;
constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kTabId = 0x013D;
constexpr uint16_t kWindow1 = 0x003D;
constexpr uint16_t kFont = 0x0031;
constexpr uint16_t kXf = 0x00E0;
constexpr uint16_t kPalette = 0x0092;
constexpr uint16_t kStyle = 0x0293;
constexpr uint16_t kBoundSheet = 0x0085;
constexpr uint16_t kSst = 0x00FC;
constexpr uint16_t kContinue = 0x003C;
constexpr uint16_t kExtSst = 0x00FF;
constexpr uint16_t kSupBook = 0x01AE;
constexpr uint16_t kExternSheet = 0x0017;
constexpr uint16_t kDimensions = 0x0200;
constexpr uint16_t kWindow2 = 0x023E;
constexpr uint16_t kColInfo = 0x007D;
constexpr uint16_t kRow = 0x0208;
constexpr uint16_t kMergedCells = 0x00E5;

constexpr uint16_t kBlank = 0x0201;
constexpr uint16_t kNumber = 0x0203;
constexpr uint16_t kLabel = 0x0204;
constexpr uint16_t kBoolErr = 0x0205;
constexpr uint16_t kLabelSst = 0x00FD;

// Number cells that carry a built-in number format: written as NUMBER records.
constexpr uint16_t kDateTimeCell = 0x1000;
constexpr uint16_t kDateCell = 0x1001;
constexpr uint16_t kTimeCell = 0x1002;
constexpr uint16_t kCurrencyCell = 0x1003;

// Marks a cell of a merged block; never written.
constexpr uint16_t kMergedMark = 0x2000;

// Every record starts with its identifier and body length, 16 bits each.
constexpr int kRecordHeaderSize = 4;
// Row, column and cell format index in front of every cell record's value.
constexpr uint16_t kCellHeaderSize = 6;

// Fixed parts of the workbook: fonts 0-3 and 5 (index 4 does not exist), cell formats 0-16.
constexpr int kFixedFontCount = 5;
constexpr int kFirstBuiltFontIndex = 6;
constexpr int kFixedXfCount = 17;
constexpr uint16_t kDefaultCellXf = 15;

}  // namespace kord::biff
