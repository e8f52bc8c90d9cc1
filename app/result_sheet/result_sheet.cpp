/*
 * Builds a banded grid over a memory table from a list of column descriptions. The constructor
 * makes one table field and one grid column per description, then links table, data source and
 * view; after that a window only calls SetRows to replace the contents and FocusedValue to read
 * the focused row. The sheet owns the table, the source and the popup menu, while the grid belongs
 * to its parent widget, so the destructor has to take them apart.
 */
#include "app/result_sheet/result_sheet.h"

#include "app/subject_view/subject_view.h"
#include "app/texts/feature_texts.h"
#include "data/stored_records.h"
#include "platform/core/code_page.h"
#include "platform/db/field.h"
#include "platform/ui/grid/model/edit_properties.h"

namespace kord {
namespace {

// The sheets' texts are as wide as the stored names of schools.
constexpr int kTextWidth = 255;

}  // namespace

// The fields are named C for the candidates and C1Per to C10Per for the bands, one more than the
// band's index. A caller that adds these columns must supply its values in the same order: the
// candidates, then the bands from the first to the tenth.
std::vector<TSheetColumn> CandidateAndBandColumns() {
    std::vector<TSheetColumn> columns;
    columns.push_back({"C", nullptr, TSheetColumnKind::Number, TSheetBand::Total, 60, nullptr,
                       Utf8ToAnsi(kCandidatesCaption)});
    for (int band = 0; band < kBandCount; ++band) {
        columns.push_back({"C" + std::to_string(band + 1) + "Per", nullptr,
                           TSheetColumnKind::Percent, TSheetBand::Bands, band == 9 ? 40 : 60,
                           nullptr, Utf8ToAnsi(BandCaption(band))});
    }
    return columns;
}

TResultSheet::TResultSheet(QWidget* parent, const std::string& name,
                           const std::string& rowBandCaption, std::vector<TSheetColumn> columns,
                           const TGridStyles& styles)
    : table_("md" + name), columns_(std::move(columns)), grid_(new TcxGrid(parent)) {
    // The kind decides the type of the field, so the values given to SetRows must fit it: text,
    // whole numbers for Number and Key, floating point for Percent and Score. The fields are added
    // in the columns' order and before the table is opened.
    for (const TSheetColumn& column : columns_) {
        switch (column.kind) {
            case TSheetColumnKind::Text:
                table_.AddField<TStringField>(column.field, kTextWidth);
                break;
            case TSheetColumnKind::Number:
            case TSheetColumnKind::Key:
                table_.AddField<TIntegerField>(column.field);
                break;
            case TSheetColumnKind::Percent:
            case TSheetColumnKind::Score:
                table_.AddField<TFloatField>(column.field);
                break;
        }
    }
    table_.Open();
    source_.SetName("ds" + name);
    source_.SetDataSet(&table_);

    grid_->setObjectName(QString::fromStdString("g" + name));
    grid_->SetLookAndFeel({TcxLookAndFeelKind::lfUltraFlat, true});
    view_ = &grid_->CreateView<TcxGridDBBandedTableView>();
    view_->SetName("g" + name + "T");
    TcxGridLevel& level = grid_->AddLevel();
    level.SetName("g" + name + "L");
    level.SetGridView(view_);
    TcxGridDBDataController& data = view_->DataController();
    data.SetKeyFieldNames("RecId");
    data.SetOptions({TcxDataControllerOption::dcoAnsiSort,
                     TcxDataControllerOption::dcoCaseInsensitive,
                     TcxDataControllerOption::dcoAssignGroupingValues,
                     TcxDataControllerOption::dcoSaveExpanding});

    // In the order of TSheetBand.
    for (const std::string& caption :
         {rowBandCaption, Utf8ToAnsi(kTotalBandCaption), Utf8ToAnsi(kPercentBandCaption),
          cxGetResourceString(sfBandMeasures)}) {
        TcxGridBand& shown = view_->CreateBand();
        shown.SetCaption(caption);
        // The user sizes the names' band, the first; the others keep their columns' widths.
        shown.Options().Sizing = view_->BandCount() == 1;
    }
    // The next free position in each band, indexed by TSheetBand, so a band's columns stand in the
    // order of the list even when the bands are mixed in it. With Row, Place and C, the first two
    // get positions 0 and 1 of band 0, and C gets position 0 of band 1.
    int position[4] = {0, 0, 0, 0};
    TcxGridDBBandedColumn* first = nullptr;
    for (const TSheetColumn& column : columns_) {
        TcxGridDBBandedColumn& shown = view_->CreateColumn();
        shown.SetFieldName(column.field);
        shown.SetName(view_->Name() + column.field);
        shown.SetCaption(column.caption != nullptr ? cxGetResourceString(*column.caption)
                                                   : column.captionText);
        if (column.hint != nullptr) shown.SetHeaderHint(cxGetResourceString(*column.hint));
        const int band = static_cast<int>(column.band);
        shown.SetPosition(band, position[band]++);
        shown.SetHeaderAlignmentHorz(TAlignment::taCenter);
        shown.SetWidth(column.width);
        // Names and captions stay whole in a narrow window (no word broken, no caption cut):
        // the grid scrolls instead.
        shown.SetMinWidth(column.width);
        // Hidden from the user and from the customization list too, yet still a column of the
        // view, so FocusedValue can read it.
        if (column.kind == TSheetColumnKind::Key) {
            shown.SetVisible(false);
            shown.SetVisibleForCustomization(false);
        }
        if (column.kind == TSheetColumnKind::Number) {
            shown.SetProperties<TcxSpinEditProperties>();
            shown.Styles().Content = styles.sTextBold;
        }
        if (column.kind == TSheetColumnKind::Percent || column.kind == TSheetColumnKind::Score) {
            auto& spin = shown.SetProperties<TcxSpinEditProperties>();
            spin.SetValueType(TcxSpinEditValueType::vtFloat);
            spin.SetDisplayFormat(",0.00");
        }
        // The first column the user can see, handed to the grid settings below. It is dereferenced
        // there, so the list must hold at least one column that is not a Key.
        if (column.kind != TSheetColumnKind::Key && first == nullptr) first = &shown;
    }
    ApplySubjectGridSettings(*view_, styles, *first);
    view_->LayoutChanged();
    data.SetDataSource(&source_);
    popupMenu_.SetGrid(grid_);
}

// The grid may outlive the sheet, so the menu and the view are detached before the members they
// refer to are destroyed. The grid must still exist at this point: a window that is its parent and
// holds the sheet as a member meets this, since members are destroyed before QWidget deletes the
// children.
TResultSheet::~TResultSheet() {
    popupMenu_.SetGrid(nullptr);
    view_->DataController().SetDataSource(nullptr);
}

// Closing and reopening the table empties it. The controls are off meanwhile, so the grid does not
// follow each added record, and an empty list leaves an empty grid.
void TResultSheet::SetRows(const std::vector<std::vector<Variant>>& rows) {
    table_.DisableControls();
    table_.Close();
    table_.Open();
    for (const std::vector<Variant>& values : rows) {
        // A record starts with one value more than the sheet has columns, left Null here, so the
        // value of column i goes to position i + 1.
        std::vector<Variant> record{Variant::Null()};
        record.insert(record.end(), values.begin(), values.end());
        table_.AppendRecord(record);
    }
    // The table is put on its first row before the controls are on again, as appending has moved
    // it.
    table_.First();
    table_.EnableControls();
}

Variant TResultSheet::FocusedValue(const std::string& field) const {
    const TcxGridRecord focused = view_->FocusedRecord();
    const TcxGridColumn* column = view_->FindColumnByFieldName(field);
    // Nothing focused, a focused row that is not a data row and an unknown field name all give
    // Null, so callers test the result before converting it.
    if (focused.Index < 0 || !focused.IsData() || column == nullptr) return Variant::Null();
    return view_->Value(focused, *column);
}

}  // namespace kord
