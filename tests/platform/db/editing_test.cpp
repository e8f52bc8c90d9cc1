// The data-set layer's editing cycle on its own: states, the order of events, what is stored,
// pending edits finished by moves, required fields, error events and refusals.
#include <gtest/gtest.h>

#include "platform/core/exceptions.h"
#include "platform/db/db_errors.h"
#include "tests/platform/db/array_data_set.h"

namespace kord {
namespace {

using testing::ArrayDataSet;
using Values = std::vector<std::optional<int32_t>>;

// Logs the editing events of a data set by name.
struct EventLog {
    std::vector<std::string> events;
    // Replaces any handlers already set. They keep this log's address, so no event may fire once
    // the log is gone. The tests declare the log after the data set, so it is destroyed first, and
    // they must finish their edits before they end.
    void Attach(TDataSet& data) {
        const auto log = [this](const char* name) {
            return [this, name](TDataSet&) { events.push_back(name); };
        };
        data.BeforeInsert = log("BeforeInsert");
        data.OnNewRecord = log("OnNewRecord");
        data.AfterInsert = log("AfterInsert");
        data.BeforeEdit = log("BeforeEdit");
        data.AfterEdit = log("AfterEdit");
        data.BeforePost = log("BeforePost");
        data.AfterPost = log("AfterPost");
        data.BeforeCancel = log("BeforeCancel");
        data.AfterCancel = log("AfterCancel");
        data.BeforeDelete = log("BeforeDelete");
        data.AfterDelete = log("AfterDelete");
    }
};

// Expects the operation to throw an EDatabaseError with exactly this message. An exception of
// another type is not caught here and fails the calling test.
void ExpectError(const std::function<void()>& operation, const char* message) {
    try {
        operation();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const EDatabaseError& error) {
        EXPECT_STREQ(error.what(), message);
    }
}

TEST(Editing, EditAndPostStoreTheRecordInTheirOrderOfEvents) {
    ArrayDataSet data({10, 20, 30});
    EventLog log;
    log.Attach(data);
    data.Open();
    data.Next();
    data.Edit();
    EXPECT_EQ(data.State(), TDataSetState::dsEdit);
    // Entering edit state changes nothing yet; Modified turns true with the first value written.
    EXPECT_FALSE(data.Modified());
    data.FieldByName("N").SetValue(Variant(21));
    EXPECT_TRUE(data.Modified());
    // Label is computed from the number in the active buffer, so it follows the edit before the
    // list does.
    EXPECT_EQ(data.FieldByName("Label").AsString(), "#21") << "the buffer shows the edit";
    data.Post();
    EXPECT_EQ(data.State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(data.Modified());
    EXPECT_EQ(data.Values(), (Values{10, 21, 30}));
    EXPECT_EQ(data.FieldByName("N").AsInteger(), 21);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost"}));
}

TEST(Editing, InsertGoesBeforeTheCurrentRecordAndAppendAfterTheLast) {
    ArrayDataSet data({10, 20});
    EventLog log;
    log.Attach(data);
    data.Open();
    data.Next();
    // The cursor is on 20, so 15 goes between 10 and 20. Append below ignores the cursor and adds
    // at the end.
    data.Insert();
    EXPECT_EQ(data.State(), TDataSetState::dsInsert);
    EXPECT_TRUE(data.FieldByName("N").IsNull()) << "a new record starts empty";
    data.FieldByName("N").SetValue(Variant(15));
    data.Post();
    data.Append();
    data.FieldByName("N").SetValue(Variant(99));
    data.Post();
    EXPECT_EQ(data.Values(), (Values{10, 15, 20, 99}));
    EXPECT_EQ(data.FieldByName("N").AsInteger(), 99) << "the posted record is current";
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"BeforeInsert", "OnNewRecord", "AfterInsert", "BeforePost",
                                        "AfterPost", "BeforeInsert", "OnNewRecord", "AfterInsert",
                                        "BeforePost", "AfterPost"}));
}

TEST(Editing, CancelDiscardsTheEditAndReturnsToTheRecord) {
    ArrayDataSet data({10, 20, 30});
    data.Open();
    data.Next();
    data.Edit();
    // Zero is a real value and not null, so the cancel has a written change to discard.
    data.FieldByName("N").SetValue(Variant(0));
    data.Cancel();
    EXPECT_EQ(data.FieldByName("N").AsInteger(), 20);
    data.Insert();
    data.FieldByName("N").SetValue(Variant(1));
    data.Cancel();
    // The cancelled insert had its own buffer contents, so the record it was started from must be
    // loaded again.
    EXPECT_EQ(data.FieldByName("N").AsInteger(), 20) << "back on the record the insert left";
    EXPECT_EQ(data.Values(), (Values{10, 20, 30}));
    data.Cancel();
    EXPECT_EQ(data.State(), TDataSetState::dsBrowse) << "cancel in browse state does nothing";
}

TEST(Editing, MovingPostsAWrittenEditAndCancelsAnUntouchedOne) {
    ArrayDataSet data({10, 20});
    data.Open();
    data.Edit();
    data.FieldByName("N").SetValue(Variant(11));
    // The edit was written to, so moving stores 11 before it leaves the record.
    data.Next();
    EXPECT_EQ(data.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(data.Values(), (Values{11, 20}));
    data.Insert();
    // Nothing was written to the new record, so moving cancels it and no empty row is stored.
    data.First();
    EXPECT_EQ(data.Values(), (Values{11, 20})) << "a new record nobody wrote is dropped";
    data.Append();
    data.FieldByName("N").SetValue(Variant(30));
    data.Close();
    EXPECT_EQ(data.Values(), (Values{11, 20, 30})) << "closing finishes the edit too";
}

TEST(Editing, DeleteRemovesTheCurrentRecordAndTheNextBecomesCurrent) {
    ArrayDataSet data({10, 20, 30});
    EventLog log;
    log.Attach(data);
    data.Open();
    data.Next();
    // The cursor stays at index 1, where 30 has moved into the place of 20.
    data.Delete();
    EXPECT_EQ(data.Values(), (Values{10, 30}));
    EXPECT_EQ(data.FieldByName("N").AsInteger(), 30);
    data.Insert();
    // The new record is not in the list yet, so there is nothing to erase: the log shows the
    // cancel events and no second BeforeDelete.
    data.Delete();
    EXPECT_EQ(data.Values(), (Values{10, 30})) << "deleting a new record cancels it";
    EXPECT_EQ(log.events, (std::vector<std::string>{"BeforeDelete", "AfterDelete", "BeforeInsert",
                                                    "OnNewRecord", "AfterInsert", "BeforeCancel",
                                                    "AfterCancel"}));
}

TEST(Editing, RecordsGivenAsValuesAreStoredInOneStep) {
    ArrayDataSet data({10});
    EventLog log;
    log.Attach(data);
    data.Open();
    data.AppendRecord({Variant(40)});
    data.First();
    // First put the cursor on 10, so 5 is inserted before it, while 40 stays behind.
    data.InsertRecord({Variant(5)});
    // With no values given, N is never written, so the record is stored with a null.
    data.AppendRecord({});
    EXPECT_EQ(data.Values(), (Values{5, 10, 40, std::nullopt}));
    EXPECT_EQ(data.State(), TDataSetState::dsBrowse);
    // Records given as values still go through the events, one AfterPost for each of the three.
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "AfterPost"), 3);
}

TEST(Editing, RequiredDataFieldsMustHaveAValueBeforeTheStorageSeesThem) {
    ArrayDataSet data({10});
    data.FieldByName("N").SetRequired(true);
    data.Open();
    data.Append();
    // The check comes before storing, so the failed post leaves the list as it was; the final
    // comparison would show a stray null otherwise.
    ExpectError([&] { data.Post(); }, "Field 'N' must have a value");
    EXPECT_EQ(data.State(), TDataSetState::dsInsert) << "the edit stays open for a value";
    // The same edit goes on after the failure, so a value and a second Post are enough.
    data.FieldByName("N").SetValue(Variant(7));
    data.Post();
    EXPECT_EQ(data.Values(), (Values{10, 7}));
}

TEST(Editing, ThePostErrorEventRetriesAbortsOrPassesTheErrorOn) {
    ArrayDataSet data({10});
    data.FieldByName("N").SetRequired(true);
    data.Open();
    std::vector<TDataAction> answers;
    int calls = 0;
    // The handler gets the action preset to daFail and changes it to choose what Post does next.
    // It refers to the local answers and calls, so it must not run after they are gone.
    data.OnPostError = [&](TDataSet& dataSet, EDatabaseError&, TDataAction& action) {
        EXPECT_EQ(action, TDataAction::daFail);
        // Each error takes the next answer, so answers needs an entry for every error a Post
        // raises. A retry that succeeds uses just one.
        action = answers[static_cast<size_t>(calls++)];
        if (action == TDataAction::daRetry) dataSet.FieldByName("N").SetValue(Variant(1));
    };
    answers = {TDataAction::daRetry};
    data.Append();
    data.Post();
    EXPECT_EQ(data.Values(), (Values{10, 1})) << "the retry found the value the event gave";

    answers = {TDataAction::daAbort};
    // Starts again at the first answer, as the list now holds a single new one.
    calls = 0;
    data.Append();
    // Aborting ends the post with EAbort in place of the database error, and the edit stays open.
    EXPECT_THROW(data.Post(), EAbort);
    EXPECT_EQ(data.State(), TDataSetState::dsInsert);
    // A handler that leaves the action at daFail lets the original error through to the caller.
    // The edit is still the one left open by the abort.
    data.OnPostError = [](TDataSet&, EDatabaseError&, TDataAction&) {};
    data.FieldByName("N").Clear();
    ExpectError([&] { data.Post(); }, "Field 'N' must have a value");
}

TEST(Editing, Refusals) {
    ArrayDataSet data({10});
    data.Open();
    ExpectError([&] { data.Post(); }, "Dataset not in edit or insert mode");
    data.SetReadOnly(true);
    for (const auto& operation : std::vector<std::function<void()>>{
             [&] { data.Edit(); }, [&] { data.Insert(); }, [&] { data.Delete(); }}) {
        ExpectError(operation, "Cannot modify a read-only dataset");
        // The refusal must come before the state changes, or the data set would be left in an edit
        // it cannot store.
        EXPECT_EQ(data.State(), TDataSetState::dsBrowse);
    }
    ArrayDataSet empty({});
    empty.Open();
    ExpectError([&] { empty.Delete(); }, "Cannot perform this operation on an empty dataset");
    // With no record to edit, Edit starts a new one where Delete refuses.
    empty.Edit();
    EXPECT_EQ(empty.State(), TDataSetState::dsInsert) << "editing nothing inserts";
    ArrayDataSet closed({1});
    // This set is never opened, so Edit must fail on that before it looks for a record.
    ExpectError([&] { closed.Edit(); }, "Cannot perform this operation on a closed dataset");
}

}  // namespace
}  // namespace kord
