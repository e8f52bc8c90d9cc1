// Blob values: written and read through blob streams, stored when posted, carried with their
// records through inserts, deletes and sorts, and the refusals of the streams.
#include <gtest/gtest.h>

#include "platform/core/exception_handler.h"
#include "platform/core/exceptions.h"
#include "tests/memtable/table_fixtures.h"

namespace kord {
namespace {

using testing::Column;

// Checks how a table keeps blob values, using three records loaded before each test. A value
// reaches the current record either through a blob stream, which reports the change when it is
// destroyed, or through the field's bytes; Post stores it and Cancel drops it. Tests therefore end
// a writing stream before posting, and move between records or read the whole column to see the
// stored value instead of the one being edited.
class BlobTest : public ::testing::Test {
protected:
    // Three records: Name "a", "b", "c"; Notes "note a", none, "note c".
    void SetUp() override {
        table.AddField<TStringField>("Name", 10);
        table.AddField<TMemoField>("Notes");
        TMemoryStream stream = testing::WriteStream(
            {{"Name", TFieldType::ftString, 10}, {"Notes", TFieldType::ftMemo, 0}},
            {{Variant("a"), Variant("note a")},
             {Variant("b"), Variant::Null()},
             {Variant("c"), Variant("note c")}});
        // Leaves the first record current: several tests edit without moving and find "note a".
        table.LoadFromStream(stream);
    }
    // The cast is unchecked; it holds because SetUp adds Notes as a memo field.
    TBlobField& Notes() { return static_cast<TBlobField&>(table.FieldByName("Notes")); }
    std::unique_ptr<TStream> NotesStream(TBlobStreamMode mode) {
        return table.CreateBlobStream(Notes(), mode);
    }
    static std::string ReadAll(TStream& stream) {
        std::string bytes(static_cast<size_t>(stream.Size()), '\0');
        stream.SetPosition(0);
        // Read reports how much it delivered, and the text shrinks to that. The position stays at
        // the end, which a later check for reading past the end relies on.
        bytes.resize(static_cast<size_t>(stream.Read(bytes.data(), stream.Size())));
        return bytes;
    }
    static void ExpectError(const std::function<void()>& operation, const char* message) {
        try {
            operation();
            ADD_FAILURE() << "no error, expected: " << message;
        } catch (const EDatabaseError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
    TdxMemData table{"mdNotes"};
};

TEST_F(BlobTest, AWrittenAndPostedValueReadsBackAfterMovingAwayAndBack) {
    table.SetRecNo(2);
    table.Edit();
    {
        auto stream = NotesStream(TBlobStreamMode::bmWrite);
        stream->WriteBuffer("first ", 6);
        stream->WriteBuffer("second", 6);
    }
    EXPECT_TRUE(table.Modified()) << "the stream's end tells the table a field changed";
    table.Post();
    table.First();
    table.Last();
    table.SetRecNo(2);
    EXPECT_EQ(Notes().AsBytes(), "first second");
    EXPECT_EQ(Column(table, "Notes"),
              (std::vector<std::string>{"note a", "first second", "note c"}));
}

TEST_F(BlobTest, AnEmptyValueReadsAsEmptyAndIsStoredAsNone) {
    table.Edit();
    Notes().SetAsBytes("");
    table.Post();
    EXPECT_TRUE(Notes().IsNull());
    EXPECT_TRUE(table.FieldByName("Notes").Value().IsNull());
    EXPECT_TRUE((*table.StoredBlobValues(0))[0].empty());
    auto stream = NotesStream(TBlobStreamMode::bmRead);
    EXPECT_EQ(stream->Size(), 0);
}

TEST_F(BlobTest, ReadWriteStreamsReadSeekAndOverwriteInPlace) {
    table.Edit();
    auto stream = NotesStream(TBlobStreamMode::bmReadWrite);
    EXPECT_EQ(ReadAll(*stream), "note a") << "read-write starts from the value";
    char two[2];
    stream->Seek(2, SeekOrigin::Beginning);
    ASSERT_EQ(stream->Read(two, 2), 2);
    EXPECT_EQ(std::string(two, 2), "te");
    // One before the end of 6 bytes is 5, so XYZ replaces the last byte and adds two: "note XYZ",
    // 8 bytes.
    EXPECT_EQ(stream->Seek(-1, SeekOrigin::End), 5);
    stream->WriteBuffer("XYZ", 3);
    EXPECT_EQ(stream->Size(), 8);
    // The position may go past the end: the write at 10 makes the size 11, with bytes 8 and 9
    // zero.
    stream->Seek(10, SeekOrigin::Beginning);
    stream->WriteBuffer("!", 1);
    EXPECT_EQ(ReadAll(*stream), std::string("note XYZ\0\0!", 11)) << "a gap fills with zeros";
    EXPECT_EQ(stream->Read(two, 2), 0) << "nothing past the end";
    // The position is 11 here, so this aims at -9.
    stream->Seek(-20, SeekOrigin::Current);
    EXPECT_EQ(stream->Read(two, 2), 0) << "nothing before the start";
    stream.reset();
    table.Post();
    EXPECT_EQ(Notes().AsBytes(), std::string("note XYZ\0\0!", 11));
}

TEST_F(BlobTest, AWriteStreamEmptiesTheValueAtOnce) {
    table.Edit();
    // The returned stream is destroyed at once with nothing written; opening it in this mode is
    // enough to clear the value.
    NotesStream(TBlobStreamMode::bmWrite);
    EXPECT_TRUE(Notes().IsNull());
    table.Post();
    EXPECT_TRUE(Notes().IsNull());
}

TEST_F(BlobTest, WritingOutsideAnEditAndIntoAReadOnlyFieldIsRefused) {
    ExpectError([&] { NotesStream(TBlobStreamMode::bmWrite); },
                "Dataset not in edit or insert mode");
    EXPECT_EQ(ReadAll(*NotesStream(TBlobStreamMode::bmRead)), "note a") << "reading needs no edit";
    Notes().SetReadOnly(true);
    Notes().SetDisplayLabel(Utf8ToAnsi("Примітки"));  // labels are table texts
    // In edit mode the read-only flag is the one reason left to refuse. The message calls the
    // field by its label, not by its name Notes.
    table.Edit();
    ExpectError([&] { NotesStream(TBlobStreamMode::bmReadWrite); },
                "Field 'Примітки' cannot be modified");
}

TEST_F(BlobTest, TheNextWriteOutsideAnEditIsRefusedAgainAfterAPost) {
    table.Edit();
    Notes().SetAsBytes("changed");
    table.Post();
    ExpectError([&] { Notes().SetAsBytes("sneaked in"); }, "Dataset not in edit or insert mode");
    EXPECT_EQ(Notes().AsBytes(), "changed");
}

TEST_F(BlobTest, CancelDiscardsAWrittenValue) {
    table.Edit();
    Notes().SetAsBytes("discarded");
    table.Cancel();
    EXPECT_EQ(Notes().AsBytes(), "note a");
}

TEST_F(BlobTest, ValuesTravelWithTheirRecordsThroughInsertsDeletesAndSorts) {
    table.SetRecNo(2);
    // Insert puts the new record ahead of the current one, so "b" moves from 2 to 3 and its
    // missing note with it.
    table.Insert();
    table.FieldByName("Name").SetAsString("new");
    Notes().SetAsBytes("note new");
    table.Post();
    EXPECT_EQ(Column(table, "Notes"),
              (std::vector<std::string>{"note a", "note new", "", "note c"}));
    table.SetRecNo(1);
    table.Delete();
    EXPECT_EQ(Column(table, "Notes"), (std::vector<std::string>{"note new", "", "note c"}));
    table.SetSortOptions({TdxSortOption::soDesc});
    table.SetSortedField("Name");
    EXPECT_EQ(Column(table, "Name"), (std::vector<std::string>{"new", "c", "b"}));
    EXPECT_EQ(Column(table, "Notes"), (std::vector<std::string>{"note new", "note c", ""}));
    // Three values for the two fields added: the null takes the place ahead of Name. The sort
    // order is kept, so "d" lands between "new" and "c" and not at the end.
    table.AppendRecord({Variant::Null(), Variant("d"), Variant("note d")});
    EXPECT_EQ(Column(table, "Notes"),
              (std::vector<std::string>{"note new", "note d", "note c", ""}));
}

TEST_F(BlobTest, WithoutACurrentRecordAStreamIsEmptyAndWritesNothing) {
    TdxMemData empty("mdEmpty");
    empty.AddField<TMemoField>("Notes");
    empty.Open();
    // The table is not in edit mode, yet with no record the stream is given out instead of
    // refused; it just takes and returns no bytes.
    auto stream = empty.CreateBlobStream(empty.FieldByName("Notes"), TBlobStreamMode::bmWrite);
    EXPECT_EQ(stream->Size(), 0);
    EXPECT_EQ(stream->Write("x", 1), 0);
    char byte;
    EXPECT_EQ(stream->Read(&byte, 1), 0);
}

TEST_F(BlobTest, TheFieldHearsOfAChangeWhenTheStreamEndsAndItsFailureGoesToTheHandler) {
    int changes = 0;
    Notes().OnChange = [&changes](TField&) {
        ++changes;
        throw EDatabaseError("refused by the handler");
    };
    std::string handled;
    SetApplicationExceptionHandler(
        [&handled](const std::exception& error) { handled = error.what(); });
    table.Edit();
    {
        // Two writes bring one notification, sent while the stream is being destroyed. The
        // exception from OnChange does not leave the block but reaches the application's handler,
        // and the written bytes stay: x and y over the first two of "note a".
        auto stream = NotesStream(TBlobStreamMode::bmReadWrite);
        stream->WriteBuffer("x", 1);
        stream->WriteBuffer("y", 1);
        EXPECT_EQ(changes, 0);
    }
    // The handler is application-wide and refers to a local string, so it must be gone before the
    // test returns.
    SetApplicationExceptionHandler(nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(handled, "refused by the handler");
    EXPECT_EQ(Notes().AsBytes(), "xyte a");
}

}  // namespace
}  // namespace kord
