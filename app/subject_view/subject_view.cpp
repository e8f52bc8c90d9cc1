/*
 * Builds the banded view of one subject page: look, level and key field first, then the three
 * bands, then the columns that are placed on them, and last the shared settings. The order
 * matters, since columns refer to bands by number and, on the pages after the first, take their
 * component names from their index in the view. The result fields are bound by name alone, so the
 * view can be declared before it has data. ApplySubjectGridSettings is separate so that other
 * grids can share the same options and styles.
 */
#include "app/subject_view/subject_view.h"

#include <string>
#include <utility>

#include "app/subject_view/subject_pages.h"
#include "platform/core/code_page.h"

namespace kord {

namespace {

// Three hidden key columns, name, type, candidates and ten percentages. CreateSubjectView must
// create exactly this many, or the numbered names of neighbouring pages overlap or leave gaps.
constexpr int kColumnsPerView = 16;

// In the order of the fields C1Per to C10Per, so entry 0 belongs to C1Per. The texts are UTF-8 and
// are converted when a column takes its caption.
const char* const kBandCaptions[] = {"від 100 до 123.5",   "від 124 до 135.5",
                                     "від 136 до 150",     "від 150.5 до 161.5",
                                     "від 162 до 172.5",   "від 173 до 183",
                                     "від 183.5 до 190",   "від 190.5 до 195",
                                     "від 195.5 до 199.5", "200"};

// The first page's columns are named for their view and field (gUKRTSCName); the other ten views
// number theirs cxGridDBBandedColumn1 … cxGridDBBandedColumn160, in page and column order.
class ColumnNames {
public:
    ColumnNames(int pageIndex, std::string viewName)
        : pageIndex_(pageIndex), viewName_(std::move(viewName)) {}

    // The number follows from the page and the column's index: page 1, index 0 gives 0 * 16 + 0 +
    // 1 = 1, and page 10, index 15 gives 9 * 16 + 15 + 1 = 160. Creating columns in another order
    // therefore renames them.
    std::string For(const TcxGridColumn& column, const std::string& field) const {
        if (pageIndex_ == 0) return viewName_ + field;
        const int number = (pageIndex_ - 1) * kColumnsPerView + column.Index() + 1;
        return "cxGridDBBandedColumn" + std::to_string(number);
    }

private:
    int pageIndex_;
    std::string viewName_;
};

// The column is created before it is named because its name may depend on the index it gets in the
// view.
TcxGridDBBandedColumn& AddFieldColumn(TcxGridDBBandedTableView& view, const ColumnNames& names,
                                      const std::string& field) {
    TcxGridDBBandedColumn& column = view.CreateColumn();
    column.SetFieldName(field);
    column.SetName(names.For(column, field));
    return column;
}

TcxGridDBBandedColumn& AddColumn(TcxGridDBBandedTableView& view, const ColumnNames& names,
                                 const std::string& field, const char* caption, int band,
                                 int position) {
    TcxGridDBBandedColumn& column = AddFieldColumn(view, names, field);
    column.SetCaption(Utf8ToAnsi(caption));
    column.SetPosition(band, position);
    column.SetHeaderAlignmentHorz(TAlignment::taCenter);
    return column;
}

// The minimum equals the width and sizing is off, so the column keeps its width while automatic
// column widths share out the remaining space.
void FixWidth(TcxGridColumn& column, int width) {
    column.SetWidth(width);
    column.SetMinWidth(width);
    column.Options().HorzSizing = false;
}

}  // namespace

// The index is not checked: the caller must pass 0 to 9.
const char* BandCaption(int band) {
    return kBandCaptions[band];
}

// An index outside kSubjects throws from at(). The length is passed along because a string_view
// need not end in a zero.
QString PageCaption(int pageIndex) {
    const std::string_view caption = kSubjects.at(static_cast<size_t>(pageIndex)).caption;
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

void ApplySubjectGridSettings(TcxGridTableView& view, const TGridStyles& styles,
                              TcxGridColumn& searched) {
    TcxGridTableOptionsView& options = view.OptionsView();
    options.GroupByBox = false;
    options.ColumnAutoWidth = true;
    options.CellAutoHeight = true;
    options.CellTextMaxLineCount = 4;
    options.HeaderAutoHeight = true;
    options.GridLineColor = RGB(0, 128, 128);
    view.OptionsBehavior().IncSearch = true;
    view.OptionsBehavior().IncSearchItem = &searched;
    view.OptionsBehavior().CellHints = true;

    TcxGridTableViewStyles& viewStyles = view.Styles();
    viewStyles.ContentEven = styles.sEven;
    viewStyles.ContentOdd = styles.sOdd;
    // The same style serves both states, so the selected row looks alike whether or not the grid
    // has the focus.
    viewStyles.Selection = styles.sSelect;
    viewStyles.Inactive = styles.sSelect;
    viewStyles.IncSearch = styles.sIncSearch;
    viewStyles.Header = styles.sHeaderGrid;
    viewStyles.BandHeader = styles.sHeaderGrid;
}

TcxGridDBBandedTableView& CreateSubjectView(TcxGrid& grid, int pageIndex, const TGridStyles& styles,
                                            TDataSource& dsSCType) {
    const TSubject& subject = kSubjects.at(static_cast<size_t>(pageIndex));
    const bool firstPage = pageIndex == 0;
    grid.SetLookAndFeel(
        {firstPage ? TcxLookAndFeelKind::lfOffice11 : TcxLookAndFeelKind::lfUltraFlat, true});
    auto& view = grid.CreateView<TcxGridDBBandedTableView>();
    view.SetName(ViewName(subject));
    TcxGridLevel& level = grid.AddLevel();
    level.SetName(LevelName(subject));
    level.SetGridView(&view);
    const ColumnNames names(pageIndex, view.Name());

    TcxGridDBDataController& data = view.DataController();
    // RecId identifies a record to the controller, which is why it is bound below although the
    // user does not see it.
    data.SetKeyFieldNames("RecId");
    data.SetOptions(
        {TcxDataControllerOption::dcoAnsiSort, TcxDataControllerOption::dcoCaseInsensitive,
         TcxDataControllerOption::dcoAssignGroupingValues,
         TcxDataControllerOption::dcoAssignMasterDetailKeys,
         TcxDataControllerOption::dcoSaveExpanding, TcxDataControllerOption::dcoSortByDisplayText});

    const char* const bandCaptions[] = {kSchoolBandCaption, kTotalBandCaption, kPercentBandCaption};
    for (int b = 0; b < 3; ++b) {
        TcxGridBand& band = view.CreateBand();
        band.SetCaption(Utf8ToAnsi(bandCaptions[b]));
        band.Options().Sizing = b == 0;
    }
    // On a narrow screen the names and types stay in view while the percentages scroll.
    view.Bands(0).Options().FixedWhenScrolling = true;
    view.Bands(0).SetWidth(367);

    // ShownResultRow reads ID and ParentID through these columns and returns no row without them.
    // They are also kept out of the customization list, so the user cannot bring them into view.
    for (const char* hidden : {"RecId", "ID", "ParentID"}) {
        TcxGridDBBandedColumn& column = AddFieldColumn(view, names, hidden);
        column.SetVisible(false);
        column.SetVisibleForCustomization(false);
    }
    TcxGridDBBandedColumn& name = AddColumn(view, names, "SCName", "Назва", 0, 3);
    name.SetWidth(245);
    name.SetMinWidth(240);
    name.Options().Grouping = !firstPage;
    name.SetSortOrder(TcxDataSortOrder::soAscending);

    TcxGridDBBandedColumn& type = AddColumn(view, names, "ScTypeID", "Тип", 0, 4);
    // The cell keeps the numeric TypeID and shows the matching TypeName from the list source. Code
    // that reads the column, such as ShownResultRow, thus still gets the number.
    auto& lookup = type.SetProperties<TcxLookupComboBoxProperties>();
    lookup.SetKeyFieldNames("TypeID");
    lookup.SetListFieldNames("TypeName");
    lookup.SetListSource(&dsSCType);
    lookup.SetAlignmentHorz(TAlignment::taRightJustify);
    FixWidth(type, 200);

    TcxGridDBBandedColumn& count = AddColumn(view, names, "C", kCandidatesCaption, 1, 0);
    count.SetProperties<TcxSpinEditProperties>();
    count.Styles().Content = styles.sTextBold;
    FixWidth(count, 60);

    // Fields count from 1, captions and positions from 0: band 1 binds C1Per, takes the caption
    // "від 100 до 123.5" and stands at position 0. Band 10, captioned just "200", gets the
    // narrower 40.
    for (int band = 1; band <= 10; ++band) {
        TcxGridDBBandedColumn& percent = AddColumn(view, names, "C" + std::to_string(band) + "Per",
                                                   kBandCaptions[band - 1], 2, band - 1);
        auto& spin = percent.SetProperties<TcxSpinEditProperties>();
        spin.SetValueType(TcxSpinEditValueType::vtFloat);
        spin.SetDisplayFormat(",0.00");
        FixWidth(percent, band == 10 ? 40 : 60);
    }

    // Applied once the name column exists, because the incremental search needs it as its target.
    ApplySubjectGridSettings(view, styles, name);
    view.LayoutChanged();
    return view;
}

}  // namespace kord
