/*
 * Keeps the list of summary items, computes their values over sets of records and turns those
 * values into text. Edits to items and lists end in the owner's change callback, while computing
 * and formatting change nothing. ComputeSummary yields a Variant, null when there is nothing to
 * summarise, and FormattedText shows such a null as an empty string. The kind given to both must
 * match, because it decides how the value is read back as text.
 */
#include "platform/ui/grid/model/summaries.h"

#include <algorithm>
#include <limits>

#include "platform/core/text_compare.h"
#include "platform/core/texts/grid_strings.h"
#include "platform/ui/grid/model/display_format.h"
#include "platform/ui/grid/model/edit_properties.h"
#include "platform/ui/grid/model/value_text.h"

namespace kord {

// --- items ------------------------------------------------------------------------------------

void TcxDataSummaryItem::SetItemIndex(int itemIndex) {
    // The new value is stored before the notice, so a callback that reads the item sees it. The
    // notice is sent even when the value is unchanged; the other setters work the same way.
    itemIndex_ = itemIndex;
    owner_.Changed();
}

void TcxDataSummaryItem::SetPosition(TcxSummaryPosition position) {
    position_ = position;
    owner_.Changed();
}

void TcxDataSummaryItem::SetFormat(std::string format) {
    format_ = std::move(format);
    owner_.Changed();
}

namespace {

std::string KindName(TcxSummaryKind kind) {
    switch (kind) {
        case TcxSummaryKind::skSum:
            return cxGetResourceString(scxMenuSummarySum);
        case TcxSummaryKind::skMin:
            return cxGetResourceString(scxMenuSummaryMin);
        case TcxSummaryKind::skMax:
            return cxGetResourceString(scxMenuSummaryMax);
        case TcxSummaryKind::skCount:
            return cxGetResourceString(scxMenuSummaryCount);
        case TcxSummaryKind::skAverage:
            return cxGetResourceString(scxMenuSummaryAverage);
        case TcxSummaryKind::skNone:
            break;
    }
    return {};
}

// Averages of whole numbers would otherwise show fifteen digits.
constexpr const char* kDefaultAverageFormat = ",0.00";

// Chooses the text when the item's own format was not applied. A count bypasses the column's
// properties, since it is a number of records or values and not a value of the column.
std::string DefaultText(const Variant& value, TcxSummaryKind kind,
                        const TcxCustomEditProperties* properties) {
    if (kind == TcxSummaryKind::skCount) return std::to_string(value.AsInt64());
    // The cast yields null both for missing properties and for ones that are not numeric; an
    // average then takes the default format.
    const auto* number = dynamic_cast<const TcxCustomNumberEditProperties*>(properties);
    if (kind == TcxSummaryKind::skAverage && (number == nullptr || number->DisplayFormat().empty()))
        return FormatFloat(kDefaultAverageFormat, value.AsDouble());
    if (properties != nullptr) return properties->DisplayText(value);
    return ValueText(value);
}

}  // namespace

// Tries the item's format first and falls back to DefaultText, which also happens when a format is
// set but the value is not numeric, such as the minimum of a text column.
std::string TcxDataSummaryItem::FormattedText(const Variant& value, bool footer,
                                              const TcxCustomEditProperties* properties) const {
    if (value.IsNull() || value.IsEmpty() || kind_ == TcxSummaryKind::skNone) return {};
    if (!format_.empty()) {
        // Tested before the numeric case so that currency is formatted from its own type and does
        // not pass through a double.
        if (value.Type() == VarType::Currency)
            return FormatCurrency(format_, value.Get<Currency>());
        if (value.IsNumeric()) return FormatFloat(format_, value.AsDouble());
    }
    const std::string text = DefaultText(value, kind_, properties);
    // Setting a format drops the kind's name in a group row as well. Without one, a count of 3
    // shows there as the name followed by "=3".
    return footer || !format_.empty() ? text : KindName(kind_) + "=" + text;
}

TcxDataSummaryItem& TcxDataSummaryItems::Add(int itemIndex, TcxSummaryPosition position,
                                             TcxSummaryKind kind) {
    auto item = std::make_unique<TcxDataSummaryItem>(*this, itemIndex, position, kind);
    // Taken before the move leaves `item` empty. The reference stays valid while the list grows,
    // because the vector holds pointers, and ends when the item is removed.
    TcxDataSummaryItem& added = *item;
    items_.push_back(std::move(item));
    Changed();
    return added;
}

void TcxDataSummaryItems::Clear() {
    items_.clear();
    Changed();
}

// Looks for the same object, not an equal one; an item from another list gives -1.
int TcxDataSummaryItems::IndexOf(const TcxDataSummaryItem& item) const {
    for (int i = 0; i < Count(); ++i) {
        if (items_[static_cast<size_t>(i)].get() == &item) return i;
    }
    return -1;
}

// The pointers are not owned by the caller and dangle once their items are removed from the list.
std::vector<TcxDataSummaryItem*> TcxDataSummaryItems::ItemsOf(int itemIndex,
                                                              TcxSummaryPosition position) const {
    std::vector<TcxDataSummaryItem*> found;
    for (const auto& item : items_) {
        if (item->ItemIndex() == itemIndex && item->Position() == position)
            found.push_back(item.get());
    }
    return found;
}

// Sends no notice itself, so a caller that removes and then adds causes one notification instead
// of two. Callers must therefore notify on their own.
bool TcxDataSummaryItems::RemoveWhere(
    int itemIndex, TcxSummaryPosition position,
    const std::function<bool(const TcxDataSummaryItem&)>& remove) {
    const auto removed = std::remove_if(items_.begin(), items_.end(), [&](const auto& item) {
        return item->ItemIndex() == itemIndex && item->Position() == position && remove(*item);
    });
    if (removed == items_.end()) return false;
    items_.erase(removed, items_.end());
    return true;
}

// Existing items are removed even if one already has the wanted kind, so a format set on them is
// lost and the new item starts without one.
void TcxDataSummaryItems::SetKindOf(int itemIndex, TcxSummaryPosition position,
                                    TcxSummaryKind kind) {
    RemoveWhere(itemIndex, position, [](const TcxDataSummaryItem&) { return true; });
    if (kind == TcxSummaryKind::skNone) {
        // Add would have sent the notice; with nothing to add it is sent here, even if no item was
        // removed.
        Changed();
        return;
    }
    Add(itemIndex, position, kind);
}

// With a sum present, toggling count leaves sum and count; toggling sum then leaves count. Removal
// takes out duplicates of the kind too. skNone is not toggled but clears the column's items at
// that position.
void TcxDataSummaryItems::ToggleKindOf(int itemIndex, TcxSummaryPosition position,
                                       TcxSummaryKind kind) {
    if (kind == TcxSummaryKind::skNone) {
        SetKindOf(itemIndex, position, kind);
        return;
    }
    if (RemoveWhere(itemIndex, position,
                    [kind](const TcxDataSummaryItem& item) { return item.Kind() == kind; }))
        Changed();
    else
        Add(itemIndex, position, kind);
}

bool TcxDataSummaryItems::HasKind(int itemIndex, TcxSummaryPosition position,
                                  TcxSummaryKind kind) const {
    const std::vector<TcxDataSummaryItem*> items = ItemsOf(itemIndex, position);
    return std::any_of(items.begin(), items.end(),
                       [kind](const TcxDataSummaryItem* item) { return item->Kind() == kind; });
}

// --- computing --------------------------------------------------------------------------------

namespace {

// ComputeSummary tests the result for equality with -1 or 1, so the sign alone is not enough.
// Unless both values are numeric, their texts are compared.
int CompareSummaryValues(const Variant& a, const Variant& b) {
    if (a.IsNumeric() && b.IsNumeric()) {
        const double x = a.AsDouble(), y = b.AsDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return CompareAnsiText(ValueText(a), ValueText(b), true);
}

// Runs integer, currency and double totals side by side, so the result type can be settled at the
// end without a second pass. Integers 2 and 3 followed by the double 0.5 clear both flags and
// return the double total 5.5. `present` receives the number of numeric values; others are
// skipped.
Variant Sum(std::span<const int> records, const std::vector<Variant>& column, int& present) {
    bool integers = true, currencies = true;
    int64_t integerSum = 0;
    int64_t currencySum = 0;
    double doubleSum = 0;
    present = 0;
    for (const int record : records) {
        const Variant& value = column[static_cast<size_t>(record)];
        if (!value.IsNumeric()) continue;
        ++present;
        doubleSum += value.AsDouble();
        // UInt64 is left out because its upper half does not fit int64_t. Once the flag is
        // cleared, `integerSum` is no longer complete and must not be used.
        if (integers && value.IsInteger() && value.Type() != VarType::UInt64)
            integerSum += value.AsInt64();
        else
            integers = false;
        if (currencies && value.Type() == VarType::Currency)
            currencySum += value.Get<Currency>().scaled;
        else
            currencies = false;
    }
    if (present == 0) return Variant::Null();
    if (integers) {
        // The narrower type is used when the total fits: 2000000000 twice gives 4000000000, above
        // the int32_t maximum of 2147483647, and stays 64-bit.
        if (integerSum >= std::numeric_limits<int32_t>::min() &&
            integerSum <= std::numeric_limits<int32_t>::max())
            return Variant(static_cast<int32_t>(integerSum));
        return Variant(integerSum);
    }
    if (currencies) return Variant(Currency{currencySum});
    return Variant(doubleSum);
}

}  // namespace

Variant ComputeSummary(TcxSummaryKind kind, std::span<const int> records,
                       const std::vector<Variant>* column) {
    if (kind == TcxSummaryKind::skNone) return Variant::Null();
    // Without a column there are no values to inspect, so a count is the number of records and the
    // other kinds are null.
    if (column == nullptr) {
        return kind == TcxSummaryKind::skCount ? Variant(static_cast<int32_t>(records.size()))
                                               : Variant::Null();
    }
    switch (kind) {
        case TcxSummaryKind::skCount: {
            int32_t count = 0;
            for (const int record : records)
                count += IsBlankValue(column->at(static_cast<size_t>(record))) ? 0 : 1;
            return Variant(count);
        }
        case TcxSummaryKind::skSum: {
            int present = 0;
            return Sum(records, *column, present);
        }
        case TcxSummaryKind::skAverage: {
            int present = 0;
            const Variant sum = Sum(records, *column, present);
            // Divides by the numeric values found, not by the number of records: 3, null and 4
            // give 7 / 2 = 3.5. The null case also avoids dividing by zero.
            return present == 0 ? Variant::Null() : Variant(sum.AsDouble() / present);
        }
        case TcxSummaryKind::skMin:
        case TcxSummaryKind::skMax: {
            // Points into the column, so no Variant is copied until the winner is returned.
            const Variant* best = nullptr;
            const int wanted = kind == TcxSummaryKind::skMin ? -1 : 1;
            for (const int record : records) {
                const Variant& value = (*column)[static_cast<size_t>(record)];
                if (IsBlankValue(value)) continue;
                // Equal values do not replace the current best, so the first record wins; this
                // shows when texts differ but compare as equal.
                if (best == nullptr || CompareSummaryValues(value, *best) == wanted) best = &value;
            }
            return best != nullptr ? *best : Variant::Null();
        }
        case TcxSummaryKind::skNone:
            break;
    }
    return Variant::Null();
}

}  // namespace kord
