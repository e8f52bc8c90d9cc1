// Columns of the grid's table views. A column is an item of the view's data controller (its index
// in the view is its item index there), bound to a field by name, shown with an editor's display
// texts, and placed in a band at a column and row position in banded views.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/db/field.h"
#include "platform/ui/common/styles.h"
#include "platform/ui/grid/model/data_controller.h"
#include "platform/ui/grid/model/edit_properties.h"

namespace kord {

class TcxGridTableView;
class TcxGridBand;
struct TcxGridRecord;

struct TcxGridColumnOptions {
    bool Filtering = true;   // the header offers a filter list
    bool Grouping = true;    // the view may be grouped by it
    bool HorzSizing = true;  // its width may change (by the user, and by automatic width)
    bool Sorting = true;
    bool GroupFooters = true;  // groups by it may show footers
    bool CellMerging = false;  // equal neighbouring cells merge (read by the export only)
};

class TcxGridColumn;
using TcxGridGetDisplayTextEvent = std::function<void(
    const TcxGridColumn& column, const TcxGridRecord& record, std::string& text)>;
using TcxGridGetContentStyleEvent =
    std::function<void(const TcxGridColumn* column, const TcxGridRecord& record, TcxStyle*& style)>;

struct TcxGridColumnStyles {
    TcxStyle* Content = nullptr;
    TcxStyle* Footer = nullptr;
    TcxStyle* Header = nullptr;
    TcxGridGetContentStyleEvent OnGetContentStyle;
};

class TcxGridColumn {
public:
    TcxGridColumn(TcxGridTableView& view, int index);
    virtual ~TcxGridColumn() = default;
    TcxGridColumn(const TcxGridColumn&) = delete;
    TcxGridColumn& operator=(const TcxGridColumn&) = delete;

    TcxGridTableView& GridView() const { return view_; }
    int Index() const { return index_; }  // also the data controller's item index
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::string& FieldName() const;
    void SetFieldName(std::string fieldName);
    TField* Field() const;  // in the attached data set, or none

    // Windows-1251; empty shows no caption.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // The hint its header shows under the pointer (Windows-1251); none when empty.
    const std::string& HeaderHint() const { return headerHint_; }
    void SetHeaderHint(std::string hint) { headerHint_ = std::move(hint); }

    // The editor; a text editor until another is set.
    TcxCustomEditProperties& Properties() const { return *properties_; }
    template <typename Properties>
    Properties& SetProperties() {
        auto properties = std::make_unique<Properties>();
        Properties& result = *properties;
        AssignProperties(std::move(properties));
        return result;
    }
    TAlignment ContentAlignment() const { return properties_->ResolvedAlignment(Field()); }

    int Width() const { return width_; }
    void SetWidth(int width);
    int MinWidth() const { return minWidth_; }
    void SetMinWidth(int width);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // Offered in the field chooser.
    bool VisibleForCustomization() const { return visibleForCustomization_; }
    void SetVisibleForCustomization(bool visible) { visibleForCustomization_ = visible; }
    TAlignment HeaderAlignmentHorz() const { return headerAlignment_; }
    void SetHeaderAlignmentHorz(TAlignment alignment);
    // Footer cells align as the content unless set.
    TAlignment FooterAlignmentHorz() const;
    void SetFooterAlignmentHorz(TAlignment alignment);

    TcxGridColumnOptions& Options() { return options_; }
    const TcxGridColumnOptions& Options() const { return options_; }
    TcxGridColumnStyles& Styles() { return styles_; }
    const TcxGridColumnStyles& Styles() const { return styles_; }

    // Sorting set here is the view's declared order, to which it returns on re-attaching.
    TcxDataSortOrder SortOrder() const;
    void SetSortOrder(TcxDataSortOrder order);
    int SortIndex() const;
    int GroupIndex() const;
    void SetGroupIndex(int index);

    TcxGridGetDisplayTextEvent OnGetDisplayText;

    // The width measured at the last layout.
    int CurrentWidth() const { return currentWidth_; }

protected:
    void Changed();

private:
    friend class TcxGridTableViewInfo;
    void AssignProperties(std::unique_ptr<TcxCustomEditProperties> properties);

    TcxGridTableView& view_;
    int index_;
    std::string name_;
    std::string caption_;
    std::string headerHint_;
    std::unique_ptr<TcxCustomEditProperties> properties_;
    int width_ = 64;
    int minWidth_ = 20;
    bool visible_ = true;
    bool visibleForCustomization_ = true;
    TAlignment headerAlignment_ = TAlignment::taLeftJustify;
    std::optional<TAlignment> footerAlignment_;
    TcxGridColumnOptions options_;
    TcxGridColumnStyles styles_;
    int currentWidth_ = 0;
};

// Where a column of a banded view stands: its band, its place in the band's row, and the row.
struct TcxGridBandedColumnPosition {
    int BandIndex = 0;
    int ColIndex = 0;
    int RowIndex = 0;
};

class TcxGridBandedColumn : public TcxGridColumn {
public:
    using TcxGridColumn::TcxGridColumn;
    const TcxGridBandedColumnPosition& Position() const { return position_; }
    void SetPosition(int bandIndex, int colIndex, int rowIndex = 0);

private:
    TcxGridBandedColumnPosition position_;
};

// The column the forms declare in data-aware banded views.
class TcxGridDBBandedColumn : public TcxGridBandedColumn {
public:
    using TcxGridBandedColumn::TcxGridBandedColumn;
};

}  // namespace kord
