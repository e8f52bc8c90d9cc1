// The filter file's text: what a filter reads back as, and the files refused with the line that
// is wrong.
#include "platform/ui/grid/model/filter_file.h"

#include <gtest/gtest.h>

namespace kord {
namespace {

// The text is escaped twice, once for C++ and once for the file: \\\" here is \" in the file and a
// plain quote in the value.
constexpr const char* kNested =
    "kord-filter 1\n"
    "and\n"
    "  SCName like \"Гімназія \\\"Нова\\\" \\\\ %\"\n"
    "  or\n"
    "    C > 50\n"
    "    C1Per <= -12.5\n"
    "    ScTypeID in \"Гімназія\", \"Ліцей\", null\n"
    "  C10Per not-blank\n";

TEST(FilterFile, ANestedFilterReadsAndWritesBackTheSameBytes) {
    const TcxFilterFileEntry root = ParseFilterFile(kNested);
    EXPECT_EQ(root.boolOperator, TcxFilterBoolOperatorKind::fboAnd);
    ASSERT_EQ(root.entries.size(), 3u);
    const TcxFilterFileEntry& like = *root.entries[0];
    EXPECT_FALSE(like.isGroup);
    EXPECT_EQ(like.fieldName, "SCName");
    EXPECT_EQ(like.op, TcxFilterOperatorKind::foLike);
    ASSERT_EQ(like.values.size(), 1u);
    // Reading removes the file's escapes: two backslashes in the file become one.
    EXPECT_EQ(like.values[0].text, "Гімназія \"Нова\" \\ %");
    const TcxFilterFileEntry& either = *root.entries[1];
    EXPECT_TRUE(either.isGroup);
    EXPECT_EQ(either.boolOperator, TcxFilterBoolOperatorKind::fboOr);
    ASSERT_EQ(either.entries.size(), 3u);
    // A number is kept as the text it was written with, so writing it back cannot change its
    // digits.
    EXPECT_EQ(either.entries[1]->values[0],
              (TcxFilterFileValue{TcxFilterFileValue::Kind::Number, "-12.5"}));
    EXPECT_EQ(either.entries[2]->values.size(), 3u);
    // The bare word null is a kind of its own, apart from any quoted text.
    EXPECT_EQ(either.entries[2]->values[2].kind, TcxFilterFileValue::Kind::Null);
    // Lines count from 1 with the heading included: heading, root, the like condition, the or
    // group and its two comparisons come before this one.
    EXPECT_EQ(either.entries[2]->line, 7);
    EXPECT_EQ(root.entries[2]->op, TcxFilterOperatorKind::foNonBlank);
    EXPECT_EQ(FormatFilterFile(root), kNested);
    // Line ends of the other systems read the same; an empty filter is the root alone.
    std::string crlf;
    // Every line feed becomes a carriage return and a line feed. The result is still compared with
    // kNested, so writing uses plain line feeds whatever was read.
    for (const char c : std::string(kNested))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(FormatFilterFile(ParseFilterFile(crlf)), kNested);
    EXPECT_TRUE(ParseFilterFile("kord-filter 1\nor\n").entries.empty());
}

TEST(FilterFile, DamagedOrForeignFilesAreRefusedAtTheLineThatIsWrong) {
    const std::string deep = [] {
        std::string text = "kord-filter 1\nand\n";
        for (int depth = 1; depth <= kFilterFileMaxDepth; ++depth)
            text += std::string(static_cast<size_t>(2 * depth), ' ') + "or\n";
        return text;
    }();
    const struct {
        std::string bytes;
        int line;
    } cases[] = {
        {"", 1},
        {"kord-filter 2\nand\n", 1},
        {"<?xml version=\"1.0\"?>\n", 1},
        {"kord-filter 1\n", 1},
        {"kord-filter 1\n  and\n", 2},
        {"kord-filter 1\nC > 5\n", 2},
        {"kord-filter 1\nand\nor\n", 3},
        {"kord-filter 1\nand\n    C > 5\n", 3},
        {"kord-filter 1\nand\n   C > 5\n", 3},
        {"kord-filter 1\nand\n  C >> 5\n", 3},
        {"kord-filter 1\nand\n  C > \n", 3},
        {"kord-filter 1\nand\n  C > 5 6\n", 3},
        {"kord-filter 1\nand\n  C > 5.\n", 3},
        {"kord-filter 1\nand\n  C > +5\n", 3},
        {"kord-filter 1\nand\n  C blank 5\n", 3},
        {"kord-filter 1\nand\n  C in 1,2\n", 3},
        {"kord-filter 1\nand\n  SCName = \"open\n", 3},
        {"kord-filter 1\nand\n  SCName = \"bad \\x escape\"\n", 3},
        {"kord-filter 1\nand\n  SCName = \"tab\tinside\"\n", 3},
        {"kord-filter 1\nand\n  SCName = \"ends in a backslash\\", 3},
        {"kord-filter 1\nand\n  Назва = \"x\"\n", 3},
        {"kord-filter 1\nand\n  C > 5\n\n  C < 9\n", 5},
        {"kord-filter 1\nand\n  C > " + std::string(500, '9') + "\n", 3},
        {"kord-filter 1\nand\n  SCName = \"\xff\xfe\"\n", 1},      // not UTF-8
        {"kord-filter 1\nand\n  SCName = \"\xed\xa0\x80\"\n", 1},  // a surrogate
        {"kord-filter 1\nand\n  SCName = \"\xd0", 1},              // cut in a character
        {deep, kFilterFileMaxDepth + 2},
    };
    for (const auto& [bytes, line] : cases) {
        try {
            ParseFilterFile(bytes);
            ADD_FAILURE() << "read: " << bytes.substr(0, 80);
        } catch (const EcxFilterFileError& error) {
            EXPECT_NE(error.Message().find("(line " + std::to_string(line) + ")"),
                      std::string::npos)
                << error.Message() << " for " << bytes.substr(0, 80);
        }
    }
    // A file above the size cap is too large, whatever line would be wrong in it.
    try {
        ParseFilterFile("kord-filter 1\nand\n" + std::string(kFilterFileMaxSize, ' '));
        ADD_FAILURE() << "read a file above the size cap";
    } catch (const EcxFilterFileError& error) {
        EXPECT_EQ(error.Message(),
                  "The file is larger than any filter file (1048576 bytes at most)");
    }
}

}  // namespace
}  // namespace kord
