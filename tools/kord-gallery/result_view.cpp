/*
 * Builds a banded results grid and the styles it is drawn in. CreateResultStyles comes first and
 * returns pointers to styles made in the repository; CreateResultView then makes the view, its
 * bands, its columns and its options, and hands those pointers to the view. Columns refer to bands
 * by number, so the bands are created before them. The repository and the school-type source are
 * only referred to, and must outlive the view.
 */
#include "result_view.h"

#include <string>

#include "platform/core/code_page.h"
#include "platform/ui/grid/widget/grid.h"

namespace kord::gallery {

ResultStyles CreateResultStyles(TcxStyleRepository& repository) {
    const auto style = [&](const char* name, TColor color, TColor text, const TFont* font) {
        TcxStyle& created = repository.CreateStyle(name);
        // clDefault and a null font mean "leave unset", so the style says nothing on that point.
        // sIncSearch, for example, sets only the red text and leaves background and font to
        // whatever lies beneath.
        if (color != clDefault) created.SetColor(color);
        if (text != clDefault) created.SetTextColor(text);
        if (font != nullptr) created.SetFont(*font);
        return &created;
    };
    const TFont tahoma = MakeFont("Tahoma", 8);
    const TFont tahomaBold = MakeFont("Tahoma", 8, {TFontStyle::fsBold});
    TFont headerFont;
    headerFont.Name = "MS Sans Serif";
    headerFont.Height = -8;
    // The values fill ResultStyles by position, so their order must follow its fields: even, odd,
    // select, incSearch, header, textBold.
    return {
        style("sEven", RGB(244, 248, 253), clWindowText, &tahoma),
        style("sOdd", RGB(249, 251, 251), clWindowText, &tahoma),
        style("sSelect", RGB(171, 197, 216), RGB(0, 0, 113), &tahomaBold),
        style("sIncSearch", clDefault, RGB(255, 0, 0), nullptr),
        style("sHeaderGrid", clDefault, RGB(0, 0, 204), &headerFont),
        style("sTextBold", clDefault, clWindowText, &tahomaBold),
    };
}

namespace {

// Indexed by the score band's number less one; the order must match the fields C1Per to C10Per.
const char* const kBandCaptions[] = {"від 100 до 123.5",   "від 124 до 135.5",
                                     "від 136 до 150",     "від 150.5 до 161.5",
                                     "від 162 до 172.5",   "від 173 до 183",
                                     "від 183.5 до 190",   "від 190.5 до 195",
                                     "від 195.5 до 199.5", "200"};

// Band and position are zero-based, and the caption is UTF-8. The column is returned so that the
// caller can add its editor, width or sorting.
TcxGridDBBandedColumn& AddColumn(TcxGridDBBandedTableView& view, const char* field,
                                 const char* caption, int band, int position) {
    TcxGridDBBandedColumn& column = view.CreateColumn();
    column.SetFieldName(field);
    column.SetCaption(Utf8ToAnsi(caption));
    column.SetPosition(band, position);
    column.SetHeaderAlignmentHorz(TAlignment::taCenter);
    return column;
}

// With the minimum equal to the width and horizontal sizing off, the column keeps its size. Of the
// visible columns only the name does not pass through here, so it is the one left to take up a
// change in the grid's width.
void FixWidth(TcxGridColumn& column, int width) {
    column.SetWidth(width);
    column.SetMinWidth(width);
    column.Options().HorzSizing = false;
}

}  // namespace

TcxGridDBBandedTableView& CreateResultView(TcxGrid& grid, const ResultStyles& styles,
                                           TDataSource& schoolTypes, bool nameGrouping) {
    auto& view = grid.CreateView<TcxGridDBBandedTableView>();
    grid.AddLevel().SetGridView(&view);

    TcxGridDBDataController& data = view.DataController();
    // The key must be unique for each record, as the controller tells rows apart by it; RecId is
    // also among the hidden columns below.
    data.SetKeyFieldNames("RecId");
    data.SetOptions(
        {TcxDataControllerOption::dcoAnsiSort, TcxDataControllerOption::dcoCaseInsensitive,
         TcxDataControllerOption::dcoAssignGroupingValues,
         TcxDataControllerOption::dcoAssignMasterDetailKeys,
         TcxDataControllerOption::dcoSaveExpanding, TcxDataControllerOption::dcoSortByDisplayText});

    const char* const bandCaptions[] = {
        "Навчальний заклад", "Всього",
        "% абітурієнтів, які отримали відповідний результат за шкалою 100-200 балів"};
    for (int b = 0; b < 3; ++b) {
        TcxGridBand& band = view.CreateBand();
        band.SetCaption(Utf8ToAnsi(bandCaptions[b]));
        // Only the first band, with the name, may be resized; the other two hold fixed columns.
        band.Options().Sizing = b == 0;
    }
    view.Bands(0).SetWidth(367);

    // These fields stay available to the view as columns, yet are neither displayed nor offered in
    // the field chooser.
    for (const char* hidden : {"RecId", "ID", "ParentID"}) {
        TcxGridDBBandedColumn& column = view.CreateColumn();
        column.SetFieldName(hidden);
        column.SetVisible(false);
        column.SetVisibleForCustomization(false);
    }
    TcxGridDBBandedColumn& name = AddColumn(view, "SCName", "Назва", 0, 3);
    name.SetWidth(245);
    name.SetMinWidth(240);
    name.Options().Grouping = nameGrouping;
    name.SetSortOrder(TcxDataSortOrder::soAscending);

    TcxGridDBBandedColumn& type = AddColumn(view, "ScTypeID", "Тип", 0, 4);
    // The cell holds a type's ID, and the lookup finds it in TypeID and shows TypeName instead.
    // Together with dcoSortByDisplayText above, sorting by this column follows the names and not
    // the IDs.
    auto& lookup = type.SetProperties<TcxLookupComboBoxProperties>();
    lookup.SetKeyFieldNames("TypeID");
    lookup.SetListFieldNames("TypeName");
    lookup.SetListSource(&schoolTypes);
    lookup.SetAlignmentHorz(TAlignment::taRightJustify);
    FixWidth(type, 200);

    TcxGridDBBandedColumn& count = AddColumn(view, "C", "взяли участь", 1, 0);
    count.SetProperties<TcxSpinEditProperties>();
    count.Styles().Content = styles.textBold;
    FixWidth(count, 60);

    // The loop counts from 1 as the field names do, while captions and positions count from 0.
    // Band 10 gives the field C10Per, the caption "200" and position 9.
    for (int band = 1; band <= 10; ++band) {
        const std::string field = "C" + std::to_string(band) + "Per";
        TcxGridDBBandedColumn& percent =
            AddColumn(view, field.c_str(), kBandCaptions[band - 1], 2, band - 1);
        auto& spin = percent.SetProperties<TcxSpinEditProperties>();
        spin.SetValueType(TcxSpinEditValueType::vtFloat);
        // Shows two decimals of the value without changing it: 10.4727 appears as 10.47.
        spin.SetDisplayFormat(",0.00");
        FixWidth(percent, band == 10 ? 40 : 60);
    }

    TcxGridTableOptionsView& options = view.OptionsView();
    options.GroupByBox = false;
    options.ColumnAutoWidth = true;
    options.CellAutoHeight = true;
    options.CellTextMaxLineCount = 4;
    options.HeaderAutoHeight = true;
    options.GridLineColor = RGB(0, 128, 128);
    view.OptionsBehavior().IncSearch = true;
    // Typed text is looked for in the name column, whichever column has the focus.
    view.OptionsBehavior().IncSearchItem = &name;
    view.OptionsBehavior().CellHints = true;

    TcxGridTableViewStyles& viewStyles = view.Styles();
    viewStyles.ContentEven = styles.even;
    viewStyles.ContentOdd = styles.odd;
    viewStyles.Selection = styles.select;
    // Using the selection style here too keeps the selected row's colours when the grid loses the
    // focus.
    viewStyles.Inactive = styles.select;
    viewStyles.IncSearch = styles.incSearch;
    viewStyles.Header = styles.header;
    viewStyles.BandHeader = styles.header;
    view.LayoutChanged();
    return view;
}

}  // namespace kord::gallery
