/*
 * Checks the ordering of ANSI text by the Ukrainian alphabet and the sort keys that must give the
 * same order. Letters decide first, then case, and hyphens and apostrophes count only to break a
 * tie. Comparing two texts directly and comparing their keys byte by byte must agree, or a list
 * sorted by keys could not be searched by comparison.
 */
#include "platform/core/text_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/code_page.h"

namespace kord {
namespace {

// Takes UTF-8 literals and converts them, because CompareAnsiText works on ANSI bytes.
int Compare(const char* a, const char* b, bool ignoreCase) {
    return CompareAnsiText(Utf8ToAnsi(a), Utf8ToAnsi(b), ignoreCase);
}

TEST(TextCompare, UkrainianAlphabetOrder) {
    // Ukrainian letters that 1251's byte order puts elsewhere: Ґ, Є, І, Ї.
    const std::vector<const char*> ordered = {"Гарна", "Ґанок", "Дуб",      "Евка",
                                              "Єва",   "Иван",  "Ірпінь",   "Їжак",
                                              "Йосип", "Київ",  "Ярмолинці"};
    for (size_t i = 1; i < ordered.size(); ++i) {
        // Only neighbours are compared, so a failure names the exact pair out of order. By bytes
        // Ґ, Є, І and Ї would all come before А.
        EXPECT_LT(Compare(ordered[i - 1], ordered[i], false), 0)
            << ordered[i - 1] << " " << ordered[i];
    }
}

TEST(TextCompare, CaseMattersOnlyWhenAsked) {
    EXPECT_NE(Compare("київ", "КИЇВ", false), 0);
    EXPECT_EQ(Compare("київ", "КИЇВ", true), 0);
    EXPECT_EQ(Compare("Ірпінь", "ірпінь", true), 0);
    EXPECT_NE(Compare("Ірпінь", "ірпінь", false), 0);
    // In 1251 к is 0xEA and Л is 0xCB, so plain byte order would give the opposite answer.
    EXPECT_LT(Compare("київ", "ЛЬВІВ", true), 0);
    EXPECT_GT(Compare("Львів", "київ", false), 0) << "letters decide before case";
}

TEST(TextCompare, HyphensAndApostrophesWeighAlmostNothing) {
    // Compared as "Камянка" and "ІваноФранківськ": я follows і, ф follows п.
    EXPECT_GT(Compare("Кам'янка", "Камінь", false), 0);
    EXPECT_GT(Compare("Івано-Франківськ", "Іванопіль", false), 0);
    EXPECT_NE(Compare("пам'ять", "память", false), 0) << "a tie is broken on the whole text";
}

TEST(TextCompare, ComparisonStopsAtZeroAndEmptyComesFirst) {
    // The explicit length of 7 keeps the zero byte inside the string; what follows it must not
    // count.
    EXPECT_EQ(CompareAnsiText(std::string("abc\0zzz", 7), "abc", false), 0);
    EXPECT_LT(CompareAnsiText("", "a", false), 0);
    EXPECT_EQ(CompareAnsiText("", "", true), 0);
}

TEST(TextCompare, SortKeysOrderExactlyAsComparisons) {
    std::vector<std::string> names;
    for (const char* n :
         {"Львів", "львів", "Луцьк", "Кам'янець", "Камянець", "Ічня", "Іршава", "Біла Церква",
          "Бар", "", "м.Київ", "Ґадяч", "Гадяч", "абв-где", "абвгде"}) {
        names.push_back(Utf8ToAnsi(n));
    }
    for (bool ignoreCase : {false, true}) {
        // Each text meets every other in both orders and also itself, so equality and reversed
        // signs are covered as well.
        for (const auto& a : names) {
            for (const auto& b : names) {
                const int byCompare = CompareAnsiText(a, b, ignoreCase);
                const int byKey = AnsiSortKey(a, ignoreCase).compare(AnsiSortKey(b, ignoreCase));
                // compare may return any positive or negative number, so it is reduced to 1, 0 or
                // -1, the values CompareAnsiText must return.
                EXPECT_EQ(byCompare, (byKey > 0) - (byKey < 0))
                    << AnsiToUtf8(a) << " / " << AnsiToUtf8(b);
            }
        }
    }
}

}  // namespace
}  // namespace kord
