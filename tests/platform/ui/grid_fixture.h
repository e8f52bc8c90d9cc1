// A banded grid for the widget and layout tests, declared here and shaped like a results grid:
// three bands (name and type, participants, ten percentages) over a result table, a type lookup
// and even, odd, selection and bold styles. It is a fixture of the grid component's tests, kept
// small and stable on purpose; the viewer's own subject view is declared in app/subject_view.
#pragma once

#include <string>
#include <vector>

#include "grid_test_tables.h"
#include "platform/ui/grid/view/banded_table_view.h"
#include "platform/ui/grid/widget/grid.h"
#include "platform/ui/grid/widget/grid_popup_menu.h"

namespace kord::testing {

// Members are destroyed in reverse order, so the menu and the grid go before the styles and tables
// they refer to. The pointers are borrowed from the grid and the style repository and are never
// deleted here. Addresses of members are handed out during construction, so a fixture must stay
// where it was built.
struct GridFixture {
    SchoolTypeTable types;
    ResultTable results;
    TcxStyleRepository styles;
    TcxGrid grid;
    // Attached as the program attaches one to each grid: it gives the grid its context menus.
    TcxGridPopupMenu popupMenu{"gpmFixture"};
    TcxGridDBBandedTableView* view = nullptr;
    TcxGridDBBandedColumn* name = nullptr;
    TcxGridDBBandedColumn* type = nullptr;
    TcxGridDBBandedColumn* count = nullptr;
    // Index 0 is the column of C1Per and index 9 that of C10Per.
    std::vector<TcxGridDBBandedColumn*> percents;
    TcxStyle* even = nullptr;
    TcxStyle* odd = nullptr;
    TcxStyle* select = nullptr;
    TcxStyle* bold = nullptr;

    // Builds the whole view but binds no results: that waits for Attach. The type table is already
    // filled at this point, by its own constructor.
    GridFixture(int width = 1400, int height = 500) {
        grid.resize(width, height);
        popupMenu.SetGrid(&grid);
        view = &grid.CreateView<TcxGridDBBandedTableView>();
        grid.AddLevel().SetGridView(view);
        view->DataController().SetKeyFieldNames("RecId");
        view->DataController().SetOptions({TcxDataControllerOption::dcoAnsiSort,
                                           TcxDataControllerOption::dcoCaseInsensitive,
                                           TcxDataControllerOption::dcoSaveExpanding,
                                           TcxDataControllerOption::dcoSortByDisplayText});
        // The order here fixes the band indexes 0, 1 and 2 that the Column calls below pass as
        // plain numbers.
        for (const char* caption : {"Навчальний заклад", "Всього", "% абітурієнтів"}) {
            TcxGridBand& band = view->CreateBand();
            band.SetCaption(Utf8ToAnsi(caption));
            // The count is read after the band is created, so it equals 1 for the first band alone
            // and the other two cannot be sized.
            band.Options().Sizing = view->BandCount() == 1;
        }
        // The key column exists for the data controller, so it is hidden both in the grid and in
        // the customization list.
        TcxGridDBBandedColumn& recId = view->CreateColumn();
        recId.SetFieldName("RecId");
        recId.SetVisible(false);
        recId.SetVisibleForCustomization(false);
        name = &Column("SCName", "Назва", 0, 245, true);
        // Column sets a minimum width for fixed columns only, so this sizable one gets its own, 5
        // below its starting 245.
        name->SetMinWidth(240);
        name->SetSortOrder(TcxDataSortOrder::soAscending);
        type = &Column("ScTypeID", "Тип", 0, 200, false);
        // The cell stores a TypeID and shows the matching TypeName: 3 is shown as "Гімназія". With
        // dcoSortByDisplayText set, sorting goes by that name and not by the number.
        auto& lookup = type->SetProperties<TcxLookupComboBoxProperties>();
        lookup.SetKeyFieldNames("TypeID");
        lookup.SetListFieldNames("TypeName");
        lookup.SetListSource(&types.source);
        lookup.SetAlignmentHorz(TAlignment::taRightJustify);
        count = &Column("C", "взяли участь", 1, 60, false);
        count->SetProperties<TcxSpinEditProperties>();
        // The loop variable is the number in the field name and caption, not a grid band: all ten
        // columns go to band 2. The last is narrower, 40 against 60, which makes 580 for the ten.
        for (int band = 1; band <= 10; ++band) {
            auto& percent = Column("C" + std::to_string(band) + "Per",
                                   "від " + std::to_string(band), 2, band == 10 ? 40 : 60, false);
            auto& spin = percent.SetProperties<TcxSpinEditProperties>();
            // The stored shares carry four decimals and the format shows two.
            spin.SetValueType(TcxSpinEditValueType::vtFloat);
            spin.SetDisplayFormat(",0.00");
            percents.push_back(&percent);
        }
        even = &styles.CreateStyle("sEven");
        even->SetColor(RGB(244, 248, 253));
        even->SetFont(MakeFont("Tahoma", 8));
        odd = &styles.CreateStyle("sOdd");
        odd->SetColor(RGB(249, 251, 251));
        odd->SetFont(MakeFont("Tahoma", 8));
        select = &styles.CreateStyle("sSelect");
        select->SetColor(RGB(171, 197, 216));
        select->SetTextColor(RGB(0, 0, 113));
        select->SetFont(MakeFont("Tahoma", 8, {TFontStyle::fsBold}));
        bold = &styles.CreateStyle("sTextBold");
        bold->SetFont(MakeFont("Tahoma", 8, {TFontStyle::fsBold}));
        count->Styles().Content = bold;
        TcxGridTableViewStyles& viewStyles = view->Styles();
        viewStyles.ContentEven = even;
        viewStyles.ContentOdd = odd;
        viewStyles.Selection = select;
        // The same style serves the inactive state, so a selected row looks alike with and without
        // keyboard focus.
        viewStyles.Inactive = select;
        TcxGridTableOptionsView& options = view->OptionsView();
        options.GroupByBox = false;
        options.ColumnAutoWidth = true;
        options.CellAutoHeight = true;
        options.CellTextMaxLineCount = 4;
        options.HeaderAutoHeight = true;
        options.GridLineColor = RGB(0, 128, 128);
        view->OptionsBehavior().IncSearch = true;
        view->OptionsBehavior().IncSearchItem = name;
        view->OptionsBehavior().CellHints = true;
        // Styles and options were assigned through references, so the layout is worked out again
        // once, after the last of them.
        view->LayoutChanged();
    }

    // The rows are loaded before the source is bound, so the view meets a table that is already
    // open and filled.
    void Attach(const std::vector<ResultRow>& rows) {
        results.Load(rows);
        view->DataController().SetDataSource(&results.source);
    }

    // The shown names, row by row (group rows by their text).
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < view->RecordCount(); ++i) {
            const TcxGridRecord record = view->Records(i);
            // View texts are in the ANSI code page; converting them lets tests compare with UTF-8
            // literals.
            names.push_back(AnsiToUtf8(record.IsGroup() ? view->GroupRowText(record)
                                                        : view->DisplayText(record, *name)));
        }
        return names;
    }

private:
    TcxGridDBBandedColumn& Column(const std::string& field, const std::string& caption, int band,
                                  int width, bool sizable) {
        TcxGridDBBandedColumn& column = view->CreateColumn();
        column.SetFieldName(field);
        column.SetCaption(Utf8ToAnsi(caption));
        // The count already includes the new column, so each call asks for a later place and
        // columns keep their order of creation within a band.
        column.SetPosition(band, view->ColumnCount());
        column.SetWidth(width);
        // A fixed column needs both: the minimum stops automatic width from shrinking it, the
        // option stops the user from dragging it.
        if (!sizable) {
            column.SetMinWidth(width);
            column.Options().HorzSizing = false;
        }
        column.SetHeaderAlignmentHorz(TAlignment::taCenter);
        return column;
    }
};

// Rows named "Школа 1" … with the given count of rows.
inline std::vector<ResultRow> NumberedSchools(int count) {
    std::vector<ResultRow> rows;
    // Row 4 gets type 2, count 4 and a first share of 400000, which is 40; row 10 gets a share of
    // 0. Types run through 1, 2 and 3, and 2 has no entry in the type table.
    for (int i = 1; i <= count; ++i)
        rows.push_back({"Школа " + std::to_string(i), 1 + i % 3, i, {100000 * (i % 10)}});
    return rows;
}

}  // namespace kord::testing
