// The data-set layer on its own: finding fields, walking records, and what data links are told.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/exceptions.h"
#include "platform/db/data_source.h"
#include "tests/platform/db/array_data_set.h"

namespace kord {
namespace {

using testing::ArrayDataSet;

// Records every notice a view receives, in order.
struct RecordingLink : TDataLink {
    std::vector<std::string> notices;
    // Asks for the state at the moment of the notice, so the link must already know whether its
    // data set is open.
    void ActiveChanged() override { notices.push_back(Active() ? "active" : "inactive"); }
    void DataSetChanged() override { notices.push_back("changed"); }
    void DataSetScrolled(int distance) override {
        notices.push_back("scrolled " + std::to_string(distance));
    }
};

TEST(DataSet, FieldsAreFoundByNameIgnoringCase) {
    ArrayDataSet data({1});
    EXPECT_EQ(data.FindField("label"), &data.Field(1));
    EXPECT_EQ(data.FindField("LABEL"), &data.Field(1));
    // A name must match in full, not just by its beginning.
    EXPECT_EQ(data.FindField("Lab"), nullptr);
    try {
        data.FieldByName("Missing");
        FAIL();
    } catch (const EDatabaseError& error) {
        EXPECT_STREQ(error.what(), "Field 'Missing' not found");
    }
    EXPECT_THROW(data.AddField<TIntegerField>("n"), EDatabaseError)
        << "names are unique ignoring case";
}

TEST(DataSet, TheFieldIndexFollowsRenamesRemovalsAndCyrillicCase) {
    ArrayDataSet data({1});
    TField& extra =
        data.AddField<TIntegerField>("\xCA\xB3\xEB\xFC\xEA\xB3\xF1\xF2\xFC");  // Кількість
    // Every letter is in the opposite case to the stored name. І and і lie one apart in 1251 and
    // the other letters 0x20 apart, so folding by one fixed distance would fail here.
    EXPECT_EQ(data.FindField("\xEA\xB2\xCB\xDC\xCA\xB2\xD1\xD2\xDC"), &extra) << "КІЛЬКІСТЬ";
    // Renaming must add the new name to the index and also drop the old one.
    extra.SetFieldName("Count");
    EXPECT_EQ(data.FindField("COUNT"), &extra);
    EXPECT_EQ(data.FindField("\xCA\xB3\xEB\xFC\xEA\xB3\xF1\xF2\xFC"), nullptr);
    // Removing the first field moves the others down by one, so the index must then give Label as
    // 0 and Count as 1.
    data.RemoveField(data.Field(0));
    EXPECT_EQ(data.FindField("n"), nullptr);
    EXPECT_EQ(data.FindField("label"), &data.Field(0));
    EXPECT_EQ(data.FindField("count"), &data.Field(1));

    // Each added name is checked against those present; scanning them all would take about 1.25
    // billion comparisons. Two fields come first, so F49999 ends up at 50001.
    for (int i = 0; i < 50000; ++i) data.AddField<TIntegerField>("F" + std::to_string(i));
    EXPECT_EQ(data.FindField("f49999"), &data.Field(50001));
    EXPECT_EQ(data.FindField("F50000"), nullptr);
}

TEST(DataSet, FieldListsComeFromNamesSeparatedBySemicolons) {
    ArrayDataSet data({1});
    // The blank after the semicolon is not part of the name, and the list follows the text's
    // order, not that of the fields.
    const std::vector<TField*> list = data.GetFieldList("Label; N");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->FieldName(), "Label");
    EXPECT_EQ(list[1]->FieldName(), "N");
    EXPECT_TRUE(data.GetFieldList("").empty());
    // One unknown name fails the whole call, even though N was found.
    EXPECT_THROW(data.GetFieldList("N;Nope"), EDatabaseError);
}

TEST(DataSet, WalksItsRecordsAndReadsValues) {
    ArrayDataSet data({10, 20, 30});
    data.Open();
    std::vector<std::string> labels;
    // Eof turns true when Next finds no further record, not on reaching the last one, so the body
    // also runs for 30.
    for (data.First(); !data.Eof(); data.Next())
        labels.push_back(data.FieldByName("Label").AsString());
    EXPECT_EQ(labels, (std::vector<std::string>{"#10", "#20", "#30"}));
    EXPECT_EQ(data.FieldByName("N").AsInteger(), 30) << "the last record stays current at the end";
    data.Prior();
    EXPECT_EQ(data.FieldByName("N").Value(), Variant(20));
}

TEST(DataSet, ViewsLearnOfOpeningScrollingAndClosing) {
    ArrayDataSet data({1, 2, 3});
    TDataSource source(&data);
    RecordingLink link;
    // Attached before opening, so that the link hears the opening itself.
    link.SetDataSource(&source);
    data.Open();
    data.Next();
    // Just one record is left below the second of three, so the notice gives the distance really
    // moved, 1 and not 5.
    data.MoveBy(5);
    data.Close();
    EXPECT_EQ(link.notices, (std::vector<std::string>{"active", "changed", "scrolled 1",
                                                      "scrolled 1", "inactive"}));
}

TEST(DataSet, DisabledControlsHearOnceWhenEnabledAgain) {
    ArrayDataSet data({1, 2, 3});
    TDataSource source(&data);
    RecordingLink link;
    link.SetDataSource(&source);
    data.Open();
    link.notices.clear();
    data.DisableControls();
    // Disabling nests: two calls here need two calls to EnableControls before notices flow again.
    data.DisableControls();
    for (data.First(); !data.Eof(); data.Next()) {
    }
    data.EnableControls();
    EXPECT_TRUE(link.notices.empty()) << "still disabled once more";
    data.EnableControls();
    // The whole walk is reported as a single change, without the separate scrolls.
    EXPECT_EQ(link.notices, (std::vector<std::string>{"changed"}));
}

TEST(DataSet, DisabledSourcesAndDestroyedPartnersDetach) {
    // Held by pointer so that the data set can be destroyed while the source and the link still
    // live.
    auto data = std::make_unique<ArrayDataSet>(std::vector<std::optional<int32_t>>{1});
    TDataSource source(data.get());
    RecordingLink link;
    link.SetDataSource(&source);
    data->Open();
    // The data set stays open; a disabled source makes its links inactive all the same.
    source.SetEnabled(false);
    EXPECT_FALSE(link.Active());
    source.SetEnabled(true);
    EXPECT_TRUE(link.Active());
    data.reset();
    // The source must forget a destroyed data set, or its next use would follow a dangling
    // pointer.
    EXPECT_EQ(source.DataSet(), nullptr);
    EXPECT_FALSE(link.Active());
    {
        TDataSource shortLived;
        // This moves the link away from the first source. The new one dies at the closing brace
        // and must detach the link by then.
        link.SetDataSource(&shortLived);
    }
    EXPECT_EQ(link.DataSource(), nullptr);
}

}  // namespace
}  // namespace kord
