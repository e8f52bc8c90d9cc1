/*
 * Checks conversion between single-byte or multi-byte ANSI text, UTF-8 and UTF-16, and the case
 * folding built on it. Calls that name no code page are expected to use 1251, so the expected
 * bytes are written out for that page.
 */
#include "platform/core/code_page.h"

#include <gtest/gtest.h>

namespace kord {
namespace {

TEST(CodePage, Windows1251RoundTripsUkrainianText) {
    const std::string ansi = "\xD3\xCA\xD0\xC0\xAF\xCD\xC0 \xB3\xBA \xB2\xAA";  // УКРАЇНА іє ІЄ
    EXPECT_EQ(AnsiToUtf8(ansi), "УКРАЇНА іє ІЄ");
    EXPECT_EQ(Utf8ToAnsi("УКРАЇНА іє ІЄ"), ansi);
    EXPECT_EQ(AnsiToWide(ansi), u"УКРАЇНА іє ІЄ");
}

TEST(CodePage, UnrepresentableCharactersBecomeQuestionMarks) {
    bool lossless = true;
    EXPECT_EQ(WideToAnsi(u"a\u4E2Db", 1251, &lossless), "a?b");
    EXPECT_FALSE(lossless);
    // The call before left the flag false, so the true checked below must have been written by
    // this call.
    EXPECT_EQ(WideToAnsi(u"Київ", 1251, &lossless), Utf8ToAnsi("Київ"));
    EXPECT_TRUE(lossless);
}

TEST(CodePage, CharsetsChooseTheirCodePages) {
    // Charsets 0 and 1 name no particular script and are expected to fall back to 1251.
    struct Case {
        int charset, codePage;
    } cases[] = {{204, 1251}, {238, 1250}, {128, 932}, {130, 949},
                 {0, 1251},   {1, 1251},   {222, 874}};
    for (const auto& c : cases) EXPECT_EQ(CodePageOfCharset(c.charset), c.codePage) << c.charset;
}

TEST(CodePage, OtherCodePagesGoThroughIcu) {
    EXPECT_EQ(AnsiToWide("\xB9", 1250), u"\u0105");  // ą
    EXPECT_EQ(WideToAnsi(u"\u0105", 1250), "\xB9");
    EXPECT_EQ(AnsiToWide("\x82\xA0", 932), u"\u3042");  // あ
}

TEST(CodePage, UpperCaseFoldsLatinAndCyrillic) {
    EXPECT_EQ(AnsiUpperCase(Utf8ToAnsi("RecId їжак")), Utf8ToAnsi("RECID ЇЖАК"));
    EXPECT_TRUE(SameAnsiText("ParentID", "PARENTid"));
    EXPECT_TRUE(SameAnsiText(Utf8ToAnsi("Поле"), Utf8ToAnsi("пОЛЕ")));
    // A shared prefix is not enough: the lengths must agree too.
    EXPECT_FALSE(SameAnsiText("ID", "IDX"));
}

}  // namespace
}  // namespace kord
