// Territory navigation: the tree over the territory table, the focus handler that names the
// territory and its level, and the re-attaching of the eleven grids to the tables of that level.
#include <string>

#include "app/shell/main_form.h"
#include "app/subject_view/subject_view.h"
#include "data/data_module.h"
#include "platform/core/code_page.h"
#include "platform/ui/common/qt_conversions.h"
#include "platform/ui/shell/screen_cursor.h"

namespace kord {

namespace {

// Null becomes the empty string, so the focus handler's parent.empty() test covers a null ParentID
// as well as a blank one.
std::string Text(const Variant& value) {
    return NVL(value, Variant(std::string())).AsAnsiString();
}

// Puts the screen cursor back to the default however the block it guards ends.
class DefaultCursorAtExit {
public:
    DefaultCursorAtExit() = default;
    DefaultCursorAtExit(const DefaultCursorAtExit&) = delete;
    DefaultCursorAtExit& operator=(const DefaultCursorAtExit&) = delete;
    ~DefaultCursorAtExit() { SetScreenCursor(crDefault); }
};

// Suspends the display updates of a table's data-aware views for the block's lifetime.
class ControlsDisabled {
public:
    // Holds the table by reference, so the table must outlive the guard; the destructor enables
    // the controls again even when the block ends by an exception.
    explicit ControlsDisabled(TDataSet& table) : table_(table) { table_.DisableControls(); }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;
    ~ControlsDisabled() { table_.EnableControls(); }

private:
    TDataSet& table_;
};

}  // namespace

void TMainForm::CreateTerritoryTree() {
    tlRegions.setObjectName(QStringLiteral("tlRegions"));
    tlRegions.setAccessibleName(QString::fromUtf8("Території"));
    tlRegions.SetKeyField("ID");
    tlRegions.SetParentField("ParentID");
    tlRegions.SetRootValue(Variant(-1));
    // The order in which the columns are created matters: ShowTerritory compares an id with
    // Texts(0), and FocusedNodeChanged takes the territory's name from Texts(2). A column added
    // before these would shift both.
    TcxDBTreeListColumn& id = tlRegions.CreateColumn();
    id.SetName("tlRegionsID");
    id.SetFieldName("ID");
    id.SetVisible(false);
    TcxDBTreeListColumn& parent = tlRegions.CreateColumn();
    parent.SetName("tlRegionsParentID");
    parent.SetFieldName("ParentID");
    parent.SetVisible(false);
    TcxDBTreeListColumn& name = tlRegions.CreateColumn();
    name.SetName("tlRegionsTerName");
    name.SetFieldName("TerName");
    tlRegions.OptionsView().CellMaxLineCount = 2;
    tlRegions.OptionsBehavior().IncSearch = true;
    tlRegions.OptionsBehavior().IncSearchItem = &name;
    tlRegions.OptionsBehavior().CellHints = true;
    tlRegions.OptionsData().AnsiSort = true;
    tlRegions.OptionsData().CaseInsensitive = true;
    tlRegions.Styles().Selection = styles_.sSelect;
    tlRegions.Styles().Inactive = styles_.sSelect;
    tlRegions.Styles().IncSearch = styles_.sIncSearch;
    tlRegions.LookAndFeel() = {TcxLookAndFeelKind::lfOffice11, true};
    tlRegions.SetTreeFont(MakeFont("Tahoma", 8));
    tlRegions.LayoutChanged();
    // Goes through FocusedNodeChanged, which catches what tlRegionsFocusedNodeChanged throws and
    // returns to the previous territory.
    tlRegions.OnFocusedNodeChanged = [this](TcxDBTreeList& sender, TcxTreeListNode* previous,
                                            TcxTreeListNode* focused) {
        FocusedNodeChanged(sender, previous, focused);
    };
    tlRegions.SetDataSource(&dataM_.dsRegions);
}

// Reads the names from the current record of mdRegions, not from the node, so the table must
// already stand on the focused row. When a later step throws, going back focuses the previous node
// and this handler runs again, which sets the captions back too.
void TMainForm::tlRegionsFocusedNodeChanged(TcxDBTreeList&, TcxTreeListNode*,
                                            TcxTreeListNode* focused) {
    if (focused == nullptr) return;
    TdxMemData& regions = dataM_.mdRegions;
    const std::string parent = Text(regions.FieldByName("ParentID").Value());
    const std::string name = Text(regions.FieldByName("TerName").Value());
    // A territory directly under 0000000000 is captioned with its own name alone; a deeper one
    // gets its parent's name in front, as in "Region, District".
    if (parent.empty() || parent == "0000000000") {
        gb.SetCaption(ToQString(name));
    } else {
        const std::string region = Text(regions.Lookup("ID", Variant(parent), "TerName"));
        gb.SetCaption(ToQString(region + ", " + name));
    }
    // Must be set before SwitchDataSources, which picks the tables by it: level 1 lists districts,
    // level 2 schools.
    TerLevel = focused->Level();
    const std::string bandCaption =
        Utf8ToAnsi(TerLevel == 2 ? kSchoolBandCaption : kDistrictBandCaption);
    for (size_t page : ReattachOrder())
        View(static_cast<int>(page)).Bands(0).SetCaption(bandCaption);
    SwitchDataSources();
}

// Also called with TerLevel 0 to empty the grids, before other tables are loaded or when going
// back to a territory is impossible.
void TMainForm::SwitchDataSources() {
    SetScreenCursor(crSQLWait);
    const DefaultCursorAtExit restoreCursor;
    // Every view lets go before any is attached, so a failure halfway leaves the remaining grids
    // empty, not on the former level's tables.
    for (size_t page : ReattachOrder())
        View(static_cast<int>(page)).DataController().SetDataSource(nullptr);
    if (TerLevel != 1 && TerLevel != 2) return;
    const auto subjects = dataM_.Subjects();
    for (size_t page : ReattachOrder()) {
        const TSubjectTables& tables = subjects.at(page);
        TdxMemData& table = TerLevel == 1 ? tables.perDistrict : tables.perSchool;
        TDataSource& source = TerLevel == 1 ? tables.perDistrictSource : tables.perSchoolSource;
        const ControlsDisabled suspended(table);
        View(static_cast<int>(page)).DataController().SetDataSource(&source);
        // Moving between two districts keeps the same table and source, so the filter has to run
        // again to choose the rows anew.
        table.RefreshFilter();
    }
}

// Focusing the node sets off the focus handler, which switches the grids. True means that the node
// was found, not that its tables were attached; an unknown id leaves the focus alone.
bool TMainForm::ShowTerritory(std::string_view id) {
    const TcxTreeListNodes& nodes = tlRegions.Nodes();
    for (int i = 0; i < nodes.Count(); ++i) {
        TcxTreeListNode& node = nodes.Nodes(i);
        if (node.Texts(0) != id) continue;
        tlRegions.MakeNodeVisible(node);
        tlRegions.SetFocusedNode(&node);
        return true;
    }
    return false;
}

}  // namespace kord
