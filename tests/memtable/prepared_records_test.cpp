// Records decoded before their load, on a twin of the table: the load takes them and leaves the
// table, the stream position and the failure exactly as decoding them there would, whatever the
// stream; an offer for other bytes is ignored.
#include "memtable/prepared_records.h"

#include <gtest/gtest.h>

#include "memtable/load_comparison.h"
#include "tests/memtable/table_fixtures.h"

namespace kord {
namespace {

using testing::Bytes;

struct StreamCase {
    const char* name;
    std::vector<uint8_t> bytes;
};

// Each case is a complete input for one load. Callers rely on the order: the second test takes
// element 0 and reads its first record without a check, so the two-record stream has to stay in
// front.
std::vector<StreamCase> Cases() {
    const Bytes whole = Bytes()
                            .Header()
                            .Put(int32_t{3})
                            .Definition(10, 1, "ID")
                            .Definition(10, 1, "Extra")
                            .Definition(150, 1, "TerName")
                            .Text("0500000000")
                            .NullText()
                            .Text("Vinnytsia")
                            .Text("0700000000")
                            .Text("x")
                            .NullText();
    // Three bytes take away more than the closing null text, which is a lone flag, so the cut
    // lands inside the one-character text before it. The first record stays whole.
    std::vector<uint8_t> cut = whole.Data();
    cut.resize(cut.size() - 3);
    // The definition announces a name of 256 characters and the stream ends there, so this load
    // stops before any record.
    const Bytes tooLongName =
        Bytes().Header().Put(int32_t{1}).Put(int32_t{10}).Put(int16_t{1}).Put(int16_t{256});
    return {{"whole", whole.Data()},
            {"cut inside the last record", cut},
            {"a name longer than the format holds", tooLongName.Data()},
            {"empty", {}}};
}

TEST(PreparedRecords, TheLoadTakesThemAndEndsAsDecodingWouldWhateverTheStream) {
    // The reference matters: preparing and loading must see the same vector, since an offer is
    // matched by where the bytes lie, not by their content.
    for (const StreamCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        TdxMemData decoded{"mdRegions"};
        testing::DeclareTerritoryFields(decoded);
        TCustomMemoryStream plain(c.bytes);
        const StoredImage expected = LoadImage(decoded, plain);

        TdxMemData prepared{"mdRegions"};
        testing::DeclareTerritoryFields(prepared);
        // The fields are declared before this call because the twin is made from the table as it
        // stands here.
        std::unique_ptr<TdxPreparedRecords> records =
            TdxPreparedRecords::Prepare(prepared, c.bytes);
        ASSERT_NE(records, nullptr);
        // Read before the move below, which empties the pointer. Streams that yield no record
        // leave it null.
        const uint8_t* firstBlock =
            records->Twin().StoredRecordCount() > 0 ? records->Twin().StoredRecord(0) : nullptr;
        prepared.OfferPreparedRecords(std::move(records));
        TCustomMemoryStream same(c.bytes);
        EXPECT_EQ(LoadImage(prepared, same), expected);
        // Equal images alone would also pass if the load decoded again; the same block address
        // shows that the prepared block itself was handed over.
        if (firstBlock != nullptr) {
            EXPECT_EQ(prepared.StoredRecord(0), firstBlock) << "taken, not decoded again";
        }
    }
}

TEST(PreparedRecords, AnOfferForOtherBytesIsDecodedAsUsualAndDropped) {
    const std::vector<uint8_t> bytes = Cases()[0].bytes;
    TdxMemData table{"mdRegions"};
    testing::DeclareTerritoryFields(table);
    std::unique_ptr<TdxPreparedRecords> records = TdxPreparedRecords::Prepare(table, bytes);
    const uint8_t* firstBlock = records->Twin().StoredRecord(0);
    table.OfferPreparedRecords(std::move(records));
    const std::vector<uint8_t> copy = bytes;  // equal bytes elsewhere
    TCustomMemoryStream other(copy);
    const StoredImage image = LoadImage(table, other);
    EXPECT_EQ(image.records.size(), 2u);
    EXPECT_NE(table.StoredRecord(0), firstBlock);
    // These are the very bytes the offer was made for, so an offer still held would be taken now.
    TCustomMemoryStream same(bytes);
    EXPECT_EQ(LoadImage(table, same), image) << "the offer went with the load before";
    EXPECT_NE(table.StoredRecord(0), firstBlock);
}

}  // namespace
}  // namespace kord
