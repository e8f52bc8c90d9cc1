// A subject page's grid reads the columns that order, group and filter its rows when the view is
// attached, and the others when a cell of theirs is asked for. Whatever was read when, every cell
// of every row is the value the table's cursor reads from that record, and a change of the table
// replaces what was read before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/subject_view/grid_styles.h"
#include "app/subject_view/subject_view.h"
#include "data/data_module.h"

namespace kord {
namespace {

struct EmbeddedSubjectPage {
    TDataM module;
    TcxStyleRepository repository;
    TGridStyles styles = CreateGridStyles(repository);
    TcxGrid grid;
    TcxGridDBBandedTableView* view;
    TcxGridDBDataController& data;

    EmbeddedSubjectPage()
        : view(&CreateSubjectView(grid, 0, styles, module.dsSCType)), data(view->DataController()) {
        TDataM::LoadTableFromResource("MDSCTYPE", module.mdSCType);
        TDataM::LoadTableFromResource("MDUKR", module.mdUKR);
        grid.resize(1200, 500);
        data.SetDataSource(&module.dsUKR);
    }
    int Item(const char* field) const { return view->FindColumnByFieldName(field)->Index(); }

    // Every item's value of every record, read through the cursor, record by record.
    std::vector<std::vector<Variant>> CursorValues() {
        std::vector<std::vector<Variant>> records;
        TdxMemData& table = module.mdUKR;
        for (table.First(); !table.Eof(); table.Next()) {
            std::vector<Variant>& values = records.emplace_back();
            for (int item = 0; item < data.ItemCount(); ++item) {
                const TField* field = data.ItemField(item);
                values.push_back(field != nullptr ? field->Value() : Variant::Null());
            }
        }
        return records;
    }

    // Each row's cells, in display order, against the cursor's values of its record; the first
    // mismatch is reported. Group rows show their first record's grouping value.
    void ExpectCellsAreTheRecordsValues(const std::string& step) {
        const std::vector<std::vector<Variant>> expected = CursorValues();
        ASSERT_EQ(data.RecordCount(), static_cast<int>(expected.size())) << step;
        ASSERT_GT(data.RowCount(), 0) << step;
        for (int row = 0; row < data.RowCount(); ++row) {
            const TcxDataRowInfo& info = data.Rows(row);
            const auto& values = expected[static_cast<size_t>(info.RecordIndex)];
            if (info.Kind == TcxDataRowKind::rkGroup) {
                const TcxDataGroupInfo& group = data.Groups(info.GroupIndex);
                ASSERT_EQ(group.Value, values[static_cast<size_t>(group.ItemIndex)])
                    << step << ", group row " << row;
                continue;
            }
            for (int item = 0; item < data.ItemCount(); ++item) {
                ASSERT_EQ(data.Value(info.RecordIndex, item), values[static_cast<size_t>(item)])
                    << step << ", row " << row << ", item " << item;
            }
        }
    }
};

TEST(SubjectViewValues, EveryCellIsItsRecordsValueAfterSortingGroupingFilteringAndReattaching) {
    EmbeddedSubjectPage page;
    TcxGridDBDataController& data = page.data;
    // A screen read first, as a paint does, before the whole is compared.
    for (int row = 0; row < 20; ++row) data.DisplayText(data.Rows(row).RecordIndex, 5);
    page.ExpectCellsAreTheRecordsValues("attached, sorted by name");

    const int count = page.Item("C");
    const int type = page.Item("ScTypeID");
    const int share = page.Item("C3Per");
    data.ClearSorting(false);
    data.ChangeSorting(count, TcxDataSortOrder::soDescending);
    page.ExpectCellsAreTheRecordsValues("sorted by the candidates");
    for (int row = 1; row < data.RowCount(); ++row) {
        ASSERT_GE(data.Value(data.Rows(row - 1).RecordIndex, count).AsInteger(),
                  data.Value(data.Rows(row).RecordIndex, count).AsInteger());
    }

    data.ChangeGroupIndex(type, 0);
    data.FullExpand();
    page.ExpectCellsAreTheRecordsValues("grouped by the school type");

    data.Filter().Root().AddItem(share, TcxFilterOperatorKind::foGreater, Variant(Currency{100000}),
                                 "10");
    const int admitted = data.RowCount();
    page.ExpectCellsAreTheRecordsValues("filtered by a share");
    data.SetDataSource(nullptr);
    data.SetDataSource(&page.module.dsUKR);
    EXPECT_EQ(data.RowCount(), admitted);
    page.ExpectCellsAreTheRecordsValues("attached again, filtered and grouped");

    data.Filter().Clear();
    data.ChangeGroupIndex(type, -1);
    page.module.mdUKR.SetFiltered(true);  // the territory filter: the country shows nothing
    EXPECT_EQ(data.RecordCount(), 0);
    page.module.mdUKR.SetFiltered(false);
    page.ExpectCellsAreTheRecordsValues("the table's filter off again");
}

TEST(SubjectViewValues, AnEditOrARefreshOfTheTableReplacesWhatWasRead) {
    EmbeddedSubjectPage page;
    TcxGridDBDataController& data = page.data;
    TdxMemData& table = page.module.mdUKR;
    // The viewer's tables are read-only; this one is opened to edits.
    table.SetReadOnly(false);
    for (int f = 0; f < table.FieldCount(); ++f) table.Field(f).SetReadOnly(false);
    const int share = page.Item("C1Per");
    const int name = page.Item("SCName");
    // The first rows' shares read, the others not yet.
    const int shown = data.Rows(0).RecordIndex;
    const int unread = data.Rows(data.RowCount() - 1).RecordIndex;
    const Variant before = data.Value(shown, share);
    for (const int record : {shown, unread}) {
        table.SetRecNo(record + 1);
        table.Edit();
        table.FieldByName("C1Per").SetValue(Variant(Currency{123456}));
        table.Post();
    }
    EXPECT_NE(before, Variant(Currency{123456}));
    EXPECT_EQ(data.Value(shown, share), Variant(Currency{123456}));
    EXPECT_EQ(data.Value(unread, share), Variant(Currency{123456}));
    page.ExpectCellsAreTheRecordsValues("after the edits");

    // A name edited moves its row; the shares read since go with their records.
    table.SetRecNo(shown + 1);
    table.Edit();
    table.FieldByName("SCName").SetValue(Variant(std::string("\xDF")));  // "Я"
    table.Post();
    EXPECT_NE(data.Rows(0).RecordIndex, shown);
    EXPECT_EQ(data.Value(shown, name), Variant(std::string("\xDF")));
    page.ExpectCellsAreTheRecordsValues("after the name's edit");

    table.Refresh();
    page.ExpectCellsAreTheRecordsValues("after a refresh");
}

}  // namespace
}  // namespace kord
