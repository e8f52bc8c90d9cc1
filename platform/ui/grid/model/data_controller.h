// The data side of a data-aware grid view: it reads the records of the data set behind a data
// source through a link, keeps their values by item (column), and produces what the view shows —
// the rows the grid's filter admits, in the order of the sort and group items, group rows with
// their expansion, and the summaries of the footer and of every group.
//
// Work is done when asked for: a notice from the data set only marks the records stale, and the
// next question about rows or values reads them again. So a data set that is re-attached and then
// re-filtered with its views suspended is read once, when the view next looks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/enum_set.h"
#include "platform/core/exceptions.h"
#include "platform/core/variant.h"
#include "platform/db/data_source.h"
#include "platform/ui/grid/model/filter_criteria.h"
#include "platform/ui/grid/model/record_order.h"
#include "platform/ui/grid/model/summaries.h"

namespace kord {

class TcxCustomEditProperties;
struct TcxTextSortKey;

// Failures of the data controller; messages are the current texts of the data-controller keys.
class EcxDataControllerError : public Exception {
    using Exception::Exception;
};

enum class TcxDataControllerOption : uint8_t {
    dcoAnsiSort,         // texts order by the locale's collation, not by their bytes
    dcoCaseInsensitive,  // texts sort, group and filter ignoring case
    // Declared by the program's views; this controller has no editing or detail views for
    // grouping values and detail keys to be assigned to, so they change nothing.
    dcoAssignGroupingValues,
    dcoAssignMasterDetailKeys,
    dcoSaveExpanding,      // groups keep their expansion when the rows are rebuilt
    dcoSortByDisplayText,  // items whose texts order their own way (lookups) sort by the text
};
using TcxDataControllerOptions = EnumSet<TcxDataControllerOption>;

enum class TcxDataSortOrder : uint8_t { soNone, soAscending, soDescending };

enum class TcxDataRowKind : uint8_t { rkData, rkGroup };

// One row of the view, in display order.
struct TcxDataRowInfo {
    TcxDataRowKind Kind = TcxDataRowKind::rkData;
    int Level = 0;         // a group row its grouping level; a data row the number of group levels
    int RecordIndex = -1;  // a data row's record; a group row's first record
    int GroupIndex = -1;   // a group row's group
    int ParentRowIndex = -1;  // the group row it belongs to, -1 at the top
};

struct TcxDataGroupInfo {
    int Level = 0;
    int ParentGroup = -1;
    int ItemIndex = -1;  // the grouping item of its level
    int RecordCount = 0;
    Variant Value;  // the grouping value: that of its first record
    bool Expanded = false;
    int RowIndex = -1;  // its group row, -1 while a collapsed ancestor hides it
    std::vector<int> Children;
};

class TcxGridDBDataController {
public:
    TcxGridDBDataController();
    ~TcxGridDBDataController();
    TcxGridDBDataController(const TcxGridDBDataController&) = delete;
    TcxGridDBDataController& operator=(const TcxGridDBDataController&) = delete;

    // --- binding --------------------------------------------------------------------------
    TDataSource* DataSource() const;
    // Attaching a different source returns the order to the declared sorting (the items' own
    // sort orders); none empties the view.
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;
    // The field whose values identify records across re-reads (the program's `RecId`).
    const std::string& KeyFieldNames() const { return keyFieldNames_; }
    void SetKeyFieldNames(std::string names);
    TcxDataControllerOptions Options() const { return options_; }
    void SetOptions(TcxDataControllerOptions options);
    // Whether records are loaded on demand. This controller always holds every record of the
    // data set, so its views have all their rows at hand.
    bool IsGridMode() const { return false; }

    // --- items ----------------------------------------------------------------------------
    int AddItem(std::string fieldName, const TcxCustomEditProperties* properties);
    int ItemCount() const;
    const std::string& ItemFieldName(int item) const;
    void SetItemFieldName(int item, std::string fieldName);
    const TcxCustomEditProperties* ItemProperties(int item) const;
    void SetItemProperties(int item, const TcxCustomEditProperties* properties);
    // The item's field in the attached data set, or none.
    TField* ItemField(int item) const;

    // --- records: every record of the data set, in its order ------------------------------
    int RecordCount() const;
    const Variant& Value(int record, int item) const;
    std::string DisplayText(int record, int item) const;
    const Variant& KeyValue(int record) const;
    // The record with this key, or -1; EcxDataControllerError when no key field is attached.
    int FindRecordIndexByKey(const Variant& key) const;
    // Records the grid's filter admits, in the data set's order.
    std::span<const int> FilteredRecords() const;

    // --- sorting --------------------------------------------------------------------------
    TcxDataSortOrder SortOrder(int item) const;
    int SortIndex(int item) const;  // position among the sort items, -1 when not sorted
    // Sorts by the item: a new sort item goes last; soNone removes it.
    void ChangeSorting(int item, TcxDataSortOrder order);
    void ClearSorting(bool keepGroupedItems);
    // The declared sorting, restored when a different data source is attached.
    void StoreSortingAsDeclared();
    std::span<const int> SortedItems() const { return sortedItems_; }

    // --- grouping -------------------------------------------------------------------------
    int GroupIndex(int item) const;  // -1 when not grouped
    // Groups by the item at that level (it is sorted ascending unless it is sorted already);
    // -1 removes it from the grouping.
    void ChangeGroupIndex(int item, int groupIndex);
    std::span<const int> GroupedItems() const { return groupedItems_; }

    // --- filter and summaries -------------------------------------------------------------
    TcxDataFilterCriteria& Filter() { return filter_; }
    const TcxDataFilterCriteria& Filter() const { return filter_; }
    TcxDataSummaryItems& FooterSummaryItems() { return footerItems_; }
    const TcxDataSummaryItems& FooterSummaryItems() const { return footerItems_; }
    TcxDataGroupSummaryItems& DefaultGroupSummaryItems() { return groupItems_; }
    const TcxDataGroupSummaryItems& DefaultGroupSummaryItems() const { return groupItems_; }
    // Values by summary item index.
    const Variant& FooterSummaryValue(int summaryIndex) const;
    const Variant& GroupSummaryValue(int group, int summaryIndex) const;
    // The group row's summaries, framed and joined: "(Сума=10, Кількість рядків=3)"; empty
    // without group-row summaries. Windows-1251.
    std::string GroupSummaryText(int group) const;

    // --- rows -----------------------------------------------------------------------------
    int RowCount() const;
    const TcxDataRowInfo& Rows(int row) const;
    int GroupCount() const;
    const TcxDataGroupInfo& Groups(int group) const;
    // The row of a record, or of the collapsed group row that hides it; -1 when filtered out.
    int RowIndexOfRecord(int record) const;
    bool IsRowExpanded(int row) const;
    void ChangeRowExpanding(int row, bool expanded, bool recursive);
    void FullExpand();
    void FullCollapse();

    // --- focus ----------------------------------------------------------------------------
    // -1 when there are no rows. Focusing a data row moves the data set to its record, and a move
    // of the data set's cursor focuses the row of its record; when the records change as a whole,
    // the focus stays on its record while that is still there, else it goes to the first row.
    int FocusedRowIndex() const;
    void SetFocusedRowIndex(int row);
    int FocusedRecordIndex() const;

    // --- notices --------------------------------------------------------------------------
    void BeginUpdate();
    void EndUpdate();
    // The rows, their order or their values changed: the view lays itself out again.
    std::function<void()> OnDataChanged;
    std::function<void()> OnFocusedRowChanged;

private:
    class Link;
    struct Item;
    enum class Stage : uint8_t { Records, Filter, Order, Summaries, Rows, Done };

    void Invalidate(Stage from);
    void Ensure(Stage upTo) const;
    void ReadRecords();
    void ApplyFilter();
    void BuildOrder();
    void BuildRows();
    void ComputeSummaries();
    const TcxRecordRanks& RanksOf(int item);
    // Whether an item's order is that of the 8-bit texts stored in its records' bytes, and the
    // ranks of that order.
    bool KeysStoredTexts(int item) const;
    TcxRecordRanks RanksOfStoredTexts(int item);
    // The item's values by record, made ready for these records.
    const std::vector<Variant>& ValuesOf(int item, std::span<const int> records);
    const std::pair<const std::string, TcxTextSortKey>& SortKeyOf(int item, int record);
    // The display text as kept: valid until the records are read again.
    const std::string& CachedDisplayText(int record, int item) const;
    bool OrdersByText(int item) const;
    std::string ExpansionPath(int group) const;
    void AppendGroupRows(int group, int parentRow);
    void RestoreFocus();
    void NotifyChanged();
    void FocusRow(int row, bool moveDataSet);
    void FollowDataSetRecord();
    int RecordOfKey(const Variant& key) const;
    void CheckItem(int item) const;
    void CheckRecord(int record) const;
    void CheckRow(int row) const;

    std::unique_ptr<Link> link_;
    std::string keyFieldNames_;
    TcxDataControllerOptions options_;
    std::vector<Item> items_;
    std::vector<int> sortedItems_;
    std::vector<int> groupedItems_;
    std::vector<std::pair<int, TcxDataSortOrder>> declaredSorting_;
    TcxDataFilterCriteria filter_;
    TcxDataSummaryItems footerItems_;
    TcxDataGroupSummaryItems groupItems_;

    // Computed state, refreshed in stages on demand; valid_ is the first stage out of date.
    Stage valid_ = Stage::Records;
    bool reading_ = false;
    bool movingDataSet_ = false;
    int updateCount_ = 0;
    bool changedInUpdate_ = false;
    TField* keyField_ = nullptr;
    std::vector<Variant> keys_;
    int recordCount_ = 0;
    std::vector<int> filtered_;
    std::vector<int> ordered_;
    std::vector<int> positionOfRecord_;
    std::vector<TcxDataGroupInfo> groups_;
    std::vector<std::pair<int, int>> groupRanges_;  // by group: its run of ordered_
    std::vector<int> topGroups_;
    std::vector<TcxDataRowInfo> rows_;
    std::vector<int> rowOfRecord_;
    std::vector<Variant> footerValues_;
    std::vector<std::vector<Variant>> groupValues_;
    std::unordered_set<std::string> expandedPaths_;
    // The focus, kept by record (data rows) or by expansion path (group rows) across rebuilds.
    int focusedRow_ = -1;
    Variant focusedKey_;
    std::string focusedGroupPath_;
    bool focusOnGroup_ = false;
};

}  // namespace kord
