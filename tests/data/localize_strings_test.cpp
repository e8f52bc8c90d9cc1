// The Ukrainian interface texts the data module installs at its creation: what every key reads
// once the table has run, and the texts users meet in the grids.
#include "data/localize_strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "data/data_module.h"
#include "platform/core/code_page.h"
#include "platform/core/texts/editor_strings.h"
#include "platform/core/texts/grid_strings.h"
#include "platform/core/texts/scheduler_print_strings.h"

namespace kord {
namespace {

enum class Reading { Ukrainian, AlteredEnglish, BuiltInEnglish, Empty };

Reading ReadingOf(const TcxResourceString& key) {
    const std::string text = cxGetResourceString(key);
    if (text.empty()) return Reading::Empty;
    if (text == key.builtIn) return Reading::BuiltInEnglish;
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? Reading::AlteredEnglish : Reading::Ukrainian;
}

// The keys of the table with the positions of their pairs, in first-registration order.
std::map<const TcxResourceString*, std::vector<size_t>> PairsByKey() {
    std::map<const TcxResourceString*, std::vector<size_t>> pairs;
    const auto table = LocalizedStrings();
    for (size_t i = 0; i < table.size(); ++i) pairs[&table[i].key].push_back(i);
    return pairs;
}

std::string RegisteredText(const TLocalizedString& pair) {
    return pair.text == kBuiltInText ? pair.key.builtIn : Utf8ToAnsi(pair.text);
}

std::string Utf8Of(const TcxResourceString& key) {
    return AnsiToUtf8(cxGetResourceString(key));
}

struct ExpectedText {
    const TcxResourceString& key;
    const char* text;  // UTF-8
};

void ExpectTexts(std::initializer_list<ExpectedText> cases) {
    for (const auto& [key, text] : cases) EXPECT_EQ(Utf8Of(key), text) << key.builtIn;
}

TEST(LocalizeStrings, CreatingTheDataModuleLeavesEveryKeyAsTheTableSays) {
    const auto pairs = PairsByKey();
    // Whatever the keys read before, the run alone decides what they read after.
    for (const auto& [key, positions] : pairs) cxSetResourceString(*key, "?");
    TDataM module;

    EXPECT_EQ(LocalizedStrings().size(), 331u);
    EXPECT_EQ(pairs.size(), 294u);
    std::map<Reading, int> readings;
    int registeredTwice = 0;
    for (const auto& [key, positions] : pairs) {
        SCOPED_TRACE(key->builtIn);
        ASSERT_LE(positions.size(), 2u);
        if (positions.size() == 2) ++registeredTwice;
        EXPECT_EQ(cxGetResourceString(*key), RegisteredText(LocalizedStrings()[positions.back()]));
        ++readings[ReadingOf(*key)];
    }
    EXPECT_EQ(registeredTwice, 37);
    EXPECT_EQ(readings[Reading::Ukrainian], 220);
    EXPECT_EQ(readings[Reading::AlteredEnglish], 4);
    EXPECT_EQ(readings[Reading::BuiltInEnglish], 68);
    EXPECT_EQ(readings[Reading::Empty], 2);
}

TEST(LocalizeStrings, KeysNamedTwiceReadTheirLaterText) {
    TDataM module;
    ExpectTexts({
        {scxDateButtonClear, "Осистити"},  // "Очистити" first
        {scxDateButtonNow, "Зараз"},
        {scxEditValueOutOfBounds, "Value out of bounds"},    // set back to English
        {scxEditInvalidValue, "The edit value is invalid"},  // among the mask errors
        {scxEditorButtonOk, "&OK"},                          // "&ОК" first
        {scxEditorPictureLower, "(picture)"},                // "(картинка)" first
        {scxEditorCut, "Вирізати"},                          // "Ви&різати" first
        {scxEditorSaveAs, "Зберегти як..."},                 // "Зберегти &Як..." first
        {scxDateWordNow, "сьогодні"},                        // the same as "today"
        {scxDateWordThursday, "Четверг"},
    });
}

// The header menu's texts are checked where the menu is built (the grid's widget tests).
TEST(LocalizeStrings, TheGridsTextsReadUkrainian) {
    TDataM module;
    ExpectTexts({
        {scxGridNoDataText, "Відсутні дані"},
        {scxGridGroupByBoxCaption, "Перетягніть сюди необхідну(і) колонку(и) для групування"},
        {scxMenuSummaryNone, "Нічого"},
        {scxMenuGroupSummaryNone, "Нічого "},  // the trailing space is the program's
        {scxFilterListAll, "(Всі)"},
        {scxFilterListCustom, "(Налаштувати...)"},
        {scxCustomFilterInvalidValue, "Невірне значення"},
        {scxFilterBuilderOk, "ОК"},  // Cyrillic letters
        {scxFilterBuilderDefaultFileName, "untitled.flt"},
        {scxDataProviderModeError, "Ця операція не підтримується в режимі \"provider mode\""},
    });
    EXPECT_EQ(cxGetResourceString(scxFilterBuilderOk), "\xCE\xCA");
    // Keys of other areas with the same English text keep their own texts.
    EXPECT_EQ(Utf8Of(scxEditOk), "Так");
    EXPECT_EQ(Utf8Of(scxPrintCancel), "&Скасувати");
    EXPECT_EQ(Utf8Of(scxEditCancel), "Відмінити");
}

TEST(LocalizeStrings, OddTextsStandAsTheProgramHasThem) {
    TDataM module;
    ExpectTexts({
        {scxRegExprPlusNotApplicable, "The '+'quantifier cannot be applied here"},
        {scxRegExprStarNotApplicable, "The '*'quantifier cannot be applied here"},
        {scxRegExprEmptyAlternative, "Thealternative should not be empty"},
        {scxEditCheckBoxGrayed, ""},
        {scxEditNullDisplayText, ""},
        {scxNavigatorGotoBookmark, "перейти до закладки"},
        {scxNavigatorDeleteConfirmation, "Вилучити запис"},
        {scxPrintPrinter, "Принтер "},
        {scxRecurrenceRange, "Діапазон повторення"},
        {scxResourcesPrevious, "Попереднія ресурс"},
        {scxSchedulerTimeScale15, "1&5 хвилин"},
    });
    // The editor description loses one blank of its built-in text.
    std::string mru = scxEditorDescriptionMRU.builtIn;
    const std::string tail = "(MRU) within a dropdown window";
    ASSERT_TRUE(mru.ends_with(tail));
    mru.replace(mru.size() - tail.size(), tail.size(), "(MRU) within adropdown window");
    EXPECT_EQ(cxGetResourceString(scxEditorDescriptionMRU), mru);
}

// A Latin letter typed among Cyrillic ones looks right and reads wrong ("Bідсутні"): no word of
// a Ukrainian text mixes the two alphabets.
TEST(LocalizeStrings, EveryTextFitsWindows1251AndNoWordMixesAlphabets) {
    for (const TLocalizedString& pair : LocalizedStrings()) {
        if (pair.text == kBuiltInText) continue;
        const std::u16string text = Utf8ToWide(pair.text);
        bool latin = false, cyrillic = false;
        for (size_t i = 0; i <= text.size(); ++i) {
            const char16_t c = i < text.size() ? text[i] : u' ';
            if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) {
                latin = true;
            } else if (c >= u'\x0400' && c <= u'\x04FF') {
                cyrillic = true;
            } else if (c != u'&' && c != u'\'') {
                EXPECT_FALSE(latin && cyrillic) << pair.text;
                latin = cyrillic = false;
            }
        }
        bool lossless = false;
        Utf8ToAnsi(pair.text, kSystemAnsiCodePage, &lossless);
        EXPECT_TRUE(lossless) << pair.text;
    }
}

}  // namespace
}  // namespace kord
