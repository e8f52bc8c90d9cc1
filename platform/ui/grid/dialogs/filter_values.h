// The values the user filters a column by: the entries of its filter list (the distinct values
// it shows, in its order), what choosing one does, and the value a typed text stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/variant.h"
#include "platform/ui/grid/model/filter_criteria.h"

namespace kord {

class TcxGridColumn;
class TcxGridTableView;

enum class TcxFilterListEntryKind : uint8_t { All, Custom, Blanks, NonBlanks, Value };

struct TcxFilterListEntry {
    TcxFilterListEntryKind Kind = TcxFilterListEntryKind::Value;
    std::string Text;  // Windows-1251
    Variant Value;
};

// "(All)", "(Custom...)", "(Blanks)", "(NonBlanks)", then each distinct shown value of the
// column's records once, ordered as the column sorts.
std::vector<TcxFilterListEntry> FilterListEntries(const TcxGridTableView& view,
                                                  const TcxGridColumn& column);
// The entry that stands for the column's conditions as they are: "(All)" without any, the blanks,
// non-blanks or value entry for the one condition such an entry makes, "(Custom...)" otherwise.
size_t ActiveFilterListEntry(const TcxGridTableView& view, const TcxGridColumn& column,
                             const std::vector<TcxFilterListEntry>& entries);
// Replaces the column's conditions by the entry's; "(All)" removes them. "(Custom...)" is the
// caller's: it opens the custom filter dialog.
void ApplyFilterListEntry(TcxGridTableView& view, const TcxGridColumn& column,
                          const TcxFilterListEntry& entry);

// The value to compare a column's records with for a typed text: a number for numeric columns
// (a decimal comma is taken as a point), the text itself for text and lookup columns and for the
// like operators; none when the text is not a value of the column.
std::optional<Variant> FilterValueFromText(const TcxGridColumn& column, TcxFilterOperatorKind op,
                                           const std::string& ansiText);

// Whether a column's filter values are compared by the texts it shows.
bool FiltersByDisplayText(const TcxGridColumn& column);

}  // namespace kord
