/*
 * Turns the filtered records into what a grid shows: ranks per item, one order, a tree of groups
 * over ranges of that order, summary values and a flat list of rows. BuildOrder fills ordered_,
 * groups_ and groupRanges_ from the ranks; ComputeSummaries and BuildRows read those, so the order
 * must be built first. Changes to sorting, grouping or expansion alter stored settings and call
 * Invalidate with the stage to redo, and methods that read results call Ensure before touching
 * them. Expansion and focus are remembered by path or record key, since indexes can change in a
 * rebuild.
 */
#include <algorithm>
#include <cstring>

#include "platform/core/code_page.h"
#include "platform/core/text_compare.h"
#include "platform/core/texts/grid_strings.h"
#include "platform/ui/grid/model/data_controller.h"
#include "platform/ui/grid/model/data_controller_item.h"
#include "platform/ui/grid/model/edit_properties.h"
#include "platform/ui/grid/model/field_kinds.h"
#include "platform/ui/grid/model/value_text.h"

// The data controller's order, groups, summaries and rows.
namespace kord {

// --- sorting and grouping ---------------------------------------------------------------------

bool TcxGridDBDataController::OrdersByText(int item) const {
    const Item& entry = items_[static_cast<size_t>(item)];
    if (entry.field == nullptr) return false;
    if (options_.Contains(TcxDataControllerOption::dcoSortByDisplayText) &&
        entry.properties != nullptr && entry.properties->DisplayOrdersOwnWay())
        return true;
    return IsTextField(entry.field);
}

// Computes a key only for a text not yet in the item's cache. The returned reference stays good
// while more keys are added, because unordered_map does not move its elements when it grows, and
// RanksOf relies on that. The cache is searched by text alone, so keys made under other options
// must not be left in it.
const TcxKeyedText& TcxGridDBDataController::SortKeyOf(int item, int record) {
    Item& entry = items_[static_cast<size_t>(item)];
    const bool ignoreCase = options_.Contains(TcxDataControllerOption::dcoCaseInsensitive);
    const bool byDisplay = options_.Contains(TcxDataControllerOption::dcoSortByDisplayText) &&
                           entry.properties != nullptr && entry.properties->DisplayOrdersOwnWay();
    const bool ansiSort = options_.Contains(TcxDataControllerOption::dcoAnsiSort);
    const Variant& value = entry.ValueOf(record);
    const auto keyed = [&](std::string_view text, auto makeKey) -> const TcxKeyedText& {
        auto found = entry.keysByText.find(text);
        if (found == entry.keysByText.end())
            found = entry.keysByText.emplace(std::string(text), makeKey()).first;
        return *found;
    };
    if (ansiSort && !byDisplay && value.Type() == VarType::WideString) {
        const std::u16string& wide = value.Get<std::u16string>();
        // Wide texts are keyed apart from 8-bit ones: their bytes follow a marker byte.
        std::string text = "\x01";
        text.append(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
        return keyed(text, [&] { return TcxTextSortKey{WideSortKey(wide, ignoreCase), false}; });
    }
    std::string scratch;
    const std::string* text = &scratch;
    if (byDisplay)
        text = &CachedDisplayText(record, item);
    else if (value.Type() == VarType::AnsiString)
        text = &value.Get<std::string>();
    else
        scratch = ValueText(value);
    return keyed(*text, [&] {
        if (ansiSort) return TcxTextSortKey{AnsiWordSortKey(*text, ignoreCase), true};
        // Without locale sorting the key is the text's own bytes, upper-cased when case is
        // ignored, so "abc" and "ABC" then get the same key and stay tied.
        return TcxTextSortKey{ignoreCase ? AnsiUpperCase(*text) : *text, false};
    });
}

// Tells whether RanksOfStoredTexts can do the work: locale sorting, no display text that orders
// its own way, and a string field whose record bytes are held.
bool TcxGridDBDataController::KeysStoredTexts(int item) const {
    const Item& entry = items_[static_cast<size_t>(item)];
    const bool byDisplay = options_.Contains(TcxDataControllerOption::dcoSortByDisplayText) &&
                           entry.properties != nullptr && entry.properties->DisplayOrdersOwnWay();
    return options_.Contains(TcxDataControllerOption::dcoAnsiSort) && !byDisplay &&
           entry.field != nullptr && entry.field->DataType() == TFieldType::ftString &&
           entry.dataSize > 0;
}

TcxRecordRanks TcxGridDBDataController::RanksOfStoredTexts(int item) {
    // Each record's text is keyed where its bytes were read, as the variant of the value would
    // hold it; keys cost less than looking texts up by their whole bytes would.
    Item& entry = items_[static_cast<size_t>(item)];
    const bool ignoreCase = options_.Contains(TcxDataControllerOption::dcoCaseInsensitive);
    Item::PreviousRead& previous = entry.previous;
    // The earlier ranks hold only for the same case rule, the same records in the same order, and
    // identical null marks and bytes. The byte comparison comes last, so it is reached only when
    // the rest agrees.
    if (previous.textRanksValid && previous.ignoreCase == ignoreCase &&
        previous.records == filtered_ && previous.present == entry.present &&
        previous.bytes == entry.bytes) {
        // Marks the ranks as belonging to this read too, so that the next StartReading keeps these
        // bytes for comparison instead of dropping them.
        previous.textRanksOfCurrent = true;
        return previous.textRanks;
    }
    const auto size = static_cast<size_t>(entry.dataSize);
    const auto textOf = [&](int record) {
        const auto r = static_cast<size_t>(record);
        if (entry.present[r] == 0) return std::string_view();
        const auto* text = reinterpret_cast<const char*>(&entry.bytes[r * size]);
        // A text that fills the field's whole size may have no terminator within it, so the search
        // for one stops at Size().
        return std::string_view(text, strnlen(text, static_cast<size_t>(entry.field->Size())));
    };
    // Sized once for all records, because keyOf points into it and growth would move the strings.
    // Records outside the filter keep a null pointer.
    std::vector<std::string> keys(static_cast<size_t>(recordCount_));
    std::vector<const std::string*> keyOf(static_cast<size_t>(recordCount_), nullptr);
    for (const int record : filtered_) {
        const auto r = static_cast<size_t>(record);
        keys[r] = AnsiWordSortKey(textOf(record), ignoreCase);
        keyOf[r] = &keys[r];
    }
    // From here on the kept ranks are those of the bytes read now.
    previous.textRanksValid = false;
    // Equal word keys do not mean equal texts: "co-op" and "coop" can share a key, and then the
    // full comparison decides. Identical texts skip that call.
    previous.textRanks = RankByKeys(filtered_, keyOf, [&](int a, int b) {
        const std::string_view first = textOf(a), second = textOf(b);
        return first == second ? 0 : CompareAnsiText(first, second, ignoreCase);
    });
    previous.records = filtered_;
    previous.ignoreCase = ignoreCase;
    previous.textRanksOfCurrent = true;
    return previous.textRanks;
}

// Works the ranks out once per item and keeps them until ranksValid is cleared, so ordering and
// grouping share one result.
const TcxRecordRanks& TcxGridDBDataController::RanksOf(int item) {
    Item& entry = items_[static_cast<size_t>(item)];
    if (entry.ranksValid) return entry.ranks;
    if (entry.field == nullptr) {
        entry.ranks.assign(static_cast<size_t>(recordCount_), 0);
    } else if (KeysStoredTexts(item)) {
        entry.ranks = RanksOfStoredTexts(item);
    } else if (OrdersByText(item)) {
        std::vector<const TcxKeyedText*> keyed(static_cast<size_t>(recordCount_), nullptr);
        std::vector<const std::string*> keys(static_cast<size_t>(recordCount_), nullptr);
        for (const int record : filtered_) {
            const auto r = static_cast<size_t>(record);
            keyed[r] = &SortKeyOf(item, record);
            keys[r] = &keyed[r]->second.bytes;
        }
        const bool ignoreCase = options_.Contains(TcxDataControllerOption::dcoCaseInsensitive);
        // Ties are looked into further just for word keys. For other keys equal bytes count as
        // equal, so texts that differ only in case share a rank when case is ignored.
        entry.ranks = RankByKeys(filtered_, keys, [&](int a, int b) {
            const TcxKeyedText& first = *keyed[static_cast<size_t>(a)];
            const TcxKeyedText& second = *keyed[static_cast<size_t>(b)];
            return first.second.wordKey && second.second.wordKey
                       ? CompareAnsiText(first.first, second.first, ignoreCase)
                       : 0;
        });
    } else {
        entry.ranks = RankByValues(filtered_, ValuesOf(item, filtered_));
    }
    entry.ranksValid = true;
    return entry.ranks;
}

// Grouped items come first among the keys, whatever their place in the sorting. Records of one
// group thus end up side by side, and a group can be held as a begin and end position in ordered_.
void TcxGridDBDataController::BuildOrder() {
    ordered_ = filtered_;
    std::vector<TcxOrderKey> keys;
    std::vector<const TcxRecordRanks*> groupRanks;
    for (const int item : groupedItems_) {
        const TcxRecordRanks& ranks = RanksOf(item);
        groupRanks.push_back(&ranks);
        keys.push_back({&ranks, SortOrder(item) == TcxDataSortOrder::soDescending});
    }
    for (const int item : sortedItems_) {
        if (GroupIndex(item) < 0)
            keys.push_back({&RanksOf(item), SortOrder(item) == TcxDataSortOrder::soDescending});
    }
    OrderRecords(ordered_, keys);
    positionOfRecord_.assign(static_cast<size_t>(recordCount_), -1);
    for (size_t p = 0; p < ordered_.size(); ++p)
        positionOfRecord_[static_cast<size_t>(ordered_[p])] = static_cast<int>(p);

    const std::vector<TcxRecordGroup> groups = GroupRecords(ordered_, groupRanks);
    const bool saveExpanding = options_.Contains(TcxDataControllerOption::dcoSaveExpanding);
    groups_.clear();
    groupRanges_.clear();
    topGroups_.clear();
    for (const TcxRecordGroup& group : groups) {
        TcxDataGroupInfo info;
        info.Level = group.level;
        info.ParentGroup = group.parent;
        info.ItemIndex = groupedItems_[static_cast<size_t>(group.level)];
        info.RecordCount = group.end - group.begin;
        // Records of a group tie in its item, so the first one's value stands for the group.
        info.Value = Value(ordered_[static_cast<size_t>(group.begin)], info.ItemIndex);
        info.Children = group.children;
        // groups_.size() is the index this group is about to get. Entries are added one for one
        // with the result of GroupRecords, so its parent and child indexes hold for groups_ as
        // well.
        if (group.parent < 0) topGroups_.push_back(static_cast<int>(groups_.size()));
        groups_.push_back(std::move(info));
        groupRanges_.emplace_back(group.begin, group.end);
    }
    // Without dcoSaveExpanding, each rebuild of the order starts with closed groups. With it,
    // paths of groups that are gone for now stay in the set, and such a group opens again if it
    // returns.
    if (!saveExpanding) expandedPaths_.clear();
    for (int g = 0; g < static_cast<int>(groups_.size()); ++g)
        groups_[static_cast<size_t>(g)].Expanded = expandedPaths_.contains(ExpansionPath(g));
}

// Names a group by the items and values on its way down from the top, which outlast a rebuild
// where its index may not. Walking upwards and inserting in front puts the outermost level first:
// a group of item 2 inside one of item 0 gives "0=A", the separator, "2=B" and the separator, A
// and B being their value keys.
std::string TcxGridDBDataController::ExpansionPath(int group) const {
    std::string path;
    for (int g = group; g >= 0; g = groups_[static_cast<size_t>(g)].ParentGroup) {
        const TcxDataGroupInfo& info = groups_[static_cast<size_t>(g)];
        path.insert(0, std::to_string(info.ItemIndex) + "=" + ValueKey(info.Value) + "\x1F");
    }
    return path;
}

TcxDataSortOrder TcxGridDBDataController::SortOrder(int item) const {
    CheckItem(item);
    return items_[static_cast<size_t>(item)].sortOrder;
}

int TcxGridDBDataController::SortIndex(int item) const {
    const auto found = std::find(sortedItems_.begin(), sortedItems_.end(), item);
    return found != sortedItems_.end() ? static_cast<int>(found - sortedItems_.begin()) : -1;
}

// An item already sorted keeps its place when its direction changes, and a newly sorted one goes
// last, as the weakest key. Passing soNone takes the item out of the sorting but does not ungroup
// it.
void TcxGridDBDataController::ChangeSorting(int item, TcxDataSortOrder order) {
    CheckItem(item);
    items_[static_cast<size_t>(item)].sortOrder = order;
    const auto found = std::find(sortedItems_.begin(), sortedItems_.end(), item);
    if (order == TcxDataSortOrder::soNone) {
        if (found != sortedItems_.end()) sortedItems_.erase(found);
    } else if (found == sortedItems_.end()) {
        sortedItems_.push_back(item);
    }
    Invalidate(Stage::Order);
}

// Kept items hold both their direction and their relative place: with only item 3 grouped, sorting
// by 5, 3, 1 becomes sorting by 3 alone.
void TcxGridDBDataController::ClearSorting(bool keepGroupedItems) {
    std::vector<int> kept;
    for (const int item : sortedItems_) {
        if (keepGroupedItems && GroupIndex(item) >= 0)
            kept.push_back(item);
        else
            items_[static_cast<size_t>(item)].sortOrder = TcxDataSortOrder::soNone;
    }
    sortedItems_ = std::move(kept);
    Invalidate(Stage::Order);
}

void TcxGridDBDataController::StoreSortingAsDeclared() {
    declaredSorting_.clear();
    for (const int item : sortedItems_) declaredSorting_.emplace_back(item, SortOrder(item));
}

int TcxGridDBDataController::GroupIndex(int item) const {
    const auto found = std::find(groupedItems_.begin(), groupedItems_.end(), item);
    return found != groupedItems_.end() ? static_cast<int>(found - groupedItems_.begin()) : -1;
}

// The item is taken out before it is put back, so groupIndex counts places in the list without it:
// with groups 4, 7, 9, moving item 4 to index 1 gives 7, 4, 9. An index past the end means last. A
// negative one just ungroups, and the item's sorting stays.
void TcxGridDBDataController::ChangeGroupIndex(int item, int groupIndex) {
    CheckItem(item);
    const auto found = std::find(groupedItems_.begin(), groupedItems_.end(), item);
    if (found != groupedItems_.end()) groupedItems_.erase(found);
    if (groupIndex >= 0) {
        const auto at = std::min(static_cast<size_t>(groupIndex), groupedItems_.size());
        groupedItems_.insert(groupedItems_.begin() + static_cast<std::ptrdiff_t>(at), item);
        if (SortOrder(item) == TcxDataSortOrder::soNone)
            ChangeSorting(item, TcxDataSortOrder::soAscending);
    }
    Invalidate(Stage::Order);
}

// --- summaries --------------------------------------------------------------------------------

void TcxGridDBDataController::ComputeSummaries() {
    const auto columnOf = [this](const TcxDataSummaryItem& summary) -> const std::vector<Variant>* {
        const int item = summary.ItemIndex();
        if (item < 0 || item >= ItemCount()) return nullptr;
        return &ValuesOf(item, filtered_);
    };
    footerValues_.clear();
    for (int i = 0; i < footerItems_.Count(); ++i) {
        const TcxDataSummaryItem& summary = footerItems_.Items(i);
        footerValues_.push_back(ComputeSummary(summary.Kind(), filtered_, columnOf(summary)));
    }
    groupValues_.assign(groups_.size(), {});
    for (size_t g = 0; g < groups_.size(); ++g) {
        const auto [begin, end] = groupRanges_[g];
        // Ranges are positions in ordered_, not record numbers. An outer group's range spans its
        // subgroups, so its summaries are computed from the records and not from the subgroups'
        // results.
        const std::span<const int> records(ordered_.data() + begin,
                                           static_cast<size_t>(end - begin));
        for (int i = 0; i < groupItems_.Count(); ++i) {
            const TcxDataSummaryItem& summary = groupItems_.Items(i);
            groupValues_[g].push_back(ComputeSummary(summary.Kind(), records, columnOf(summary)));
        }
    }
}

const Variant& TcxGridDBDataController::FooterSummaryValue(int summaryIndex) const {
    Ensure(Stage::Summaries);
    if (summaryIndex < 0 || summaryIndex >= static_cast<int>(footerValues_.size()))
        RaiseDataControllerError(scxDataItemIndexError);
    return footerValues_[static_cast<size_t>(summaryIndex)];
}

const Variant& TcxGridDBDataController::GroupSummaryValue(int group, int summaryIndex) const {
    Ensure(Stage::Summaries);
    if (group < 0 || group >= static_cast<int>(groupValues_.size()) || summaryIndex < 0 ||
        summaryIndex >= static_cast<int>(groupValues_[static_cast<size_t>(group)].size()))
        RaiseDataControllerError(scxDataItemIndexError);
    return groupValues_[static_cast<size_t>(group)][static_cast<size_t>(summaryIndex)];
}

std::string TcxGridDBDataController::GroupSummaryText(int group) const {
    Ensure(Stage::Summaries);
    std::string text;
    for (int i = 0; i < groupItems_.Count(); ++i) {
        const TcxDataSummaryItem& summary = groupItems_.Items(i);
        if (summary.Position() != TcxSummaryPosition::spGroup) continue;
        const int item = summary.ItemIndex();
        const TcxCustomEditProperties* properties =
            item >= 0 && item < ItemCount() ? items_[static_cast<size_t>(item)].properties
                                            : nullptr;
        const std::string piece =
            summary.FormattedText(GroupSummaryValue(group, i), false, properties);
        // Skipping empty pieces avoids doubled separators: "A", "" and "B" give A, one separator,
        // B. With no piece left, BeginText and EndText are dropped too.
        if (piece.empty()) continue;
        if (!text.empty()) text += groupItems_.Separator;
        text += piece;
    }
    return text.empty() ? text : groupItems_.BeginText + text + groupItems_.EndText;
}

// --- rows -------------------------------------------------------------------------------------

void TcxGridDBDataController::AppendGroupRows(int group, int parentRow) {
    // Adds the group's row, then what lies under it, so a parent's row comes before those of its
    // descendants. The reference into groups_ survives the recursion, because rows_ is what grows.
    TcxDataGroupInfo& info = groups_[static_cast<size_t>(group)];
    const auto [begin, end] = groupRanges_[static_cast<size_t>(group)];
    const int row = static_cast<int>(rows_.size());
    info.RowIndex = row;
    rows_.push_back({TcxDataRowKind::rkGroup, info.Level, ordered_[static_cast<size_t>(begin)],
                     group, parentRow});
    // A closed group ends here: its subgroups keep the RowIndex of -1, and its records the
    // rowOfRecord_ of -1, that BuildRows set.
    if (!info.Expanded) return;
    if (!info.Children.empty()) {
        for (const int child : info.Children) AppendGroupRows(child, row);
        return;
    }
    // Data rows sit one level below the innermost group. Group levels count from 0, so with two
    // grouped items the data rows get level 2.
    const int level = static_cast<int>(groupedItems_.size());
    for (int p = begin; p < end; ++p) {
        const int record = ordered_[static_cast<size_t>(p)];
        rowOfRecord_[static_cast<size_t>(record)] = static_cast<int>(rows_.size());
        rows_.push_back({TcxDataRowKind::rkData, level, record, -1, row});
    }
}

void TcxGridDBDataController::BuildRows() {
    rows_.clear();
    rows_.reserve(ordered_.size() + groups_.size());
    rowOfRecord_.assign(static_cast<size_t>(recordCount_), -1);
    // Cleared first, because AppendGroupRows sets the index just for the groups it reaches, and
    // RestoreFocus takes a negative one to mean hidden.
    for (TcxDataGroupInfo& group : groups_) group.RowIndex = -1;
    if (groupedItems_.empty()) {
        for (const int record : ordered_) {
            rowOfRecord_[static_cast<size_t>(record)] = static_cast<int>(rows_.size());
            rows_.push_back({TcxDataRowKind::rkData, 0, record, -1, -1});
        }
    } else {
        for (const int group : topGroups_) AppendGroupRows(group, -1);
    }
    RestoreFocus();
}

void TcxGridDBDataController::RestoreFocus() {
    focusedRow_ = -1;
    if (focusOnGroup_) {
        for (int g = 0; g < static_cast<int>(groups_.size()); ++g) {
            if (ExpansionPath(g) == focusedGroupPath_) {
                int visible = g;
                // Climbs to the nearest group that has a row. It ends at a top group at the
                // latest, since BuildRows gives each of those a row.
                while (groups_[static_cast<size_t>(visible)].RowIndex < 0)
                    visible = groups_[static_cast<size_t>(visible)].ParentGroup;
                focusedRow_ = groups_[static_cast<size_t>(visible)].RowIndex;
                break;
            }
        }
    } else if (!focusedKey_.IsEmpty()) {
        const int record = RecordOfKey(focusedKey_);
        if (record >= 0) focusedRow_ = RowIndexOfRecord(record);
    }
    if (focusedRow_ < 0 && !rows_.empty()) focusedRow_ = 0;
}

int TcxGridDBDataController::RowCount() const {
    Ensure(Stage::Rows);
    return static_cast<int>(rows_.size());
}

const TcxDataRowInfo& TcxGridDBDataController::Rows(int row) const {
    Ensure(Stage::Rows);
    CheckRow(row);
    return rows_[static_cast<size_t>(row)];
}

int TcxGridDBDataController::GroupCount() const {
    Ensure(Stage::Rows);
    return static_cast<int>(groups_.size());
}

const TcxDataGroupInfo& TcxGridDBDataController::Groups(int group) const {
    Ensure(Stage::Rows);
    if (group < 0 || group >= static_cast<int>(groups_.size()))
        RaiseDataControllerError(scxDataItemIndexError);
    return groups_[static_cast<size_t>(group)];
}

int TcxGridDBDataController::RowIndexOfRecord(int record) const {
    Ensure(Stage::Rows);
    CheckRecord(record);
    const int row = rowOfRecord_[static_cast<size_t>(record)];
    const int position = positionOfRecord_[static_cast<size_t>(record)];
    if (row >= 0 || position < 0) return row;
    // Hidden in a collapsed group: the outermost collapsed group on its way down.
    const std::vector<int>* level = &topGroups_;
    // Goes down one level per turn by the record's position: at position 5, with ranges 0 to 4 and
    // 4 to 9 and the end exclusive, the second group is taken. If that group is open, its children
    // are searched next.
    for (;;) {
        int containing = -1;
        for (const int g : *level) {
            const auto [begin, end] = groupRanges_[static_cast<size_t>(g)];
            if (position >= begin && position < end) {
                containing = g;
                break;
            }
        }
        if (containing < 0) return -1;
        const TcxDataGroupInfo& group = groups_[static_cast<size_t>(containing)];
        if (!group.Expanded || group.Children.empty()) return group.RowIndex;
        level = &group.Children;
    }
}

bool TcxGridDBDataController::IsRowExpanded(int row) const {
    const TcxDataRowInfo& info = Rows(row);
    return info.Kind == TcxDataRowKind::rkGroup &&
           groups_[static_cast<size_t>(info.GroupIndex)].Expanded;
}

// Changes the group of this row and, if recursive, those below it. Otherwise subgroups keep their
// own state and show it again when the parent reopens. A data row is ignored.
void TcxGridDBDataController::ChangeRowExpanding(int row, bool expanded, bool recursive) {
    const TcxDataRowInfo info = Rows(row);
    if (info.Kind != TcxDataRowKind::rkGroup) return;
    std::vector<int> pending{info.GroupIndex};
    while (!pending.empty()) {
        const int g = pending.back();
        pending.pop_back();
        TcxDataGroupInfo& group = groups_[static_cast<size_t>(g)];
        group.Expanded = expanded;
        // The path set must follow the flag, because BuildOrder sets the flags anew from
        // expandedPaths_.
        if (expanded)
            expandedPaths_.insert(ExpansionPath(g));
        else
            expandedPaths_.erase(ExpansionPath(g));
        if (recursive) pending.insert(pending.end(), group.Children.begin(), group.Children.end());
    }
    // A collapsed group takes the focus of the rows it hides.
    if (!expanded && focusedRow_ > row) {
        int ancestor = focusedRow_;
        while (ancestor >= 0 && ancestor != row)
            ancestor = rows_[static_cast<size_t>(ancestor)].ParentRowIndex;
        if (ancestor == row) FocusRow(row, false);
    }
    Invalidate(Stage::Rows);
}

void TcxGridDBDataController::FullExpand() {
    Ensure(Stage::Rows);
    for (int g = 0; g < static_cast<int>(groups_.size()); ++g) {
        groups_[static_cast<size_t>(g)].Expanded = true;
        expandedPaths_.insert(ExpansionPath(g));
    }
    Invalidate(Stage::Rows);
}

void TcxGridDBDataController::FullCollapse() {
    Ensure(Stage::Rows);
    for (TcxDataGroupInfo& group : groups_) group.Expanded = false;
    expandedPaths_.clear();
    const int focused = FocusedRowIndex();
    if (focused >= 0) {
        int top = focused;
        // With the groups closed only the outermost rows remain, so the focus climbs to the one it
        // lies under. In an ungrouped list the row has no parent and stays focused.
        while (rows_[static_cast<size_t>(top)].ParentRowIndex >= 0)
            top = rows_[static_cast<size_t>(top)].ParentRowIndex;
        FocusRow(top, false);
    }
    Invalidate(Stage::Rows);
}

}  // namespace kord
