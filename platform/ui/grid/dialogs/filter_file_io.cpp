/*
 * Turns a view's filter into the entry tree of a filter file and back, and moves a file's bytes
 * between disk and memory. Writing walks the criteria recursively, replacing column indexes by
 * field names and values by numbers or UTF-8 texts. Reading walks the entries the same way, finds
 * each column by its name and converts each value by that column's rules, throwing at the first
 * that does not fit. The functions keep no state between calls; failures reach the caller as
 * exceptions.
 */
#include "platform/ui/grid/dialogs/filter_file_io.h"

#include <QFile>
#include <QSaveFile>
#include <charconv>

#include "platform/core/code_page.h"
#include "platform/core/number_text.h"
#include "platform/core/streams.h"
#include "platform/core/texts/grid_strings.h"
#include "platform/ui/grid/dialogs/filter_values.h"
#include "platform/ui/grid/model/field_kinds.h"
#include "platform/ui/grid/model/value_text.h"
#include "platform/ui/grid/view/table_view.h"

namespace kord {
namespace {

using Value = TcxFilterFileValue;

// Integers and currency are handled before the double branch, because a step through double could
// lose digits: 9007199254740993 would come out as 9007199254740992.
std::string NumberText(const Variant& value) {
    if (value.IsInteger()) return std::to_string(value.AsInt64());
    if (value.Type() == VarType::Currency) return CurrencyText(value.Get<Currency>());
    char buffer[400];
    // Without a precision, to_chars gives the shortest digits that read back as the same double,
    // with a point whatever the locale. The fixed format keeps exponents out, so 1e21 is written
    // as 1 and 21 zeros. The longest results, for the tiniest doubles, stay under 340 characters,
    // so the buffer is large enough.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value.AsDouble(), std::chars_format::fixed);
    return written.ec == std::errc() ? std::string(buffer, written.ptr) : "0";
}

Value FileValue(const Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return {};
    if (value.IsNumeric()) return {Value::Kind::Number, NumberText(value)};
    if (value.Type() == VarType::WideString)
        return {Value::Kind::Text, WideToUtf8(value.Get<std::u16string>())};
    // ValueText gives 8-bit text, so it is converted here; wide strings go straight to UTF-8 above
    // and keep characters that the 8-bit code page lacks.
    return {Value::Kind::Text, AnsiToUtf8(ValueText(value))};
}

void AppendEntries(const TcxGridTableView& view, const TcxFilterCriteriaItemList& list,
                   TcxFilterFileEntry& into) {
    into.boolOperator = list.BoolOperator();
    for (int i = 0; i < list.Count(); ++i) {
        auto entry = std::make_unique<TcxFilterFileEntry>();
        const TcxCustomFilterCriteriaItem& item = list.Items(i);
        if (item.IsItemList()) {
            AppendEntries(view, static_cast<const TcxFilterCriteriaItemList&>(item), *entry);
        } else {
            // The item index is used as a column index of this view, so the list must come from a
            // filter of the same view.
            const auto& condition = static_cast<const TcxFilterCriteriaItem&>(item);
            entry->isGroup = false;
            entry->fieldName = view.Columns(condition.ItemIndex()).FieldName();
            entry->op = condition.Operator();
            // An in-list writes one value per element, the blank operators write none, and any
            // other operator writes exactly one. ReadEntries relies on the same counts.
            if (condition.Operator() == TcxFilterOperatorKind::foInList) {
                for (const Variant& element : condition.Value().Elements())
                    entry->values.push_back(FileValue(element));
            } else if (condition.Operator() != TcxFilterOperatorKind::foBlank &&
                       condition.Operator() != TcxFilterOperatorKind::foNonBlank) {
                entry->values.push_back(FileValue(condition.Value()));
            }
        }
        into.entries.push_back(std::move(entry));
    }
}

// Returns the exception for the caller to throw. The line is that of the whole entry, so a bad
// element of an in-list is reported at its condition's line.
EcxFilterFileError BadValue(const TcxFilterFileEntry& entry) {
    return EcxFilterFileError(FormatMessage(ResourceText(scxFilterFileBadValue),
                                            {std::to_string(entry.line), entry.fieldName}));
}

// A value read as its column holds it: numbers for the columns of numbers, texts for the
// others and for like patterns; the shown text is the column's own for it.
std::pair<Variant, std::string> ColumnValue(const TcxGridColumn& column,
                                            const TcxFilterFileEntry& entry, const Value& value) {
    if (value.kind == Value::Kind::Null) return {Variant::Null(), {}};
    const bool like =
        entry.op == TcxFilterOperatorKind::foLike || entry.op == TcxFilterOperatorKind::foNotLike;
    const bool texts = like || FiltersByDisplayText(column) || !IsNumericField(column.Field());
    // The kind in the file must match what the column compares by: the text "12" is refused for a
    // plain numeric column, and the number 12 for a text column.
    if (texts != (value.kind == Value::Kind::Text)) throw BadValue(entry);
    bool lossless = true;
    // Filter texts are 8-bit in memory. A character the code page cannot hold makes the value bad,
    // since a substitute character would silently filter by another text.
    const std::string ansi = Utf8ToAnsi(value.text, kSystemAnsiCodePage, &lossless);
    const std::optional<Variant> read =
        lossless ? FilterValueFromText(column, entry.op, ansi) : std::nullopt;
    if (!read) throw BadValue(entry);
    return {*read, texts ? ansi : column.Properties().DisplayText(*read)};
}

void ReadEntries(const TcxGridTableView& view, const TcxFilterFileEntry& group,
                 TcxFilterCriteriaItemList& into) {
    into.SetBoolOperator(group.boolOperator);
    for (const auto& entry : group.entries) {
        if (entry->isGroup) {
            // AddItemList creates the nested list inside `into`, and the recursion fills that list
            // in place.
            ReadEntries(view, *entry, into.AddItemList(entry->boolOperator));
            continue;
        }
        const TcxGridColumn* column = view.FindColumnByFieldName(entry->fieldName);
        // An empty name is refused even when the lookup finds something, as a column without a
        // field could match it.
        if (column == nullptr || entry->fieldName.empty())
            throw EcxFilterFileError(
                FormatMessage(ResourceText(scxFilterFileUnknownColumn), {entry->fieldName}));
        Variant value = Variant::Null();
        std::string shown;
        if (entry->op == TcxFilterOperatorKind::foInList) {
            std::vector<Variant> elements;
            for (const Value& element : entry->values) {
                auto [read, text] = ColumnValue(*column, *entry, element);
                elements.push_back(std::move(read));
                // The elements' texts are joined for display, so 1 and 2 show as "1, 2". A leading
                // null adds no text and so no separator either.
                shown += (shown.empty() ? "" : ", ") + text;
            }
            value = Variant(std::move(elements));
        } else if (!entry->values.empty()) {
            // Only the first value counts for these operators. Without values, as for the blank
            // operators, the condition keeps the null set above.
            std::tie(value, shown) = ColumnValue(*column, *entry, entry->values.front());
        }
        into.AddItem(column->Index(), entry->op, std::move(value), std::move(shown));
    }
}

}  // namespace

TcxFilterFileEntry FilterFileOf(const TcxGridTableView& view, const TcxDataFilterCriteria& filter) {
    TcxFilterFileEntry root;
    AppendEntries(view, filter.Root(), root);
    return root;
}

void ReadFilterFile(const TcxGridTableView& view, const TcxFilterFileEntry& root,
                    TcxDataFilterCriteria& into) {
    try {
        into.BeginUpdate();
        ReadEntries(view, root, into.Root());
        into.EndUpdate();
    } catch (...) {
        // Entries read before the failure are dropped while the update is still open, and
        // EndUpdate then balances BeginUpdate before the exception goes on.
        into.Clear();
        into.EndUpdate();
        throw;
    }
}

// Opened as the tools open what they read: a pipe, a folder or a device is refused at once (a
// pipe with no writer would keep the window waiting for ever).
std::string ReadFilterFileBytes(const QString& path) {
    try {
        TFileStream file(path.toStdString(), FileMode::OpenRead);
        // One byte past the limit tells a file that is too large from one just large enough.
        std::string bytes(kFilterFileMaxSize + 1, '\0');
        // Cuts the buffer down to the bytes actually read, so that its size can be tested against
        // the limit below.
        bytes.resize(
            static_cast<size_t>(file.Read(bytes.data(), static_cast<int64_t>(bytes.size()))));
        if (file.LastError() != 0) throw EReadError(path.toStdString());
        if (bytes.size() > kFilterFileMaxSize) throw TooLargeFilterFile();
        return bytes;
    } catch (const EStreamError&) {
        throw EcxFilterFileError(
            FormatMessage(ResourceText(scxFilterFileReadError), {path.toStdString()}));
    }
}

void WriteFilterFileBytes(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    // The chain stops at the first failure, so commit is reached only after every byte was
    // accepted. A QSaveFile destroyed without a commit discards its temporary file and leaves the
    // target alone.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                             static_cast<qint64>(bytes.size()) &&
                         file.commit();
    if (!written)
        throw EcxFilterFileError(
            FormatMessage(ResourceText(scxFilterFileWriteError), {path.toStdString()}));
}

}  // namespace kord
