// The grid's own filter: conditions on the values of data-controller items (columns), joined by
// AND or OR in nested lists. Rows that fail it are not shown; the data set's own filter is left
// alone. Conditions are fixed once made; a list notifies its criteria of every item added or
// removed, and the criteria tells its owner once per change (or once per update block).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/variant.h"

namespace kord {

enum class TcxFilterOperatorKind : uint8_t {
    foEqual,
    foNotEqual,
    foLess,
    foLessEqual,
    foGreater,
    foGreaterEqual,
    foLike,
    foNotLike,
    foInList,  // the value is an array of values
    foBlank,
    foNonBlank,
};

enum class TcxFilterBoolOperatorKind : uint8_t { fboAnd, fboOr };

class TcxDataFilterCriteria;
class TcxFilterCriteriaItemList;

class TcxCustomFilterCriteriaItem {
public:
    virtual ~TcxCustomFilterCriteriaItem() = default;
    virtual bool IsItemList() const = 0;
};

// One condition: the item (column) it looks at, the operator, and the value with the text the
// user saw for it (a lookup column's list text, a formatted number).
class TcxFilterCriteriaItem : public TcxCustomFilterCriteriaItem {
public:
    TcxFilterCriteriaItem(int itemIndex, TcxFilterOperatorKind op, Variant value,
                          std::string displayValue)
        : itemIndex_(itemIndex),
          operator_(op),
          value_(std::move(value)),
          displayValue_(std::move(displayValue)) {}
    bool IsItemList() const override { return false; }
    int ItemIndex() const { return itemIndex_; }
    TcxFilterOperatorKind Operator() const { return operator_; }
    const Variant& Value() const { return value_; }
    const std::string& DisplayValue() const { return displayValue_; }

private:
    int itemIndex_;
    TcxFilterOperatorKind operator_;
    Variant value_;
    std::string displayValue_;
};

class TcxFilterCriteriaItemList : public TcxCustomFilterCriteriaItem {
public:
    TcxFilterCriteriaItemList(TcxDataFilterCriteria& criteria, TcxFilterBoolOperatorKind op)
        : criteria_(criteria), boolOperator_(op) {}
    bool IsItemList() const override { return true; }

    TcxFilterBoolOperatorKind BoolOperator() const { return boolOperator_; }
    void SetBoolOperator(TcxFilterBoolOperatorKind op);
    int Count() const { return static_cast<int>(items_.size()); }
    const TcxCustomFilterCriteriaItem& Items(int index) const { return *items_.at(index); }
    TcxCustomFilterCriteriaItem& Items(int index) { return *items_.at(index); }

    TcxFilterCriteriaItem& AddItem(int itemIndex, TcxFilterOperatorKind op, Variant value,
                                   std::string displayValue);
    TcxFilterCriteriaItemList& AddItemList(TcxFilterBoolOperatorKind op);
    void Delete(int index);
    void Clear();
    // Becomes a copy of another list, its joining word and its entries at every depth.
    void Assign(const TcxFilterCriteriaItemList& source);

private:
    TcxDataFilterCriteria& criteria_;
    TcxFilterBoolOperatorKind boolOperator_;
    std::vector<std::unique_ptr<TcxCustomFilterCriteriaItem>> items_;
};

class TcxDataFilterCriteria {
public:
    TcxDataFilterCriteria() : root_(*this, TcxFilterBoolOperatorKind::fboAnd) {}
    TcxDataFilterCriteria(const TcxDataFilterCriteria&) = delete;
    TcxDataFilterCriteria& operator=(const TcxDataFilterCriteria&) = delete;

    TcxFilterCriteriaItemList& Root() { return root_; }
    const TcxFilterCriteriaItemList& Root() const { return root_; }
    // An inactive filter keeps its conditions but admits every row.
    bool Active() const { return active_; }
    void SetActive(bool active);
    bool IsEmpty() const { return root_.Count() == 0; }
    // In force: active and with at least one condition.
    bool Applies() const { return active_ && !IsEmpty(); }
    void Clear() { root_.Clear(); }

    // Root entries that concern only one item: its condition, or a list of conditions on it alone
    // (what the filter list and the custom filter dialog of a column make).
    bool HasItemsOf(int itemIndex) const;
    void RemoveItemsOf(int itemIndex);

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    void Changed();
    std::function<void()> OnChanged;

private:
    TcxFilterCriteriaItemList root_;
    bool active_ = true;
    int updateCount_ = 0;
    bool changedInUpdate_ = false;
};

// What the filter reads of a record: the item's value, its display text, and whether texts
// compare ignoring case.
class TcxFilterValueSource {
public:
    virtual ~TcxFilterValueSource() = default;
    virtual Variant FilterValue(int record, int itemIndex) const = 0;
    virtual std::string FilterDisplayText(int record, int itemIndex) const = 0;
    // Items whose order is that of their display texts (lookups) compare texts, not values.
    virtual bool ComparesDisplayText(int itemIndex) const = 0;
    virtual bool CaseInsensitive() const = 0;
};

bool RecordMatches(const TcxFilterCriteriaItemList& list, const TcxFilterValueSource& source,
                   int record);

// '%' stands for any run of characters, '_' for one; Windows-1251 letters compare ignoring case.
bool MatchesLikePattern(std::string_view text, std::string_view pattern);

// The filter as a text for the filter box: "(Назва is like '%ліцей%') AND (Тип equals 'Гімназія')"
// with the operator and joining words of the current texts; Windows-1251.
std::string FilterText(const TcxDataFilterCriteria& criteria,
                       const std::function<std::string(int itemIndex)>& itemCaption);
std::string OperatorText(TcxFilterOperatorKind op);

}  // namespace kord
