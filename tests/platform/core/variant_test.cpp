/*
 * Checks a value type that holds one of many kinds: integers of several widths, boolean, currency,
 * decimal, text, null or an array. A variant keeps the kind it was built from, and the As methods
 * convert on reading. Comparison reaches across kinds, so 3 equals 3.0, and it answers false where
 * a conversion would throw. Null equals nothing but null, neither an empty text nor an unset
 * variant.
 */
#include "platform/core/variant.h"

#include <gtest/gtest.h>

#include "platform/core/bcd.h"
#include "platform/core/exceptions.h"

namespace kord {
namespace {

TEST(Variant, IntegerKindsKeepTheirExactType) {
    EXPECT_EQ(Variant(int8_t{1}).Type(), VarType::Int8);
    EXPECT_EQ(Variant(uint16_t{1}).Type(), VarType::UInt16);
    EXPECT_EQ(Variant(5).Type(), VarType::Int32);
    EXPECT_EQ(Variant(int64_t{5}).Type(), VarType::Int64);
    // A boolean must not be taken for a small integer.
    EXPECT_EQ(Variant(true).Type(), VarType::Boolean);
    EXPECT_EQ(Variant("x").Type(), VarType::AnsiString);
    EXPECT_EQ(Variant(u"x").Type(), VarType::WideString);
}

TEST(Variant, NullEqualsOnlyNull) {
    EXPECT_TRUE(Variant::Null() == Variant::Null());
    EXPECT_FALSE(Variant::Null() == Variant(""));
    EXPECT_FALSE(Variant("") == Variant::Null());
    EXPECT_FALSE(Variant::Null() == Variant());
    EXPECT_TRUE(Variant("0500000000") == Variant("0500000000"));
    EXPECT_FALSE(Variant("0500000000") == Variant("0500000001"));
    EXPECT_TRUE(Variant("abc") == Variant(u"abc"));
    EXPECT_TRUE(Variant(3) == Variant(3.0));
    EXPECT_TRUE(Variant(Currency{25000}) == Variant(2.5));
    // Text that is no number makes the two unequal and raises no error.
    EXPECT_FALSE(Variant("abc") == Variant(3));
}

TEST(Variant, ConversionsBetweenKinds) {
    EXPECT_EQ(Variant("42").AsInteger(), 42);
    EXPECT_EQ(Variant(2.5).AsInteger(), 2);  // half to even
    // 2.5 and 3.5 round to their even neighbours, 2 and 4.
    EXPECT_EQ(Variant(3.5).AsInteger(), 4);
    EXPECT_EQ(Variant(Currency{25000}).AsInt64(), 2);
    EXPECT_EQ(Variant(" 10.4727 ").AsCurrency(), Currency{104727});
    // This is half of one ten-thousandth and goes up to 1; half to even would give 0.
    EXPECT_EQ(Variant("0.00005").AsCurrency(), Currency{1});
    EXPECT_EQ(Variant(CurrencyToBcd(Currency{104727})).AsCurrency(), Currency{104727});
    EXPECT_DOUBLE_EQ(Variant(Currency{-1250}).AsDouble(), -0.125);
    // The currency's text drops trailing zeros, unlike BcdToString, which keeps the stored places.
    EXPECT_EQ(Variant(Currency{-1250}).AsAnsiString(), "-0.125");
    EXPECT_EQ(Variant(2.5).AsAnsiString(), "2.5");
    EXPECT_EQ(Variant(u"Київ").AsAnsiString(), "\xCA\xE8\xBF\xE2");
    EXPECT_EQ(Variant("\xCA\xE8\xBF\xE2").AsWideString(), u"Київ");
    EXPECT_TRUE(Variant("true").AsBoolean());
}

TEST(Variant, FailedConversionsRaiseVariantErrors) {
    EXPECT_THROW(Variant::Null().AsInteger(), EVariantError);
    EXPECT_THROW(Variant::Null().AsAnsiString(), EVariantError);
    EXPECT_THROW(Variant("abc").AsDouble(), EVariantError);
    // 2^40 fits in 64 bits but not in the 32-bit result, so it must raise an error and not be cut
    // short.
    EXPECT_THROW(Variant(int64_t{1} << 40).AsInteger(), EVariantError);
    EXPECT_THROW(Variant(1e300).AsCurrency(), EVariantError);
    // Elements can be read only from an array; a single value is not treated as an array of one.
    EXPECT_THROW(Variant(5).Elements(), EVariantError);
    try {
        Variant::Null().AsInteger();
    } catch (const EVariantError& e) {
        // The message names Int64 although AsInteger was called, so changing the conversion path
        // can change this text.
        EXPECT_STREQ(e.what(), "Could not convert variant of type (Null) into type (Int64)");
    }
}

TEST(Variant, ArraysCompareElementByElement) {
    const Variant a(std::vector<Variant>{Variant("x"), Variant::Null()});
    EXPECT_EQ(a.ElementCount(), 2u);
    EXPECT_TRUE(a.Elements()[1].IsNull());
    EXPECT_TRUE(a == Variant(std::vector<Variant>{Variant("x"), Variant::Null()}));
    // The arrays differ in the second element alone, where null and an empty text must stay apart.
    EXPECT_FALSE(a == Variant(std::vector<Variant>{Variant("x"), Variant("")}));
}

}  // namespace
}  // namespace kord
