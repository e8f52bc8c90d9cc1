/*
 * Builds the filter's tree of conditions, tests records against it and writes it out as text. Each
 * edit of a list goes through the shared criteria's Changed, which calls OnChanged or, inside an
 * update block, holds the notice until the block ends. Matching and text both walk the tree
 * recursively: a nested list is handled like the root, and a condition is the leaf. Matching reads
 * records only through TcxFilterValueSource and does not look at the active flag, so callers have
 * to check Applies themselves.
 */
#include "platform/ui/grid/model/filter_criteria.h"

#include <optional>

#include "platform/core/code_page.h"
#include "platform/core/text_compare.h"
#include "platform/core/texts/grid_strings.h"
#include "platform/ui/grid/model/value_text.h"

namespace kord {

// --- building ---------------------------------------------------------------------------------

void TcxFilterCriteriaItemList::SetBoolOperator(TcxFilterBoolOperatorKind op) {
    boolOperator_ = op;
    criteria_.Changed();
}

TcxFilterCriteriaItem& TcxFilterCriteriaItemList::AddItem(int itemIndex, TcxFilterOperatorKind op,
                                                          Variant value, std::string displayValue) {
    auto item = std::make_unique<TcxFilterCriteriaItem>(itemIndex, op, std::move(value),
                                                        std::move(displayValue));
    // Taken before the move, which leaves item null. The entry lives on the heap, so the reference
    // stays good when the vector grows, until the entry is deleted.
    TcxFilterCriteriaItem& added = *item;
    items_.push_back(std::move(item));
    criteria_.Changed();
    return added;
}

TcxFilterCriteriaItemList& TcxFilterCriteriaItemList::AddItemList(TcxFilterBoolOperatorKind op) {
    // The nested list gets the same criteria, so later edits inside it are announced just like
    // edits of the root.
    auto list = std::make_unique<TcxFilterCriteriaItemList>(criteria_, op);
    TcxFilterCriteriaItemList& added = *list;
    items_.push_back(std::move(list));
    criteria_.Changed();
    return added;
}

// The index must lie in 0 to Count() - 1; unlike Items, the erase does not check it. References to
// the deleted entry become invalid.
void TcxFilterCriteriaItemList::Delete(int index) {
    items_.erase(items_.begin() + index);
    criteria_.Changed();
}

void TcxFilterCriteriaItemList::Clear() {
    // Clearing an empty list changes nothing and so sends no notice.
    if (items_.empty()) return;
    items_.clear();
    criteria_.Changed();
}

void TcxFilterCriteriaItemList::Assign(const TcxFilterCriteriaItemList& source) {
    // The block folds the notices of clearing and of every added entry into one; nested Assign
    // calls only deepen the count. The source must not be this list or lie inside it, because
    // Clear destroys the old entries before the source is read.
    criteria_.BeginUpdate();
    Clear();
    SetBoolOperator(source.BoolOperator());
    for (int i = 0; i < source.Count(); ++i) {
        const TcxCustomFilterCriteriaItem& entry = source.Items(i);
        if (entry.IsItemList()) {
            const auto& list = static_cast<const TcxFilterCriteriaItemList&>(entry);
            AddItemList(list.BoolOperator()).Assign(list);
        } else {
            const auto& condition = static_cast<const TcxFilterCriteriaItem&>(entry);
            AddItem(condition.ItemIndex(), condition.Operator(), condition.Value(),
                    condition.DisplayValue());
        }
    }
    criteria_.EndUpdate();
}

void TcxDataFilterCriteria::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    Changed();
}

void TcxDataFilterCriteria::EndUpdate() {
    // Only the outermost EndUpdate sends the notice, and only if something changed meanwhile. A
    // surplus call leaves the count at zero.
    if (updateCount_ > 0 && --updateCount_ == 0 && changedInUpdate_) {
        // Reset before the notice goes out, so an update block opened by the OnChanged handler
        // starts with a clean flag.
        changedInUpdate_ = false;
        Changed();
    }
}

void TcxDataFilterCriteria::Changed() {
    if (updateCount_ > 0) {
        changedInUpdate_ = true;
        return;
    }
    if (OnChanged) OnChanged();
}

namespace {

// The item an entry is about, or -1 when it looks at several (or none).
int SoleItemOf(const TcxCustomFilterCriteriaItem& entry) {
    if (!entry.IsItemList()) return static_cast<const TcxFilterCriteriaItem&>(entry).ItemIndex();
    const auto& list = static_cast<const TcxFilterCriteriaItemList&>(entry);
    int sole = -1;
    for (int i = 0; i < list.Count(); ++i) {
        const int item = SoleItemOf(list.Items(i));
        // Conditions on items 2 and 2 give 2, on 2 and 3 give -1. A nested list that is empty or
        // mixed also gives -1, which makes the whole outer list -1.
        if (item < 0 || (sole >= 0 && item != sole)) return -1;
        sole = item;
    }
    return sole;
}

}  // namespace

bool TcxDataFilterCriteria::HasItemsOf(int itemIndex) const {
    for (int i = 0; i < root_.Count(); ++i) {
        // Only direct root entries are asked: a nested list counts when everything in it concerns
        // this item, so a mixed list is neither found here nor deleted by RemoveItemsOf.
        if (SoleItemOf(root_.Items(i)) == itemIndex) return true;
    }
    return false;
}

void TcxDataFilterCriteria::RemoveItemsOf(int itemIndex) {
    BeginUpdate();
    // Runs backwards because Delete shifts the later entries down; going forwards would skip the
    // one after each deletion.
    for (int i = root_.Count() - 1; i >= 0; --i) {
        if (SoleItemOf(root_.Items(i)) == itemIndex) root_.Delete(i);
    }
    EndUpdate();
}

// --- matching ---------------------------------------------------------------------------------

bool MatchesLikePattern(std::string_view text, std::string_view pattern) {
    // Both sides are upper-cased whatever the source's CaseInsensitive says, so like conditions
    // ignore case even where equality does not.
    const std::string upperText = AnsiUpperCase(text);
    const std::string upperPattern = AnsiUpperCase(pattern);
    // Greedy matching with one back-track point: the last '%' seen.
    size_t t = 0, p = 0;
    size_t starPattern = std::string::npos, starText = 0;
    while (t < upperText.size()) {
        if (p < upperPattern.size() && upperPattern[p] == '%') {
            // The '%' first stands for nothing; its place and the text position are kept so that
            // it can be widened later.
            starPattern = p++;
            starText = t;
        } else if (p < upperPattern.size() &&
                   (upperPattern[p] == '_' || upperPattern[p] == upperText[t])) {
            ++p;
            ++t;
        } else if (starPattern != std::string::npos) {
            // On a mismatch the last '%' swallows one more character and matching resumes behind
            // it. For "ABAC" and "%AC", the A at 0 matches but B is not C; the '%' then takes "A",
            // then "AB", and "AC" fits the rest.
            p = starPattern + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < upperPattern.size() && upperPattern[p] == '%') ++p;
    // The text is used up here, so any pattern left over means failure: "AB" does not match "AB_",
    // while "AB%" does since trailing '%' were skipped.
    return p == upperPattern.size();
}

namespace {

// -1, 0 or 1; none when the two cannot be ordered against each other.
std::optional<int> CompareForFilter(const TcxFilterCriteriaItem& condition,
                                    const TcxFilterValueSource& source, int record,
                                    const Variant& wanted) {
    const int item = condition.ItemIndex();
    const bool ignoreCase = source.CaseInsensitive();
    // On this path a blank wanted value becomes an empty text, so it equals an empty display text.
    // There is always an order here, unlike for the value comparison below.
    if (source.ComparesDisplayText(item)) {
        const std::string text = source.FilterDisplayText(record, item);
        const std::string wantedText =
            wanted.IsNull() || wanted.IsEmpty() ? std::string() : wanted.AsAnsiString();
        return CompareAnsiText(text, wantedText, ignoreCase);
    }
    const Variant value = source.FilterValue(record, item);
    // A blank on either side has no order, which ConditionHolds turns into true for foNotEqual and
    // false for the other comparisons.
    if (IsBlankValue(value) || IsBlankValue(wanted)) return std::nullopt;
    if (value.IsNumeric() && wanted.IsNumeric()) {
        const double a = value.AsDouble(), b = wanted.AsDouble();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    // A number and a text are not ordered, even if the text spells the same number.
    if (value.IsNumeric() != wanted.IsNumeric()) return std::nullopt;
    return CompareAnsiText(value.AsAnsiString(), wanted.AsAnsiString(), ignoreCase);
}

bool ConditionHolds(const TcxFilterCriteriaItem& condition, const TcxFilterValueSource& source,
                    int record) {
    const int item = condition.ItemIndex();
    switch (condition.Operator()) {
        case TcxFilterOperatorKind::foBlank:
            return IsBlankValue(source.FilterValue(record, item));
        case TcxFilterOperatorKind::foNonBlank:
            return !IsBlankValue(source.FilterValue(record, item));
        case TcxFilterOperatorKind::foLike:
        case TcxFilterOperatorKind::foNotLike: {
            // The pattern is tested against the text shown in the cell, not the raw value, so a
            // lookup column is searched by its list text.
            const bool like = MatchesLikePattern(source.FilterDisplayText(record, item),
                                                 ValueText(condition.Value()));
            // Comparing the two flags serves both operators: with no match, foLike gives false and
            // foNotLike gives true.
            return (condition.Operator() == TcxFilterOperatorKind::foLike) == like;
        }
        case TcxFilterOperatorKind::foInList: {
            for (const Variant& wanted : condition.Value().Elements()) {
                // A pair without an order is an empty optional, which does not equal 0, so such an
                // element simply does not match.
                if (CompareForFilter(condition, source, record, wanted) == 0) return true;
            }
            return false;
        }
        default:
            break;
    }
    const std::optional<int> order = CompareForFilter(condition, source, record, condition.Value());
    if (!order) return condition.Operator() == TcxFilterOperatorKind::foNotEqual;
    switch (condition.Operator()) {
        case TcxFilterOperatorKind::foEqual:
            return *order == 0;
        case TcxFilterOperatorKind::foNotEqual:
            return *order != 0;
        case TcxFilterOperatorKind::foLess:
            return *order < 0;
        case TcxFilterOperatorKind::foLessEqual:
            return *order <= 0;
        case TcxFilterOperatorKind::foGreater:
            return *order > 0;
        case TcxFilterOperatorKind::foGreaterEqual:
            return *order >= 0;
        default:
            return false;
    }
}

// Calls RecordMatches for a nested list, which calls back here for its entries. IsItemList decides
// which static_cast is valid, so a new entry class would need its own branch.
bool EntryHolds(const TcxCustomFilterCriteriaItem& entry, const TcxFilterValueSource& source,
                int record) {
    if (entry.IsItemList())
        return RecordMatches(static_cast<const TcxFilterCriteriaItemList&>(entry), source, record);
    return ConditionHolds(static_cast<const TcxFilterCriteriaItem&>(entry), source, record);
}

}  // namespace

bool RecordMatches(const TcxFilterCriteriaItemList& list, const TcxFilterValueSource& source,
                   int record) {
    const bool all = list.BoolOperator() == TcxFilterBoolOperatorKind::fboAnd;
    for (int i = 0; i < list.Count(); ++i) {
        // Stops at the first entry that settles the result: a failing one under AND returns false,
        // a holding one under OR returns true. If none does, the result is all, so an empty AND
        // list admits the record and an empty OR list rejects it.
        if (EntryHolds(list.Items(i), source, record) != all) return !all;
    }
    return all;
}

// --- text -------------------------------------------------------------------------------------

std::string OperatorText(TcxFilterOperatorKind op) {
    switch (op) {
        case TcxFilterOperatorKind::foEqual:
            return cxGetResourceString(scxFilterOperatorEqual);
        case TcxFilterOperatorKind::foNotEqual:
            return cxGetResourceString(scxFilterOperatorNotEqual);
        case TcxFilterOperatorKind::foLess:
            return cxGetResourceString(scxFilterOperatorLess);
        case TcxFilterOperatorKind::foLessEqual:
            return cxGetResourceString(scxFilterOperatorLessEqual);
        case TcxFilterOperatorKind::foGreater:
            return cxGetResourceString(scxFilterOperatorGreater);
        case TcxFilterOperatorKind::foGreaterEqual:
            return cxGetResourceString(scxFilterOperatorGreaterEqual);
        case TcxFilterOperatorKind::foLike:
            return cxGetResourceString(scxFilterOperatorLike);
        case TcxFilterOperatorKind::foNotLike:
            return cxGetResourceString(scxFilterOperatorNotLike);
        case TcxFilterOperatorKind::foInList:
            return cxGetResourceString(scxFilterOperatorInList);
        case TcxFilterOperatorKind::foBlank:
            return cxGetResourceString(scxFilterOperatorBlank);
        case TcxFilterOperatorKind::foNonBlank:
            return cxGetResourceString(scxFilterOperatorNonBlank);
    }
    // Reached only by a value outside the enumeration; the switch has no default, which lets
    // compilers warn when a new operator is left out.
    return {};
}

namespace {

// Uses the display value, not the raw one, so a lookup condition reads as the user saw it. Caption
// "Age", operator text "=" and display value "18" give "Age = '18'".
std::string ConditionText(const TcxFilterCriteriaItem& condition,
                          const std::function<std::string(int)>& itemCaption) {
    std::string text =
        itemCaption(condition.ItemIndex()) + " " + OperatorText(condition.Operator());
    switch (condition.Operator()) {
        case TcxFilterOperatorKind::foBlank:
        case TcxFilterOperatorKind::foNonBlank:
            return text;
        case TcxFilterOperatorKind::foInList:
            return text + " (" + condition.DisplayValue() + ")";
        default:
            return text + " '" + condition.DisplayValue() + "'";
    }
}

// Declared ahead because EntryText and ListText call each other for nested lists.
std::string ListText(const TcxFilterCriteriaItemList& list,
                     const std::function<std::string(int)>& itemCaption);

std::string EntryText(const TcxCustomFilterCriteriaItem& entry,
                      const std::function<std::string(int)>& itemCaption) {
    return entry.IsItemList()
               ? ListText(static_cast<const TcxFilterCriteriaItemList&>(entry), itemCaption)
               : ConditionText(static_cast<const TcxFilterCriteriaItem&>(entry), itemCaption);
}

// A lone entry stands bare; several are each put in parentheses and joined.
std::string ListText(const TcxFilterCriteriaItemList& list,
                     const std::function<std::string(int)>& itemCaption) {
    // A list holding one list of one condition therefore also reads as that bare condition. An
    // empty list passes on to the loop and gives an empty text.
    if (list.Count() == 1) return EntryText(list.Items(0), itemCaption);
    const std::string joiner =
        " " +
        cxGetResourceString(list.BoolOperator() == TcxFilterBoolOperatorKind::fboAnd
                                ? scxCustomFilterAnd
                                : scxCustomFilterOr) +
        " ";
    std::string text;
    for (int i = 0; i < list.Count(); ++i) {
        if (i > 0) text += joiner;
        text += "(" + EntryText(list.Items(i), itemCaption) + ")";
    }
    return text;
}

}  // namespace

// The text covers the conditions whether or not the filter is active; an empty filter gives an
// empty text.
std::string FilterText(const TcxDataFilterCriteria& criteria,
                       const std::function<std::string(int itemIndex)>& itemCaption) {
    return ListText(criteria.Root(), itemCaption);
}

}  // namespace kord
