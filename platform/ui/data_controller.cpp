/*
 * Turns the records of a data set into the rows a grid shows, in stages: reading, filtering,
 * ordering with grouping, summaries and rows. valid_ names the first stage still to be done;
 * Invalidate moves it back, and accessors call Ensure to run the stages up to the one they need.
 * Records go by their index in reading order, so the later stages arrange indexes and leave the
 * values where they are. Row numbers change with each rebuild, so the focus is remembered as a
 * record key or a group path and looked up again.
 */
#include "platform/ui/data_controller.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/code_page.h"
#include "platform/core/text_compare.h"
#include "platform/ui/edit_properties.h"
#include "platform/ui/field_kinds.h"
#include "platform/ui/grid_strings.h"
#include "platform/ui/record_walk.h"
#include "platform/ui/value_text.h"

namespace kord {

namespace {

// Head room for small tables: with 10 records the keys are dropped only above 4 * 10 + 4096 = 4136
// entries.
constexpr size_t kKeptKeys = 4096;

// Lets the key cache be searched by a view of a text, without copying it.
struct TextHash {
    using is_transparent = void;
    // A stored std::string converts to a view here, so it hashes the same as a searched view of
    // equal bytes.
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace

// What the controller holds for one item. The per-record vectors are indexed by record number;
// ReadRecords refills the values, and ForgetRecords resets what is derived from them.
struct TcxGridDBDataController::Item {
    std::string fieldName;
    // Not owned. Null means that the value's plain text is shown.
    const TcxCustomEditProperties* properties = nullptr;
    // Looked up anew by ReadRecords; null when the item names no field of the data set or there is
    // no data set.
    TField* field = nullptr;
    TcxDataSortOrder sortOrder = TcxDataSortOrder::soNone;
    // The values as read: a field's record bytes, by record, made into variants when first
    // asked for, since most of them (decimals above all) are never looked at. Blob fields have
    // no record bytes and keep their values as read.
    int dataSize = 0;
    // dataSize bytes for each record, back to back, so record r begins at r * dataSize.
    std::vector<uint8_t> bytes;
    // 0 where GetData reported no value, which ValueOf turns into a null variant.
    std::vector<uint8_t> present;
    std::vector<Variant> values;
    // 1 once values holds the record's variant.
    std::vector<uint8_t> converted;
    // Filled on demand, by record.
    std::vector<std::string> texts;
    // Tells a text that is known to be empty from one not made yet.
    std::vector<uint8_t> textKnown;
    // Sort keys by the text they key, kept across re-reads while the options stay: a view
    // attached again to its table keys each name once, a lookup column each of its few texts.
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> keysByText;
    // Computed from the filtered records only, so a new filter result makes them invalid even when
    // no value has changed.
    TcxRecordRanks ranks;
    bool ranksValid = false;

    // Converts the stored bytes on the first request and returns the kept variant afterwards. The
    // field is used here, long after the walk through the data set, so it must still exist. The
    // reference is good until the next reading clears values.
    const Variant& ValueOf(int record) {
        const auto r = static_cast<size_t>(record);
        if (converted[r] == 0) {
            values[r] =
                present[r] != 0 ? field->VariantFromData(&bytes[r * dataSize]) : Variant::Null();
            converted[r] = 1;
        }
        return values[r];
    }

    // Must be called once for each record, in the order 0, 1, 2, because it appends. With a
    // dataSize of 8, record 2 grows bytes from 16 to 24 and is written at offset 16.
    void Read(int record) {
        // Taken by blob fields: the variant is fetched at once and marked converted, so ValueOf
        // never looks for bytes.
        if (dataSize == 0) {
            values.push_back(field->Value());
            converted.push_back(1);
            return;
        }
        bytes.resize(bytes.size() + static_cast<size_t>(dataSize));
        present.push_back(field->GetData(&bytes[static_cast<size_t>(record) * dataSize]) ? 1 : 0);
    }

    // Resets the texts and ranks for a new set of records or new display rules. The sort keys
    // survive, since they depend on the text and the options and not on the record; callers that
    // change those rules clear them separately.
    void ForgetRecords(int recordCount) {
        texts.assign(static_cast<size_t>(recordCount), std::string());
        textKnown.assign(static_cast<size_t>(recordCount), 0);
        // Keys of texts no longer shown are let go once they far outnumber the records.
        if (keysByText.size() > 4 * static_cast<size_t>(recordCount) + kKeptKeys)
            keysByText.clear();
        ranks.clear();
        ranksValid = false;
    }
};

// Turns the data set's notices into stale records, and its cursor moves into focus moves. The
// notices that the controller's own reading and focusing cause are its own business: moving to a
// record by number re-synchronises the data set, which tells every link that it changed.
class TcxGridDBDataController::Link : public TDataLink {
public:
    explicit Link(TcxGridDBDataController& owner) : owner_(owner) {}

protected:
    // Opening or closing makes the records stale even while the controller is reading or moving
    // the data set.
    void ActiveChanged() override { owner_.Invalidate(Stage::Records); }
    void DataSetChanged() override {
        if (!owner_.reading_ && !owner_.movingDataSet_) owner_.Invalidate(Stage::Records);
    }
    void RecordChanged(TField*) override {
        if (!owner_.reading_ && !owner_.movingDataSet_) owner_.Invalidate(Stage::Records);
    }
    void DataSetScrolled(int) override { owner_.FollowDataSetRecord(); }

private:
    TcxGridDBDataController& owner_;
};

namespace {

// Resource strings are ANSI while the exception takes UTF-8. Being noreturn, it lets the checks
// fall through without a return of their own.
[[noreturn]] void RaiseDataError(const TcxResourceString& key) {
    throw EcxDataControllerError(AnsiToUtf8(cxGetResourceString(key)));
}

}  // namespace

// The link and the callbacks hold on to this object, so it must stay at its address. A changed
// summary item makes only the summaries and the rows stale; the order and the groups stay as they
// are.
TcxGridDBDataController::TcxGridDBDataController()
    : link_(std::make_unique<Link>(*this)),
      footerItems_([this] { Invalidate(Stage::Summaries); }),
      groupItems_([this] { Invalidate(Stage::Summaries); }) {
    filter_.OnChanged = [this] { Invalidate(Stage::Filter); };
}

// Defined here because Item and Link are complete types only in this file.
TcxGridDBDataController::~TcxGridDBDataController() = default;

// --- binding ----------------------------------------------------------------------------------

TDataSource* TcxGridDBDataController::DataSource() const {
    return link_->DataSource();
}

TDataSet* TcxGridDBDataController::DataSet() const {
    // A data set that is not active counts as none, so the controller then shows no records.
    return link_->Active() ? link_->DataSet() : nullptr;
}

void TcxGridDBDataController::SetDataSource(TDataSource* source) {
    if (source == link_->DataSource()) return;
    // Sorting, link and records each give notice of a change; the update bracket folds them into
    // one call of OnDataChanged.
    BeginUpdate();
    if (source != nullptr) {
        // A new source starts with the declared sorting. Grouped items keep their order, and
        // detaching with null leaves the sorting untouched.
        ClearSorting(true);
        for (const auto& [item, order] : declaredSorting_) ChangeSorting(item, order);
    }
    link_->SetDataSource(source);
    Invalidate(Stage::Records);
    EndUpdate();
}

void TcxGridDBDataController::SetKeyFieldNames(std::string names) {
    keyFieldNames_ = std::move(names);
    Invalidate(Stage::Records);
}

void TcxGridDBDataController::SetOptions(TcxDataControllerOptions options) {
    options_ = options;
    for (Item& item : items_) {
        // The options decide how sort keys are made, so keys made under the old ones would mix
        // with the new.
        item.keysByText.clear();
        item.ForgetRecords(recordCount_);
    }
    // The values need no new reading, but case sensitivity can change which records match the
    // filter.
    Invalidate(Stage::Filter);
}

// --- items ------------------------------------------------------------------------------------

int TcxGridDBDataController::AddItem(std::string fieldName,
                                     const TcxCustomEditProperties* properties) {
    Item item;
    item.fieldName = std::move(fieldName);
    item.properties = properties;
    items_.push_back(std::move(item));
    // The new item's per-record vectors are still empty, so all records have to be read again
    // before it can give a value.
    Invalidate(Stage::Records);
    return ItemCount() - 1;
}

int TcxGridDBDataController::ItemCount() const {
    return static_cast<int>(items_.size());
}

void TcxGridDBDataController::CheckItem(int item) const {
    if (item < 0 || item >= ItemCount()) RaiseDataError(scxDataItemIndexError);
}

// Compares with the count as last read, so callers bring the Records stage up to date first.
void TcxGridDBDataController::CheckRecord(int record) const {
    if (record < 0 || record >= recordCount_) RaiseDataError(scxDataRecordIndexError);
}

void TcxGridDBDataController::CheckRow(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) RaiseDataError(scxDataRowIndexError);
}

const std::string& TcxGridDBDataController::ItemFieldName(int item) const {
    CheckItem(item);
    return items_[static_cast<size_t>(item)].fieldName;
}

void TcxGridDBDataController::SetItemFieldName(int item, std::string fieldName) {
    CheckItem(item);
    items_[static_cast<size_t>(item)].fieldName = std::move(fieldName);
    Invalidate(Stage::Records);
}

const TcxCustomEditProperties* TcxGridDBDataController::ItemProperties(int item) const {
    CheckItem(item);
    return items_[static_cast<size_t>(item)].properties;
}

void TcxGridDBDataController::SetItemProperties(int item,
                                                const TcxCustomEditProperties* properties) {
    CheckItem(item);
    Item& entry = items_[static_cast<size_t>(item)];
    entry.properties = properties;
    // Properties may supply the display texts that were keyed, so the keys go along with the texts
    // and ranks.
    entry.keysByText.clear();
    entry.ForgetRecords(recordCount_);
    // Starts at the filter because a condition may compare display texts, which the properties
    // produce.
    Invalidate(Stage::Filter);
}

TField* TcxGridDBDataController::ItemField(int item) const {
    CheckItem(item);
    TDataSet* dataSet = DataSet();
    // Searches the data set directly rather than using the stored field, so it needs no reading
    // beforehand.
    return dataSet != nullptr ? dataSet->FindField(items_[static_cast<size_t>(item)].fieldName)
                              : nullptr;
}

// --- the stages -------------------------------------------------------------------------------

void TcxGridDBDataController::Invalidate(Stage from) {
    // valid_ only moves back here. After a change to the filter it stands at Filter, and a later
    // change to a summary must not move it forward to Summaries, although it still gives notice.
    if (from < valid_) valid_ = from;
    NotifyChanged();
}

void TcxGridDBDataController::NotifyChanged() {
    if (updateCount_ > 0) {
        // Inside an update the notice is only noted; EndUpdate delivers it once.
        changedInUpdate_ = true;
        return;
    }
    if (OnDataChanged) OnDataChanged();
}

void TcxGridDBDataController::BeginUpdate() {
    ++updateCount_;
}

void TcxGridDBDataController::EndUpdate() {
    // Updates nest: with two BeginUpdate calls the first EndUpdate only lowers the count. A call
    // without a matching BeginUpdate does nothing.
    if (updateCount_ > 0 && --updateCount_ == 0 && changedInUpdate_) {
        // Cleared before the notice, so that a handler can open an update of its own and have its
        // changes noted afresh.
        changedInUpdate_ = false;
        NotifyChanged();
    }
}

// The accessors are const to their callers; bringing the computed state up to date is not a
// change they can see, so it runs on the mutable object here. A stage counts as done while it
// runs, so that it may use the accessors of what it builds on; a failure leaves it to be redone.
void TcxGridDBDataController::Ensure(Stage upTo) const {
    auto& self = const_cast<TcxGridDBDataController&>(*this);
    // With valid_ at Filter and Rows wanted, the filter, order, summaries and rows run in turn.
    // valid_ is read again on each pass, so a stage made stale meanwhile runs once more.
    while (self.valid_ <= upTo && self.valid_ != Stage::Done) {
        const Stage stage = self.valid_;
        self.valid_ = static_cast<Stage>(static_cast<int>(stage) + 1);
        try {
            switch (stage) {
                case Stage::Records:
                    self.ReadRecords();
                    break;
                case Stage::Filter:
                    self.ApplyFilter();
                    break;
                case Stage::Order:
                    self.BuildOrder();
                    break;
                case Stage::Summaries:
                    self.ComputeSummaries();
                    break;
                case Stage::Rows:
                    self.BuildRows();
                    break;
                case Stage::Done:
                    break;
            }
        } catch (...) {
            // Takes the earlier of the two, as the failing stage may itself have made a stage
            // before it stale.
            self.valid_ = std::min(self.valid_, stage);
            throw;
        }
    }
}

// Rebuilds the columns and keys from the data set's present records. Old values and field pointers
// are dropped first, so nothing refers to a previous data set if there is none now or the reading
// fails.
void TcxGridDBDataController::ReadRecords() {
    keys_.clear();
    recordCount_ = 0;
    for (Item& item : items_) {
        item.bytes.clear();
        item.present.clear();
        item.values.clear();
        item.converted.clear();
        item.field = nullptr;
    }
    keyField_ = nullptr;
    TDataSet* dataSet = DataSet();
    if (dataSet != nullptr) {
        for (Item& item : items_) {
            item.field = item.fieldName.empty() ? nullptr : dataSet->FindField(item.fieldName);
            // A size of 0 sends blobs down the branch of Item::Read that keeps variants.
            item.dataSize =
                item.field != nullptr && !item.field->IsBlob() ? item.field->DataSize() : 0;
        }
        keyField_ = keyFieldNames_.empty() ? nullptr : dataSet->FindField(keyFieldNames_);
        // Only sizes the reservations, with a negative count taken as none; the walk itself
        // determines how many records there are.
        const auto expected = static_cast<size_t>(std::max(dataSet->RecordCount(), 0));
        keys_.reserve(expected);
        for (Item& item : items_) {
            if (item.field != nullptr) {
                item.bytes.reserve(expected * static_cast<size_t>(item.dataSize));
                item.present.reserve(expected);
            }
        }
        // While reading_ is set, Link ignores the data set's notices, which would otherwise make
        // the records stale as they are being read.
        WalkRecords(*dataSet, reading_, [&] {
            for (Item& item : items_) {
                if (item.field != nullptr) item.Read(recordCount_);
            }
            // Without a key field the record's index serves as its key, so the focus then follows
            // a position and not a particular record.
            keys_.push_back(keyField_ != nullptr ? keyField_->Value() : Variant(recordCount_));
            ++recordCount_;
        });
    }
    // Items without a field show nulls.
    for (Item& item : items_) {
        if (item.field == nullptr) {
            // Marked converted, since ValueOf would otherwise go through the null field.
            item.values.assign(static_cast<size_t>(recordCount_), Variant::Null());
            item.converted.assign(static_cast<size_t>(recordCount_), 1);
        } else if (item.dataSize > 0) {
            // Empty variants that ValueOf fills on demand. Blob items are left out here because
            // Read has already filled theirs.
            item.values.resize(static_cast<size_t>(recordCount_));
            item.converted.assign(static_cast<size_t>(recordCount_), 0);
        }
        item.ForgetRecords(recordCount_);
    }
}

// --- filtering --------------------------------------------------------------------------------

namespace {

// Gives the filter its view of the records: it asks for a value or a display text only when a
// condition needs it. It refers to the controller and lives for one ApplyFilter call.
class ControllerFilterSource : public TcxFilterValueSource {
public:
    ControllerFilterSource(const TcxGridDBDataController& controller, bool caseInsensitive)
        : controller_(controller), caseInsensitive_(caseInsensitive) {}
    Variant FilterValue(int record, int item) const override {
        return controller_.Value(record, item);
    }
    std::string FilterDisplayText(int record, int item) const override {
        return controller_.DisplayText(record, item);
    }
    // True where the display text has an order of its own, so that conditions compare what the
    // user sees.
    bool ComparesDisplayText(int item) const override {
        const TcxCustomEditProperties* properties = controller_.ItemProperties(item);
        return properties != nullptr && properties->DisplayOrdersOwnWay();
    }
    bool CaseInsensitive() const override { return caseInsensitive_; }

private:
    const TcxGridDBDataController& controller_;
    bool caseInsensitive_;
};

}  // namespace

// Collects the matching record indexes in ascending order, or all of them when no filter applies.
// The source calls the controller's public accessors, which works because the Records stage is
// already done.
void TcxGridDBDataController::ApplyFilter() {
    filtered_.clear();
    filtered_.reserve(static_cast<size_t>(recordCount_));
    const ControllerFilterSource source(
        *this, options_.Contains(TcxDataControllerOption::dcoCaseInsensitive));
    const bool filtering = filter_.Applies();
    for (int record = 0; record < recordCount_; ++record) {
        if (!filtering || RecordMatches(filter_.Root(), source, record))
            filtered_.push_back(record);
    }
    // Ranks cover the previous filtered records, so a record that has just come in would have
    // none.
    for (Item& item : items_) item.ranksValid = false;
}

std::span<const int> TcxGridDBDataController::FilteredRecords() const {
    Ensure(Stage::Filter);
    return filtered_;
}

// --- sorting and grouping ---------------------------------------------------------------------

bool TcxGridDBDataController::OrdersByText(int item) const {
    const Item& entry = items_[static_cast<size_t>(item)];
    // Such an item holds nulls only, so there is no text to order by.
    if (entry.field == nullptr) return false;
    if (options_.Contains(TcxDataControllerOption::dcoSortByDisplayText) &&
        entry.properties != nullptr && entry.properties->DisplayOrdersOwnWay())
        return true;
    return IsTextField(entry.field);
}

// Gives the string whose plain comparison puts the record in its place. RanksOf collects the
// addresses of the results, which works because an unordered_map keeps its elements in place when
// it grows. Ignoring case without the ANSI sort, "Abc" and "ABC" both get the upper case key and
// so tie.
const std::string& TcxGridDBDataController::SortKeyOf(int item, int record) {
    Item& entry = items_[static_cast<size_t>(item)];
    const bool ignoreCase = options_.Contains(TcxDataControllerOption::dcoCaseInsensitive);
    const bool byDisplay = options_.Contains(TcxDataControllerOption::dcoSortByDisplayText) &&
                           entry.properties != nullptr && entry.properties->DisplayOrdersOwnWay();
    const bool ansiSort = options_.Contains(TcxDataControllerOption::dcoAnsiSort);
    const Variant& value = entry.ValueOf(record);
    // Searches by view and calls makeKey only on a miss, so a text repeated in many records is
    // keyed once.
    const auto keyed = [&](std::string_view text, auto makeKey) -> const std::string& {
        auto found = entry.keysByText.find(text);
        if (found == entry.keysByText.end())
            found = entry.keysByText.emplace(std::string(text), makeKey()).first;
        return found->second;
    };
    if (ansiSort && !byDisplay && value.Type() == VarType::WideString) {
        const std::u16string& wide = value.Get<std::u16string>();
        // Wide texts are keyed apart from 8-bit ones: their bytes follow a marker byte.
        std::string text = "\x01";
        // Two bytes for each UTF-16 unit: a text of two units makes a cache entry of 1 + 4 = 5
        // bytes.
        text.append(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
        return keyed(text, [&] { return WideSortKey(wide, ignoreCase); });
    }
    // Declared outside the branches because text may point to it until the key is made.
    std::string scratch;
    const std::string* text = &scratch;
    if (byDisplay)
        text = &CachedDisplayText(record, item);
    else if (value.Type() == VarType::AnsiString)
        text = &value.Get<std::string>();
    else
        scratch = ValueText(value);
    return keyed(*text, [&] {
        return ansiSort     ? AnsiSortKey(*text, ignoreCase)
               : ignoreCase ? AnsiUpperCase(*text)
                            : *text;
    });
}

// Turns an item's values into a number for each record and keeps them until the filter, the values
// or the options change. Changing only the direction or the order of the items reuses them.
const TcxRecordRanks& TcxGridDBDataController::RanksOf(int item) {
    Item& entry = items_[static_cast<size_t>(item)];
    if (entry.ranksValid) return entry.ranks;
    if (entry.field == nullptr) {
        // Equal ranks make all records tie, so a fieldless item leaves the order to the other
        // keys.
        entry.ranks.assign(static_cast<size_t>(recordCount_), 0);
    } else if (OrdersByText(item)) {
        // Indexed by record; the entries of records that were filtered out stay null and are not
        // among those ranked.
        std::vector<const std::string*> keys(static_cast<size_t>(recordCount_), nullptr);
        for (const int record : filtered_)
            keys[static_cast<size_t>(record)] = &SortKeyOf(item, record);
        entry.ranks = RankByKeys(filtered_, keys);
    } else {
        entry.ranks = RankByValues(filtered_, ValuesOf(item, filtered_));
    }
    entry.ranksValid = true;
    return entry.ranks;
}

// Sorts the filtered records by rank, cuts them into groups and restores which groups are
// expanded. Grouped items are the leading keys, since a group is a run of adjacent records.
// Grouped by item 2 and sorted by items 0 and 2, the keys are 2, then 0.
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
        // A grouped item is already among the keys and is not added twice.
        if (GroupIndex(item) < 0)
            keys.push_back({&RanksOf(item), SortOrder(item) == TcxDataSortOrder::soDescending});
    }
    OrderRecords(ordered_, keys);
    // The inverse of ordered_: for {4, 1} record 4 gets position 0 and record 1 gets 1, while
    // filtered out records keep -1.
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
        // The first record stands for the group, whose records share the rank of this item.
        info.Value = Value(ordered_[static_cast<size_t>(group.begin)], info.ItemIndex);
        info.Children = group.children;
        // Taken before the push_back below, so the size is the index this group is about to get.
        if (group.parent < 0) topGroups_.push_back(static_cast<int>(groups_.size()));
        groups_.push_back(std::move(info));
        // Positions in ordered_, with the end left out; a range of 3 to 7 holds four records.
        groupRanges_.emplace_back(group.begin, group.end);
    }
    // Without the option a new order starts with all groups collapsed.
    if (!saveExpanding) expandedPaths_.clear();
    // A loop of its own, because ExpansionPath follows the parents through the finished groups_.
    for (int g = 0; g < static_cast<int>(groups_.size()); ++g)
        groups_[static_cast<size_t>(g)].Expanded = expandedPaths_.contains(ExpansionPath(g));
}

// Names a group by its items and values from the outermost level down, since its index may differ
// after a rebuild. With A and B as value keys, a group of item 3 inside one of item 5 gives 5=A
// and 3=B, each followed by the separator.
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

// An item already sorted keeps its place and only changes direction; a new one becomes the last
// key. From {2, 5}, adding 1 gives {2, 5, 1}, and soNone takes an item out.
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

// With keepGroupedItems the grouped items keep both their direction and their relative place in
// the list.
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
    // Replaces the earlier declaration as a whole; SetDataSource applies the pairs in this order
    // when a new source is set.
    declaredSorting_.clear();
    for (const int item : sortedItems_) declaredSorting_.emplace_back(item, SortOrder(item));
}

int TcxGridDBDataController::GroupIndex(int item) const {
    const auto found = std::find(groupedItems_.begin(), groupedItems_.end(), item);
    return found != groupedItems_.end() ? static_cast<int>(found - groupedItems_.begin()) : -1;
}

void TcxGridDBDataController::ChangeGroupIndex(int item, int groupIndex) {
    CheckItem(item);
    const auto found = std::find(groupedItems_.begin(), groupedItems_.end(), item);
    // The item is removed before it is inserted, so groupIndex counts in the list without it. In
    // {4, 7, 9}, moving 4 to index 1 gives {7, 4, 9}. A negative index only ungroups, and one past
    // the end appends.
    if (found != groupedItems_.end()) groupedItems_.erase(found);
    if (groupIndex >= 0) {
        const auto at = std::min(static_cast<size_t>(groupIndex), groupedItems_.size());
        groupedItems_.insert(groupedItems_.begin() + static_cast<std::ptrdiff_t>(at), item);
        // Grouped records are always ordered by their item, so an unsorted one becomes ascending.
        // It stays sorted when it is ungrouped later.
        if (SortOrder(item) == TcxDataSortOrder::soNone)
            ChangeSorting(item, TcxDataSortOrder::soAscending);
    }
    Invalidate(Stage::Order);
}

// --- summaries --------------------------------------------------------------------------------

void TcxGridDBDataController::ComputeSummaries() {
    // Null stands for a summary that is tied to no existing item. The column covers all groups
    // too, since their records are a part of filtered_.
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
        // A view into ordered_ without a copy, valid because the order does not change during this
        // stage.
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
        RaiseDataError(scxDataItemIndexError);
    return footerValues_[static_cast<size_t>(summaryIndex)];
}

const Variant& TcxGridDBDataController::GroupSummaryValue(int group, int summaryIndex) const {
    Ensure(Stage::Summaries);
    if (group < 0 || group >= static_cast<int>(groupValues_.size()) || summaryIndex < 0 ||
        summaryIndex >= static_cast<int>(groupValues_[static_cast<size_t>(group)].size()))
        RaiseDataError(scxDataItemIndexError);
    return groupValues_[static_cast<size_t>(group)][static_cast<size_t>(summaryIndex)];
}

// Joins the texts of the summaries placed in the group row. Pieces A, empty and B give BeginText,
// A, Separator, B, EndText: the empty one leaves no separator behind. With nothing to show the
// result is empty, without the surrounding texts.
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
        if (piece.empty()) continue;
        if (!text.empty()) text += groupItems_.Separator;
        text += piece;
    }
    return text.empty() ? text : groupItems_.BeginText + text + groupItems_.EndText;
}

// --- rows -------------------------------------------------------------------------------------

void TcxGridDBDataController::AppendGroupRows(int group, int parentRow) {
    TcxDataGroupInfo& info = groups_[static_cast<size_t>(group)];
    const auto [begin, end] = groupRanges_[static_cast<size_t>(group)];
    const int row = static_cast<int>(rows_.size());
    // Groups under a collapsed one are never reached and keep the -1 set by BuildRows.
    info.RowIndex = row;
    rows_.push_back({TcxDataRowKind::rkGroup, info.Level, ordered_[static_cast<size_t>(begin)],
                     group, parentRow});
    if (!info.Expanded) return;
    // Only the innermost groups list records; an outer one would repeat those of its children.
    if (!info.Children.empty()) {
        for (const int child : info.Children) AppendGroupRows(child, row);
        return;
    }
    // Data rows lie one level below the innermost group: with two grouped items the groups are at
    // levels 0 and 1 and the data at 2.
    const int level = static_cast<int>(groupedItems_.size());
    for (int p = begin; p < end; ++p) {
        const int record = ordered_[static_cast<size_t>(p)];
        rowOfRecord_[static_cast<size_t>(record)] = static_cast<int>(rows_.size());
        rows_.push_back({TcxDataRowKind::rkData, level, record, -1, row});
    }
}

void TcxGridDBDataController::BuildRows() {
    rows_.clear();
    // Enough for the case that all groups are expanded.
    rows_.reserve(ordered_.size() + groups_.size());
    rowOfRecord_.assign(static_cast<size_t>(recordCount_), -1);
    for (TcxDataGroupInfo& group : groups_) group.RowIndex = -1;
    if (groupedItems_.empty()) {
        for (const int record : ordered_) {
            rowOfRecord_[static_cast<size_t>(record)] = static_cast<int>(rows_.size());
            rows_.push_back({TcxDataRowKind::rkData, 0, record, -1, -1});
        }
    } else {
        for (const int group : topGroups_) AppendGroupRows(group, -1);
    }
    // Comes last because it needs the finished rows and the row indexes of the groups.
    RestoreFocus();
}

// Finds the row for the remembered group path or key after a rebuild. When neither is found the
// first row takes the focus, but the memory stays, so the old record is focused again if it
// returns on a later rebuild.
void TcxGridDBDataController::RestoreFocus() {
    focusedRow_ = -1;
    if (focusOnGroup_) {
        for (int g = 0; g < static_cast<int>(groups_.size()); ++g) {
            if (ExpansionPath(g) == focusedGroupPath_) {
                int visible = g;
                // Climbs to the nearest ancestor with a row. This ends because the outermost
                // groups always have one.
                while (groups_[static_cast<size_t>(visible)].RowIndex < 0)
                    visible = groups_[static_cast<size_t>(visible)].ParentGroup;
                focusedRow_ = groups_[static_cast<size_t>(visible)].RowIndex;
                break;
            }
        }
    } else if (!focusedKey_.IsEmpty()) {
        // RowIndexOfRecord asks for the Rows stage, which already counts as done while BuildRows
        // runs; a hidden record gives its collapsed group's row.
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
        RaiseDataError(scxDataItemIndexError);
    return groups_[static_cast<size_t>(group)];
}

// Gives the record's own row, the row of the collapsed group that hides it, or -1 when the filter
// has left it out.
int TcxGridDBDataController::RowIndexOfRecord(int record) const {
    Ensure(Stage::Rows);
    CheckRecord(record);
    const int row = rowOfRecord_[static_cast<size_t>(record)];
    const int position = positionOfRecord_[static_cast<size_t>(record)];
    if (row >= 0 || position < 0) return row;
    // Hidden in a collapsed group: the outermost collapsed group on its way down.
    const std::vector<int>* level = &topGroups_;
    for (;;) {
        int containing = -1;
        for (const int g : *level) {
            const auto [begin, end] = groupRanges_[static_cast<size_t>(g)];
            // For position 12, an expanded group over 10 to 20 leads on to its children; a
            // collapsed child over 10 to 15 then gives the result.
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

// Sets the state of one group or, when recursive, of all groups below it, and records it by path
// so that it survives a new order. Data rows are ignored.
void TcxGridDBDataController::ChangeRowExpanding(int row, bool expanded, bool recursive) {
    const TcxDataRowInfo info = Rows(row);
    if (info.Kind != TcxDataRowKind::rkGroup) return;
    std::vector<int> pending{info.GroupIndex};
    while (!pending.empty()) {
        const int g = pending.back();
        pending.pop_back();
        TcxDataGroupInfo& group = groups_[static_cast<size_t>(g)];
        group.Expanded = expanded;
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
        // Must happen before the rows are made stale, as FocusRow reads the old layout. The data
        // set's cursor stays where it is.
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
    // The rows are not yet marked stale, so this returns the old layout's focus and the parent
    // links below still fit it.
    const int focused = FocusedRowIndex();
    if (focused >= 0) {
        int top = focused;
        // Only outermost rows remain after the collapse, so the focus climbs to one of them.
        while (rows_[static_cast<size_t>(top)].ParentRowIndex >= 0)
            top = rows_[static_cast<size_t>(top)].ParentRowIndex;
        FocusRow(top, false);
    }
    Invalidate(Stage::Rows);
}

// --- values -----------------------------------------------------------------------------------

int TcxGridDBDataController::RecordCount() const {
    Ensure(Stage::Records);
    return recordCount_;
}

const Variant& TcxGridDBDataController::Value(int record, int item) const {
    Ensure(Stage::Records);
    CheckItem(item);
    CheckRecord(record);
    // Filling the cache changes nothing a caller can see, hence the cast.
    return const_cast<Item&>(items_[static_cast<size_t>(item)]).ValueOf(record);
}

// Returns the whole column, indexed by record, with only the given records certain to be
// converted.
const std::vector<Variant>& TcxGridDBDataController::ValuesOf(int item,
                                                              std::span<const int> records) {
    Item& entry = items_[static_cast<size_t>(item)];
    for (const int record : records) entry.ValueOf(record);
    return entry.values;
}

std::string TcxGridDBDataController::DisplayText(int record, int item) const {
    return CachedDisplayText(record, item);
}

const std::string& TcxGridDBDataController::CachedDisplayText(int record, int item) const {
    // Value also checks both indexes, so it has to come before the vectors are used.
    const Variant& value = Value(record, item);
    auto& entry = const_cast<Item&>(items_[static_cast<size_t>(item)]);
    const auto r = static_cast<size_t>(record);
    if (entry.textKnown[r] == 0) {
        entry.texts[r] =
            entry.properties != nullptr ? entry.properties->DisplayText(value) : ValueText(value);
        entry.textKnown[r] = 1;
    }
    return entry.texts[r];
}

const Variant& TcxGridDBDataController::KeyValue(int record) const {
    Ensure(Stage::Records);
    CheckRecord(record);
    return keys_[static_cast<size_t>(record)];
}

// Looks through the keys from the start, so the first of several equal keys wins. It does not call
// Ensure; callers see to the Records stage.
int TcxGridDBDataController::RecordOfKey(const Variant& key) const {
    for (int record = 0; record < recordCount_; ++record) {
        if (keys_[static_cast<size_t>(record)] == key) return record;
    }
    return -1;
}

int TcxGridDBDataController::FindRecordIndexByKey(const Variant& key) const {
    Ensure(Stage::Records);
    // The keys are then mere record numbers, and searching them would find an unrelated record.
    if (keyField_ == nullptr) RaiseDataError(scxDataKeyFieldNotFound);
    return RecordOfKey(key);
}

// --- focus ------------------------------------------------------------------------------------

int TcxGridDBDataController::FocusedRowIndex() const {
    Ensure(Stage::Rows);
    return focusedRow_;
}

int TcxGridDBDataController::FocusedRecordIndex() const {
    const int row = FocusedRowIndex();
    return row >= 0 && rows_[static_cast<size_t>(row)].Kind == TcxDataRowKind::rkData
               ? rows_[static_cast<size_t>(row)].RecordIndex
               : -1;
}

void TcxGridDBDataController::SetFocusedRowIndex(int row) {
    Ensure(Stage::Rows);
    if (rows_.empty()) return;
    // Out of range rows go to the nearest end: of 10 rows, 15 becomes 9 and -1 becomes 0.
    row = std::clamp(row, 0, static_cast<int>(rows_.size()) - 1);
    if (row == focusedRow_) return;
    FocusRow(row, true);
    if (OnFocusedRowChanged) OnFocusedRowChanged();
}

// Stores the row together with what RestoreFocus needs to find it again. The rows must be up to
// date and row within range.
void TcxGridDBDataController::FocusRow(int row, bool moveDataSet) {
    focusedRow_ = row;
    const TcxDataRowInfo& info = rows_[static_cast<size_t>(row)];
    focusOnGroup_ = info.Kind == TcxDataRowKind::rkGroup;
    if (focusOnGroup_) {
        focusedGroupPath_ = ExpansionPath(info.GroupIndex);
        // A group row has no record of its own, so the data set's cursor is left alone.
        return;
    }
    focusedKey_ = keys_[static_cast<size_t>(info.RecordIndex)];
    TDataSet* dataSet = DataSet();
    // Records were read in the data set's order, so a record's number is its index plus one.
    if (moveDataSet && dataSet != nullptr && dataSet->RecNo() > 0) {
        movingDataSet_ = true;
        // Lowers the flag even when SetRecNo throws; left up, it would make the controller ignore
        // all later notices.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{movingDataSet_};
        dataSet->SetRecNo(info.RecordIndex + 1);
    }
}

void TcxGridDBDataController::FollowDataSetRecord() {
    TDataSet* dataSet = DataSet();
    // Moves made by the controller itself are not followed. With stale rows it also returns, so a
    // scroll notice never starts a reading.
    if (movingDataSet_ || reading_ || valid_ <= Stage::Rows || dataSet == nullptr) return;
    const int record = dataSet->RecNo() - 1;
    if (record < 0 || record >= recordCount_) return;
    const int row = RowIndexOfRecord(record);
    // The row may be that of a collapsed group, in which case the focus goes to the group.
    if (row < 0 || row == focusedRow_) return;
    // The data set already stands on the record, so it is not moved again.
    FocusRow(row, false);
    if (OnFocusedRowChanged) OnFocusedRowChanged();
}

}  // namespace kord
