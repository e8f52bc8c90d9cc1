/*
 * Routes a variant to the typed put for its kind, copies and applies styles through the pool, and
 * converts dates to workbook day numbers. The methods write nothing themselves: they call the
 * provider's virtual operations, so a derived class decides what is stored. Style calls ask
 * CellStyleOf first, and its null answer for a cell outside the extent ends them.
 */
#include "export/core/export_provider.h"

#include <cmath>
#include <limits>

#include "export/core/export_text.h"
#include "platform/core/bcd.h"
#include "platform/core/date_time.h"

namespace kord {

void TcxCustomExportProvider::PutVariant(int column, int row, const Variant& value) {
    switch (value.Type()) {
        case VarType::Boolean:
            PutBoolean(column, row, value.Get<bool>());
            break;
        case VarType::AnsiString: {
            // Declared outside the call so that the buffer lives until PutAnsiText has returned.
            std::string scratch;
            PutAnsiText(column, row, RemoveCarriageReturns(value.Get<std::string>(), scratch));
            break;
        }
        case VarType::WideString:
            PutWideText(column, row, value.Get<std::u16string>());
            break;
        case VarType::Int8:
        case VarType::UInt8:
        case VarType::Int16:
        case VarType::UInt16:
        case VarType::Int32:
            PutInteger(column, row, value.AsInteger());
            break;
        case VarType::UInt32: {
            // A value above the signed range would turn negative as a 32-bit integer; a float
            // holds it exactly.
            const uint32_t number = value.Get<uint32_t>();
            // 2147483647 still goes out as an integer; 2147483648 is the first value to go out as
            // a float.
            if (number <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
                PutInteger(column, row, static_cast<int32_t>(number));
            } else {
                PutFloat(column, row, static_cast<double>(number));
            }
            break;
        }
        // The 64-bit integers share this path, so beyond 2^53 their lowest digits may be rounded.
        case VarType::Single:
        case VarType::Double:
        case VarType::Int64:
        case VarType::UInt64:
            PutFloat(column, row, value.AsDouble());
            break;
        case VarType::Currency:
            PutCurrency(column, row, value.Get<Currency>());
            break;
        case VarType::Date:
            PutDateTime(column, row, value.Get<TDateTime>());
            break;
        case VarType::SQLTimeStamp:
            PutDateTime(column, row, DateTimeFromSQLTimeStamp(value.Get<TSQLTimeStamp>()));
            break;
        case VarType::Bcd: {
            const TBcd& bcd = value.Get<TBcd>();
            // Currency is tried first; the double serves only when that conversion gives no
            // result.
            if (const auto exact = BcdToCurrencyExact(bcd)) {
                PutCurrency(column, row, *exact);
            } else {
                PutFloat(column, row, BcdToDouble(bcd));
            }
            break;
        }
        // The switch has no default, so a kind added to VarType but not listed here would put
        // nothing.
        case VarType::Empty:
        case VarType::Null:
        case VarType::Array:
            break;
    }
}

void TcxCustomExportProvider::CopyCellStyle(int column, int row, int sourceColumn, int sourceRow) {
    if (const CellStyle* source = CellStyleOf(sourceColumn, sourceRow)) {
        // A copy, because AddStyle writes the hash into the record it is given and the source is
        // const.
        CellStyle style = *source;
        ApplyStyle(column, row, style);
    }
}

// The cell is checked before AddStyle runs, so a cell outside the extent adds nothing to the pool.
void TcxCustomExportProvider::ApplyStyle(int column, int row, CellStyle& style) {
    if (CellStyleOf(column, row) != nullptr) ApplyStyleIndex(column, row, AddStyle(style));
}

WorkbookDate WorkbookDateOf(TDateTime value) {
    double days = value.value;
    if (const double whole = std::trunc(days); whole != 0 && whole <= 60) days -= 1;
    const double whole = std::trunc(days);
    return {days, whole == 0      ? NumberFormat::Time
                  : days == whole ? NumberFormat::Date
                                  : NumberFormat::DateTime};
}

}  // namespace kord
