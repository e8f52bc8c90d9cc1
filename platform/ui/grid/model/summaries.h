// Summaries of the data controller: the footer's items over all shown records and the group
// items over each group's records, with their values and formatted texts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/variant.h"

namespace kord {

class TcxCustomEditProperties;

enum class TcxSummaryKind : uint8_t { skNone, skSum, skMin, skMax, skCount, skAverage };
// Where a group summary shows: in the group row, or in the group's footer.
enum class TcxSummaryPosition : uint8_t { spGroup, spFooter };

class TcxDataSummaryItems;

class TcxDataSummaryItem {
public:
    TcxDataSummaryItem(TcxDataSummaryItems& owner, int itemIndex, TcxSummaryPosition position,
                       TcxSummaryKind kind)
        : owner_(owner), itemIndex_(itemIndex), kind_(kind), position_(position) {}

    // The data-controller item (column) summarised; -1 summarises the records themselves (only a
    // count means anything then).
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int itemIndex);
    TcxSummaryKind Kind() const { return kind_; }
    TcxSummaryPosition Position() const { return position_; }
    void SetPosition(TcxSummaryPosition position);
    // A display format for the value (see display_format.h); empty takes the column's own.
    const std::string& Format() const { return format_; }
    void SetFormat(std::string format);

    // The text shown for a value: in a footer cell the value alone; in a group row, without a
    // format of its own, the kind's name, "=" and the value. Windows-1251.
    std::string FormattedText(const Variant& value, bool footer,
                              const TcxCustomEditProperties* properties) const;

private:
    TcxDataSummaryItems& owner_;
    int itemIndex_ = -1;
    TcxSummaryKind kind_ = TcxSummaryKind::skNone;
    TcxSummaryPosition position_ = TcxSummaryPosition::spFooter;
    std::string format_;
};

class TcxDataSummaryItems {
public:
    explicit TcxDataSummaryItems(std::function<void()> changed) : changed_(std::move(changed)) {}
    virtual ~TcxDataSummaryItems() = default;

    int Count() const { return static_cast<int>(items_.size()); }
    TcxDataSummaryItem& Items(int index) const { return *items_.at(index); }
    TcxDataSummaryItem& Add(int itemIndex, TcxSummaryPosition position, TcxSummaryKind kind);
    void Clear();
    int IndexOf(const TcxDataSummaryItem& item) const;
    // Items of one column and position, in list order.
    std::vector<TcxDataSummaryItem*> ItemsOf(int itemIndex, TcxSummaryPosition position) const;
    // What a user's choice of a kind does to one column's summaries at one position:
    // SetKindOf leaves the column that one kind (none: no summary at all); ToggleKindOf adds the
    // kind when the column lacks it and removes it when present, so that several kinds stack.
    void SetKindOf(int itemIndex, TcxSummaryPosition position, TcxSummaryKind kind);
    void ToggleKindOf(int itemIndex, TcxSummaryPosition position, TcxSummaryKind kind);
    bool HasKind(int itemIndex, TcxSummaryPosition position, TcxSummaryKind kind) const;

    void Changed() const { changed_(); }

private:
    // Removes the column's items at the position that `remove` picks; true when any went.
    bool RemoveWhere(int itemIndex, TcxSummaryPosition position,
                     const std::function<bool(const TcxDataSummaryItem&)>& remove);

    std::function<void()> changed_;
    std::vector<std::unique_ptr<TcxDataSummaryItem>> items_;
};

// The group items add the texts that frame a group row's summaries: "(Сума=10, Кількість=3)".
class TcxDataGroupSummaryItems : public TcxDataSummaryItems {
public:
    using TcxDataSummaryItems::TcxDataSummaryItems;
    std::string BeginText = "(";
    std::string EndText = ")";
    std::string Separator = ", ";
};

// Computes one summary over the values of `records` in `column` (values by record index), or over
// the records themselves when there is no column. Null values are skipped: a count counts the
// values present, and an empty set counts 0 and has no sum, minimum, maximum or average (null).
// Integers sum to an integer, currency to currency, other numbers to a double; minimum and maximum
// keep the value's kind, texts ordered by the locale ignoring case; an average is a double.
Variant ComputeSummary(TcxSummaryKind kind, std::span<const int> records,
                       const std::vector<Variant>* column);

}  // namespace kord
