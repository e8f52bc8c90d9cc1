/*
 * Reads a data set into per-item values and a list of record keys, filters the records, and keeps
 * the focused row and the data set's cursor together. Computed state is built in stages: records,
 * filter, order, summaries, rows. A change calls Invalidate, which moves valid_ back to the first
 * stage affected and notifies the view; an accessor calls Ensure, which runs the stages from there
 * up to the one it needs. Code that reads the computed vectors directly relies on its caller
 * having called Ensure.
 */
#include "platform/ui/grid/model/data_controller.h"

#include <algorithm>

#include "platform/core/code_page.h"
#include "platform/core/texts/grid_strings.h"
#include "platform/ui/grid/model/data_controller_item.h"
#include "platform/ui/grid/model/edit_properties.h"
#include "platform/ui/grid/model/record_walk.h"
#include "platform/ui/grid/model/value_text.h"

// Binding, items, reading, filtering, values and focus; the order, groups, rows and summaries
// are in data_controller_order.cpp.
namespace kord {

// Turns the data set's notices into stale records, and its cursor moves into focus moves. The
// notices that the controller's own reading and focusing cause are its own business: moving to a
// record by number re-synchronises the data set, which tells every link that it changed.
class TcxGridDBDataController::Link : public TDataLink {
public:
    explicit Link(TcxGridDBDataController& owner) : owner_(owner) {}

protected:
    // Not held back by the flags tested below: opening or closing the data set makes the records
    // stale at any time.
    void ActiveChanged() override { owner_.Invalidate(Stage::Records); }
    void DataSetChanged() override {
        // Without these tests a notice raised by the read itself would set valid_ back to Records,
        // and the loop in Ensure would read again.
        if (!owner_.reading_ && !owner_.movingDataSet_) owner_.Invalidate(Stage::Records);
    }
    void RecordChanged(TField*) override {
        if (!owner_.reading_ && !owner_.movingDataSet_) owner_.Invalidate(Stage::Records);
    }
    // Passed on without a test, since FollowDataSetRecord checks both flags itself.
    void DataSetScrolled(int) override { owner_.FollowDataSetRecord(); }

private:
    TcxGridDBDataController& owner_;
};

void RaiseDataControllerError(const TcxResourceString& key) {
    throw EcxDataControllerError(AnsiToUtf8(cxGetResourceString(key)));
}

// Each callback names the earliest stage its change affects: new summary items leave records,
// filter and order as they are, while a new filter redoes all but the reading. The callbacks and
// the link hold this object's address, so it must not be moved.
TcxGridDBDataController::TcxGridDBDataController()
    : link_(std::make_unique<Link>(*this)),
      footerItems_([this] { Invalidate(Stage::Summaries); }),
      groupItems_([this] { Invalidate(Stage::Summaries); }) {
    filter_.OnChanged = [this] { Invalidate(Stage::Filter); };
}

// Defined here because Link and Item are only declared in the header, and destroying them needs
// their full definitions.
TcxGridDBDataController::~TcxGridDBDataController() = default;

// --- binding ----------------------------------------------------------------------------------

TDataSource* TcxGridDBDataController::DataSource() const {
    return link_->DataSource();
}

TDataSet* TcxGridDBDataController::DataSet() const {
    // An attached but inactive data set counts as none, so the view then has no records.
    return link_->Active() ? link_->DataSet() : nullptr;
}

void TcxGridDBDataController::SetDataSource(TDataSource* source) {
    if (source == link_->DataSource()) return;
    // Several steps below notify; the update bracket merges them into one OnDataChanged.
    BeginUpdate();
    if (source != nullptr) {
        // Detaching keeps the present sorting. Attaching restores the declared one, with the
        // grouped items kept, in the order in which it was declared.
        ClearSorting(true);
        for (const auto& [item, order] : declaredSorting_) ChangeSorting(item, order);
    }
    link_->SetDataSource(source);
    Invalidate(Stage::Records);
    EndUpdate();
}

void TcxGridDBDataController::SetKeyFieldNames(std::string names) {
    keyFieldNames_ = std::move(names);
    // Keys are collected only while records are read, so a new key field needs a full read.
    Invalidate(Stage::Records);
}

void TcxGridDBDataController::SetOptions(TcxDataControllerOptions options) {
    options_ = options;
    // Texts and sort keys depend on the options and are dropped; the values read from the data set
    // do not, so work restarts at the filter.
    for (Item& item : items_) {
        item.keysByText.clear();
        item.ForgetRecords(recordCount_);
    }
    Invalidate(Stage::Filter);
}

// --- items ------------------------------------------------------------------------------------

int TcxGridDBDataController::AddItem(std::string fieldName,
                                     const TcxCustomEditProperties* properties) {
    Item item;
    item.fieldName = std::move(fieldName);
    // Kept by pointer, not copied: the properties must outlive the item or be replaced through
    // SetItemProperties.
    item.properties = properties;
    items_.push_back(std::move(item));
    // The new item gets its values in the same pass as the others, so everything is read again.
    Invalidate(Stage::Records);
    return ItemCount() - 1;
}

int TcxGridDBDataController::ItemCount() const {
    return static_cast<int>(items_.size());
}

void TcxGridDBDataController::CheckItem(int item) const {
    if (item < 0 || item >= ItemCount()) RaiseDataControllerError(scxDataItemIndexError);
}

void TcxGridDBDataController::CheckRecord(int record) const {
    // Compares with the count as it stands, so Ensure(Stage::Records) must come first, as in
    // Value.
    if (record < 0 || record >= recordCount_) RaiseDataControllerError(scxDataRecordIndexError);
}

void TcxGridDBDataController::CheckRow(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        RaiseDataControllerError(scxDataRowIndexError);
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
    entry.keysByText.clear();
    entry.ForgetRecords(recordCount_);
    // The filter may compare display texts, which the new properties can change, so it has to run
    // again.
    Invalidate(Stage::Filter);
}

TField* TcxGridDBDataController::ItemField(int item) const {
    CheckItem(item);
    // Looks the field up afresh instead of using the one cached by ReadRecords, so the call reads
    // no records.
    TDataSet* dataSet = DataSet();
    return dataSet != nullptr ? dataSet->FindField(items_[static_cast<size_t>(item)].fieldName)
                              : nullptr;
}

// --- the stages -------------------------------------------------------------------------------

void TcxGridDBDataController::Invalidate(Stage from) {
    // Only ever moves back: with Filter already stale, a change to Summaries must not hide that.
    if (from < valid_) valid_ = from;
    NotifyChanged();
}

void TcxGridDBDataController::NotifyChanged() {
    if (updateCount_ > 0) {
        changedInUpdate_ = true;
        return;
    }
    if (OnDataChanged) OnDataChanged();
}

void TcxGridDBDataController::BeginUpdate() {
    ++updateCount_;
}

void TcxGridDBDataController::EndUpdate() {
    // Only the outermost EndUpdate notifies, and only if something changed; a surplus call does
    // nothing.
    if (updateCount_ > 0 && --updateCount_ == 0 && changedInUpdate_) {
        // Cleared before the notice, so that a handler may open an update of its own.
        changedInUpdate_ = false;
        NotifyChanged();
    }
}

// The accessors are const to their callers; bringing the computed state up to date is not a
// change they can see, so it runs on the mutable object here. A stage counts as done while it
// runs, so that it may use the accessors of what it builds on; a failure leaves it to be redone.
void TcxGridDBDataController::Ensure(Stage upTo) const {
    auto& self = const_cast<TcxGridDBDataController&>(*this);
    // With valid_ at Filter and Order asked for, this runs Filter and Order and stops with valid_
    // at Summaries.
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
            // The minimum keeps an even earlier stage that was invalidated while this one ran.
            self.valid_ = std::min(self.valid_, stage);
            throw;
        }
    }
}

void TcxGridDBDataController::ReadRecords() {
    keys_.clear();
    recordCount_ = 0;
    for (Item& item : items_) item.StartReading();
    keyField_ = nullptr;
    TDataSet* dataSet = DataSet();
    if (dataSet != nullptr) {
        for (Item& item : items_) {
            item.field = item.fieldName.empty() ? nullptr : dataSet->FindField(item.fieldName);
            // Zero for blobs and for items without a field; a positive size marks values whose
            // bytes are stored at that fixed width.
            item.dataSize =
                item.field != nullptr && !item.field->IsBlob() ? item.field->DataSize() : 0;
        }
        keyField_ = keyFieldNames_.empty() ? nullptr : dataSet->FindField(keyFieldNames_);
        // Only a hint for reserving memory. A negative count would turn into a huge size_t, hence
        // the lower bound of zero.
        const auto expected = static_cast<size_t>(std::max(dataSet->RecordCount(), 0));
        keys_.reserve(expected);
        for (Item& item : items_) {
            if (item.field != nullptr) {
                item.bytes.reserve(expected * static_cast<size_t>(item.dataSize));
                item.present.reserve(expected);
            }
        }
        WalkRecords(*dataSet, reading_, [&] {
            for (Item& item : items_) {
                if (item.field != nullptr) item.Read(recordCount_);
            }
            // Without a key field the record's index serves as its key, so after a new read the
            // focus can only be matched by position.
            keys_.push_back(keyField_ != nullptr ? keyField_->Value() : Variant(recordCount_));
            // Raised last, so that the item values and the key of one record share the same index.
            ++recordCount_;
        });
    }
    // Items without a field show nulls.
    for (Item& item : items_) {
        // Already marked as converted, since there are no bytes to make a value from.
        if (item.field == nullptr) {
            item.values.assign(static_cast<size_t>(recordCount_), Variant::Null());
            item.converted.assign(static_cast<size_t>(recordCount_), 1);
        } else if (item.dataSize > 0) {
            // Slots only: the zeros in converted mark values still to be made from their bytes.
            // Blob items take neither branch.
            item.values.resize(static_cast<size_t>(recordCount_));
            item.converted.assign(static_cast<size_t>(recordCount_), 0);
        }
        // Has to wait for the final record count, which the caches indexed by record depend on.
        item.ForgetRecords(recordCount_);
    }
}

// --- filtering --------------------------------------------------------------------------------

namespace {

class ControllerFilterSource : public TcxFilterValueSource {
public:
    ControllerFilterSource(const TcxGridDBDataController& controller, bool caseInsensitive)
        : controller_(controller), caseInsensitive_(caseInsensitive) {}
    Variant FilterValue(int record, int item) const override {
        // May call the accessors while the filter stage runs, because Ensure has by then moved
        // valid_ past the records.
        return controller_.Value(record, item);
    }
    std::string FilterDisplayText(int record, int item) const override {
        return controller_.DisplayText(record, item);
    }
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

void TcxGridDBDataController::ApplyFilter() {
    filtered_.clear();
    filtered_.reserve(static_cast<size_t>(recordCount_));
    const ControllerFilterSource source(
        *this, options_.Contains(TcxDataControllerOption::dcoCaseInsensitive));
    // When the filter does not apply, every record is admitted without being evaluated.
    const bool filtering = filter_.Applies();
    // Ascending record numbers keep filtered_ in the data set's order.
    for (int record = 0; record < recordCount_; ++record) {
        if (!filtering || RecordMatches(filter_.Root(), source, record))
            filtered_.push_back(record);
    }
    // The admitted records may have changed, so ranks computed for the earlier ones no longer
    // count.
    for (Item& item : items_) item.ranksValid = false;
}

std::span<const int> TcxGridDBDataController::FilteredRecords() const {
    Ensure(Stage::Filter);
    // The span looks into filtered_ itself and must not be kept across a change that makes the
    // filter run again.
    return filtered_;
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
    // ValueOf may convert and store the value on first use, hence the cast; callers see no change.
    return const_cast<Item&>(items_[static_cast<size_t>(item)]).ValueOf(record);
}

const std::vector<Variant>& TcxGridDBDataController::ValuesOf(int item,
                                                              std::span<const int> records) {
    // Checks neither item nor records and ensures no stage. Only the entries of the given records
    // are sure to be ready in the result.
    Item& entry = items_[static_cast<size_t>(item)];
    for (const int record : records) entry.ValueOf(record);
    return entry.values;
}

std::string TcxGridDBDataController::DisplayText(int record, int item) const {
    return CachedDisplayText(record, item);
}

const std::string& TcxGridDBDataController::CachedDisplayText(int record, int item) const {
    // Value also brings the records up to date and checks both indexes, so the caches below can be
    // indexed directly.
    const Variant& value = Value(record, item);
    auto& entry = const_cast<Item&>(items_[static_cast<size_t>(item)]);
    const auto r = static_cast<size_t>(record);
    // A separate flag is needed because an empty text is a valid result.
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

int TcxGridDBDataController::RecordOfKey(const Variant& key) const {
    // A linear search: with duplicate keys the lowest record wins. It uses the keys as they stand,
    // so the records must be up to date.
    for (int record = 0; record < recordCount_; ++record) {
        if (keys_[static_cast<size_t>(record)] == key) return record;
    }
    return -1;
}

int TcxGridDBDataController::FindRecordIndexByKey(const Variant& key) const {
    Ensure(Stage::Records);
    // Tested after Ensure, because reading the records is what sets keyField_. Without a field the
    // keys are mere indexes and not worth searching.
    if (keyField_ == nullptr) RaiseDataControllerError(scxDataKeyFieldNotFound);
    return RecordOfKey(key);
}

// --- focus ------------------------------------------------------------------------------------

int TcxGridDBDataController::FocusedRowIndex() const {
    Ensure(Stage::Rows);
    return focusedRow_;
}

int TcxGridDBDataController::FocusedRecordIndex() const {
    // Gives -1 on a group row as well as when there is no focus.
    const int row = FocusedRowIndex();
    return row >= 0 && rows_[static_cast<size_t>(row)].Kind == TcxDataRowKind::rkData
               ? rows_[static_cast<size_t>(row)].RecordIndex
               : -1;
}

void TcxGridDBDataController::SetFocusedRowIndex(int row) {
    Ensure(Stage::Rows);
    if (rows_.empty()) return;
    // Out-of-range rows go to the nearest end: with 5 rows, 12 becomes 4 and -3 becomes 0.
    row = std::clamp(row, 0, static_cast<int>(rows_.size()) - 1);
    if (row == focusedRow_) return;
    FocusRow(row, true);
    if (OnFocusedRowChanged) OnFocusedRowChanged();
}

// Expects a valid row index and sends no notice; both callers check the row first and raise
// OnFocusedRowChanged afterwards.
void TcxGridDBDataController::FocusRow(int row, bool moveDataSet) {
    focusedRow_ = row;
    const TcxDataRowInfo& info = rows_[static_cast<size_t>(row)];
    focusOnGroup_ = info.Kind == TcxDataRowKind::rkGroup;
    // A group is remembered by its path, since its row number may differ after a rebuild, and the
    // data set's cursor stays where it is.
    if (focusOnGroup_) {
        focusedGroupPath_ = ExpansionPath(info.GroupIndex);
        return;
    }
    focusedKey_ = keys_[static_cast<size_t>(info.RecordIndex)];
    TDataSet* dataSet = DataSet();
    // Records were read in the data set's order, so a record's number is its index plus one.
    if (moveDataSet && dataSet != nullptr && dataSet->RecNo() > 0) {
        // Set before the move so that the scroll it causes is not followed back; Reset clears it
        // even if SetRecNo throws.
        movingDataSet_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{movingDataSet_};
        dataSet->SetRecNo(info.RecordIndex + 1);
    }
}

void TcxGridDBDataController::FollowDataSetRecord() {
    TDataSet* dataSet = DataSet();
    // With stale rows there is nothing dependable to map the cursor to, so the move is ignored
    // rather than forcing a rebuild.
    if (movingDataSet_ || reading_ || valid_ <= Stage::Rows || dataSet == nullptr) return;
    // The reverse of FocusRow's step: RecNo 3 is record 2, and RecNo 0 gives -1, which is turned
    // away below.
    const int record = dataSet->RecNo() - 1;
    if (record < 0 || record >= recordCount_) return;
    // For a record inside a collapsed group this is the group's row, which then takes the focus.
    const int row = RowIndexOfRecord(record);
    if (row < 0 || row == focusedRow_) return;
    // The cursor is already on the record, so the data set is not moved again.
    FocusRow(row, false);
    if (OnFocusedRowChanged) OnFocusedRowChanged();
}

}  // namespace kord
