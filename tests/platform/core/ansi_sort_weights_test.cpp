// Keys from byte weights order Windows-1251 texts exactly as the collator they were built from: for
// every text of up to two bytes against every other, and for large random sets of names as the
// tables hold them, in Ukrainian and Russian at both strengths, and in orders with contractions.
// Collators whose options a per-byte table cannot express get none.
#include "platform/core/ansi_sort_weights.h"

#include <gtest/gtest.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/core/code_page.h"

namespace kord {
namespace {

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using CollatorPtr = std::unique_ptr<UCollator, CollatorCloser>;

CollatorPtr OpenCollator(const char* locale, UCollationStrength strength) {
    UErrorCode status = U_ZERO_ERROR;
    CollatorPtr collator(ucol_open(locale, &status));
    EXPECT_TRUE(U_SUCCESS(status)) << locale;
    ucol_setStrength(collator.get(), strength);
    return collator;
}

int Collate(const UCollator* collator, const std::u16string& a, const std::u16string& b) {
    const UCollationResult r = ucol_strcoll(
        collator, reinterpret_cast<const UChar*>(a.data()), static_cast<int32_t>(a.size()),
        reinterpret_cast<const UChar*>(b.data()), static_cast<int32_t>(b.size()));
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

// The texts sorted by their keys must climb the collator's order step by step: equal keys for
// equal texts, a greater key for a greater text. By the transitivity of the collator's order that
// proves the two orders the same over every pair of the set. `compared` gives each text as the
// collator sees it.
void ExpectKeysOrderAsTheCollator(const std::vector<std::string>& texts,
                                  const std::vector<std::u16string>& compared,
                                  const UCollator* collator,
                                  const std::function<std::string(const std::string&)>& keyOf,
                                  const char* what) {
    std::vector<std::string> keys;
    keys.reserve(texts.size());
    for (const std::string& text : texts) keys.push_back(keyOf(text));
    std::vector<size_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    int failures = 0;
    for (size_t i = 1; i < order.size() && failures < 10; ++i) {
        const size_t a = order[i - 1], b = order[i];
        const int byCollator = Collate(collator, compared[a], compared[b]);
        const int byKeys = keys[a] == keys[b] ? 0 : -1;
        if (byCollator != byKeys) {
            ++failures;
            ADD_FAILURE() << what << ": \"" << AnsiToUtf8(texts[a]) << "\" and \""
                          << AnsiToUtf8(texts[b]) << "\": keys say " << byKeys << ", the collator "
                          << byCollator;
        }
    }
}

std::vector<std::u16string> AsCollated(const std::vector<std::string>& texts) {
    std::vector<std::u16string> wide;
    for (const std::string& text : texts) wide.push_back(AnsiToWide(text));
    return wide;
}

// The empty text, every byte but zero, and every pair of them.
std::vector<std::string> TextsOfUpToTwoBytes() {
    std::vector<std::string> texts{""};
    for (int a = 1; a < 256; ++a) {
        texts.emplace_back(1, static_cast<char>(a));
        for (int b = 1; b < 256; ++b) texts.push_back({static_cast<char>(a), static_cast<char>(b)});
    }
    return texts;
}

// Names of schools and territories as the tables hold them, and as typed: words of both cases,
// hyphens, apostrophes, digits, quotes, "№", Latin letters, full stops and the ellipsis.
std::vector<std::string> RealisticNames(size_t count, unsigned seed) {
    const char* words[] = {"Київська",
                           "гімназія",
                           "загальноосвітня",
                           "школа",
                           "І-ІІІ",
                           "ступенів",
                           "Кам'янка",
                           "Кам’янець-Подільський",
                           "ліцей",
                           "ЗОШ",
                           "№",
                           "м.Львів",
                           "«Надія»",
                           "\"Еврика\"",
                           "Ґудзик",
                           "їжак",
                           "Єнакієве",
                           "навчально-виховний",
                           "комплекс",
                           "School",
                           "Lviv",
                           "Ёлка",
                           "ЭКО",
                           "Ъ",
                           "1",
                           "12",
                           "2010",
                           "…",
                           "-",
                           "'",
                           "район",
                           "область",
                           "Іллінці",
                           "ім.",
                           "Т.Г.Шевченка",
                           "(ЗНЗ)"};
    std::mt19937 random(seed);
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i) {
        std::string name;
        const size_t length = 1 + random() % 7;
        for (size_t w = 0; w < length; ++w) {
            std::string word = Utf8ToAnsi(words[random() % std::size(words)]);
            if (random() % 5 == 0) word = AnsiUpperCase(word);
            if (random() % 7 == 0) word += std::to_string(random() % 100);
            const unsigned joint = random() % 10;
            if (w > 0) name += joint == 0 ? "-" : (joint == 1 ? "" : " ");
            name += word;
        }
        names.push_back(name);
    }
    return names;
}

struct LocaleCase {
    const char* locale;
    UCollationStrength strength;
};

const LocaleCase kLocales[] = {{"uk_UA", UCOL_TERTIARY},
                               {"uk_UA", UCOL_SECONDARY},
                               {"ru_RU", UCOL_TERTIARY},
                               {"ru_RU", UCOL_SECONDARY}};

std::string CaseName(const LocaleCase& c) {
    return std::string(c.locale) + (c.strength == UCOL_TERTIARY ? " tertiary" : " secondary");
}

// Runs `check` with the collator and the byte weights of each locale and strength.
void ForEachLocale(const std::function<void(const UCollator*, const TAnsiSortWeights&,
                                            const std::string&)>& check) {
    for (const LocaleCase& c : kLocales) {
        const CollatorPtr collator = OpenCollator(c.locale, c.strength);
        const std::optional<TAnsiSortWeights> weights = TAnsiSortWeights::Build(collator.get());
        ASSERT_TRUE(weights.has_value()) << CaseName(c);
        check(collator.get(), *weights, CaseName(c));
    }
}

TEST(AnsiSortWeights, OrderEveryTextOfUpToTwoBytesAsTheCollator) {
    const std::vector<std::string> texts = TextsOfUpToTwoBytes();
    const std::vector<std::u16string> compared = AsCollated(texts);
    ForEachLocale(
        [&](const UCollator* collator, const TAnsiSortWeights& weights, const std::string& name) {
            ExpectKeysOrderAsTheCollator(
                texts, compared, collator,
                [&](const std::string& text) { return weights.Key(text); }, name.c_str());
        });
}

TEST(AnsiSortWeights, OrderRealisticNamesAsTheCollator) {
    const std::vector<std::string> names = RealisticNames(30000, 2010);
    const std::vector<std::u16string> compared = AsCollated(names);
    // Leaving hyphens and apostrophes out of the keys orders as the collator orders the names
    // without them.
    std::array<bool, 256> apostrophesAndHyphens{};
    std::vector<std::u16string> comparedWithout;
    for (const char* mark : {"-", "'", "’", "\xC2\xAD"})
        apostrophesAndHyphens[static_cast<uint8_t>(Utf8ToAnsi(mark)[0])] = true;
    for (const std::string& name : names) {
        std::string kept;
        for (const char c : name) {
            if (!apostrophesAndHyphens[static_cast<uint8_t>(c)]) kept += c;
        }
        comparedWithout.push_back(AnsiToWide(kept));
    }
    ForEachLocale(
        [&](const UCollator* collator, const TAnsiSortWeights& weights, const std::string& name) {
            ExpectKeysOrderAsTheCollator(
                names, compared, collator,
                [&](const std::string& text) { return weights.Key(text); }, name.c_str());
            ExpectKeysOrderAsTheCollator(
                names, comparedWithout, collator,
                [&](const std::string& text) { return weights.Key(text, apostrophesAndHyphens); },
                (name + " without hyphens and apostrophes").c_str());
        });
}

// Czech weighs "ch" as one letter, Croatian "lj" and "nj", Welsh "ll", and every order "l·": the
// table knows these contractions, and texts holding them are keyed from the collator's elements.
TEST(AnsiSortWeights, KeyTextsWithContractionsAsTheCollator) {
    const std::vector<std::string> texts = TextsOfUpToTwoBytes();
    const std::vector<std::string> names = RealisticNames(10000, 1251);
    const std::vector<std::u16string> comparedTexts = AsCollated(texts);
    const std::vector<std::u16string> comparedNames = AsCollated(names);
    for (const char* locale : {"cs_CZ", "hr_HR", "cy_GB"}) {
        const CollatorPtr collator = OpenCollator(locale, UCOL_TERTIARY);
        const std::optional<TAnsiSortWeights> weights = TAnsiSortWeights::Build(collator.get());
        ASSERT_TRUE(weights.has_value()) << locale;
        const auto keyOf = [&](const std::string& text) { return weights->Key(text); };
        ExpectKeysOrderAsTheCollator(texts, comparedTexts, collator.get(), keyOf, locale);
        ExpectKeysOrderAsTheCollator(names, comparedNames, collator.get(), keyOf, locale);
    }
}

// Numeric ordering weighs digits by their neighbours, backwards secondaries weigh accents from
// the end, shifted punctuation and case levels add levels of their own: no table then.
TEST(AnsiSortWeights, AreNotBuiltForOptionsThatWeighInContext) {
    const struct {
        UColAttribute attribute;
        UColAttributeValue value;
    } options[] = {{UCOL_NUMERIC_COLLATION, UCOL_ON},
                   {UCOL_FRENCH_COLLATION, UCOL_ON},
                   {UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED},
                   {UCOL_CASE_FIRST, UCOL_UPPER_FIRST},
                   {UCOL_CASE_LEVEL, UCOL_ON},
                   {UCOL_NORMALIZATION_MODE, UCOL_ON},
                   {UCOL_STRENGTH, UCOL_QUATERNARY}};
    for (const auto& option : options) {
        const CollatorPtr collator = OpenCollator("uk_UA", UCOL_TERTIARY);
        UErrorCode status = U_ZERO_ERROR;
        ucol_setAttribute(collator.get(), option.attribute, option.value, &status);
        ASSERT_TRUE(U_SUCCESS(status));
        EXPECT_FALSE(TAnsiSortWeights::Build(collator.get()).has_value()) << option.attribute;
    }
    const CollatorPtr plain = OpenCollator("uk_UA", UCOL_TERTIARY);
    EXPECT_TRUE(TAnsiSortWeights::Build(plain.get()).has_value());
}

}  // namespace
}  // namespace kord
