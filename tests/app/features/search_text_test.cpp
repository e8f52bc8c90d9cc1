// The searched form of names: letter case, the apostrophe's forms and the spaces beside "№" do
// not count; words are told apart; the alphabet orders the Ukrainian letters.
#include "app/search/search_text.h"

#include <gtest/gtest.h>

#include "platform/core/code_page.h"

namespace kord {
namespace {

// The literals are UTF-8 while folding works on the program's single-byte text, so they are
// converted first.
std::string Folded(const char* utf8) {
    return FoldForSearch(Utf8ToAnsi(utf8));
}

TEST(SearchText, FormsThatReadAlikeFoldAlike) {
    const struct {
        const char* a;
        const char* b;
    } alike[] = {
        {"Кам'янка", "КАМ’ЯНКА"},   {"Кам‘янка", "камянка"},       {"школа № 5", "школа №5"},
        {"школа  №  5", "ШКОЛА№5"}, {"  Ліцей   №1 ", "ліцей №1"}, {"ҐЄІЇ", "ґєії"},
    };
    for (const auto& [a, b] : alike) EXPECT_EQ(Folded(a), Folded(b)) << a << " / " << b;
    // Spaces are dropped only beside "№"; between digits they still separate words.
    EXPECT_NE(Folded("школа 15"), Folded("школа 1 5"));
    EXPECT_NE(Folded("Ліцей"), Folded("Лицей"));
}

TEST(SearchText, EachFoldedByteKnowsWhereItCameFrom) {
    // The apostrophe, the double space and the space after "№" make the folded text shorter than
    // the name, so positions in the two drift apart.
    const std::string name = Utf8ToAnsi("Кам'янська  школа № 2");
    std::vector<uint32_t> origins;
    const std::string folded = FoldForSearch(name, origins);
    ASSERT_EQ(origins.size(), folded.size());
    for (size_t i = 0; i < folded.size(); ++i) {
        // Spaces at the ends of a text are dropped, so a space folded on its own would not give a
        // space back.
        if (folded[i] == ' ') continue;
        EXPECT_EQ(FoldForSearch(name.substr(origins[i], 1)), folded.substr(i, 1)) << i;
    }
}

TEST(SearchText, TheAlphabetPutsUkrainianLettersInTheirPlaces) {
    const char* const ordered[] = {"Авангард", "Ґалаґан",  "Дача",      "Єнакієве", "Жовква",
                                   "Ізюм",     "Їжакевич", "Йосипівка", "Яблунів"};
    // Each word is compared with its neighbour only: nine words, eight comparisons.
    for (size_t i = 1; i < std::size(ordered); ++i)
        EXPECT_LT(CompareFoldedAlphabetically(Folded(ordered[i - 1]), Folded(ordered[i])), 0)
            << ordered[i - 1] << " < " << ordered[i];
}

}  // namespace
}  // namespace kord
