/*
 * Writes five records to a memory stream through the stream writer, loads them into a table that
 * declares the same fields, and reads them back. The writer needs its calls in order: header,
 * field definitions, then the values record by record in definition order. Filtering, Locate and
 * Lookup then run on the loaded table.
 */
#include <gtest/gtest.h>

#include "memtable/mem_data.h"
#include "memtable/stream_writer.h"
#include "platform/core/code_page.h"
using namespace kord;
TEST(Smoke, RoundTrip) {
    TMemoryStream s;
    TdxMemDataStreamWriter w(s);
    w.WriteHeader();
    w.WriteFieldDefinitions({{"ID", TFieldType::ftString, 10},
                             {"C", TFieldType::ftInteger, 4},
                             {"P", TFieldType::ftBCD, 34}});
    for (int i = 0; i < 5; ++i) {
        w.WriteValue(Variant("id" + std::to_string(i)));
        w.WriteValue(Variant(i * 10));
        w.WriteValue(Variant(Currency{104727}));
    }
    TdxMemData t("mdT");
    t.AddField<TStringField>("ID", 10);
    t.AddField<TIntegerField>("C");
    t.AddField<TBCDField>("P", 4);
    s.SetPosition(0);
    t.LoadFromStream(s);
    EXPECT_EQ(t.RecordCount(), 5);
    EXPECT_EQ(t.RecNo(), 1);
    int n = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        EXPECT_EQ(t.FieldByName("ID").AsString(), "id" + std::to_string(n));
        EXPECT_EQ(t.FieldByName("RecId").AsInteger(), n + 1);
        EXPECT_EQ(t.FieldByName("P").Value().AsCurrency(), Currency{104727});
        ++n;
    }
    EXPECT_EQ(n, 5);
    // C holds 0, 10, 20, 30 and 40, so id2, id3 and id4 pass. RecNo counts within this view, which
    // puts id4 at 3.
    t.SetOnFilterRecord([](TDataSet& d, bool& a) { a = d.FieldByName("C").AsInteger() >= 20; });
    t.SetFiltered(true);
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(t.FieldByName("ID").AsString(), "id2");
    EXPECT_TRUE(t.Locate("ID", Variant("id4"), {}));
    EXPECT_EQ(t.RecNo(), 3);
    EXPECT_EQ(t.Lookup("C", Variant(30), "ID").AsAnsiString(), "id3");
}
