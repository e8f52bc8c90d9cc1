/*
 * Checks the table of user-visible texts, where each key starts with a built-in text that can be
 * replaced at run time. Replacements are shared by the whole process and outlast the test that
 * makes them, so tests that replace a text first create a Restore for its key. Keys are told apart
 * by identity and not by their English text.
 */
#include "platform/core/resource_strings.h"

#include <gtest/gtest.h>

#include "platform/core/code_page.h"
#include "platform/core/texts/editor_strings.h"
#include "platform/core/texts/grid_strings.h"
#include "platform/core/texts/scheduler_print_strings.h"

namespace kord {
namespace {

// Puts a key's built-in text back when a test ends.
struct Restore {
    const TcxResourceString& key;
    // Writes the built-in text back as a replacement, and runs even when the test leaves early by
    // an exception.
    ~Restore() { cxSetResourceString(key, key.builtIn); }
};

TEST(ResourceStrings, KeysReadTheirBuiltInTextUntilReplacedAndTheLaterPairWins) {
    Restore restore{scxDateButtonClear};
    EXPECT_EQ(cxGetResourceString(scxDateButtonClear), "Clear");
    cxSetResourceString(scxDateButtonClear, Utf8ToAnsi("Очистити"));
    // The two replacements differ in one letter, which shows which of them is in force.
    cxSetResourceString(scxDateButtonClear, Utf8ToAnsi("Осистити"));
    EXPECT_EQ(AnsiToUtf8(cxGetResourceString(scxDateButtonClear)), "Осистити");
}

TEST(ResourceStrings, EqualEnglishTextsOfDifferentAreasAreDifferentKeys) {
    Restore builder{scxFilterBuilderOk}, editor{scxEditOk}, print{scxPrintCancel};
    EXPECT_STREQ(scxFilterBuilderOk.builtIn, scxEditOk.builtIn);
    cxSetResourceString(scxFilterBuilderOk, Utf8ToAnsi("ОК"));
    cxSetResourceString(scxEditOk, Utf8ToAnsi("Так"));
    EXPECT_EQ(AnsiToUtf8(cxGetResourceString(scxFilterBuilderOk)), "ОК");
    EXPECT_EQ(AnsiToUtf8(cxGetResourceString(scxEditOk)), "Так");
    // This key also reads "OK" but was not replaced, so it must keep its text while its two
    // namesakes change.
    EXPECT_EQ(cxGetResourceString(scxEditDialogOk), "OK");
    cxSetResourceString(scxPrintCancel, Utf8ToAnsi("&Скасувати"));
    EXPECT_EQ(cxGetResourceString(scxFilterBuilderCancel), "Cancel");
    EXPECT_EQ(cxGetResourceString(scxEditCancel), "Cancel");
}

TEST(ResourceStrings, BuiltInTextsKeepTheirBlanksAndEmptyOnesAreRegistered) {
    Restore restore{scxEditNullDisplayText};
    EXPECT_EQ(cxGetResourceString(scxPrintPrinter), " Printer ");
    EXPECT_EQ(cxGetResourceString(scxRecurrenceRange), " Range of recurrence ");
    EXPECT_EQ(cxGetResourceString(scxEditNullDisplayText), "");
    // An empty replacement is a valid text and must read back as empty.
    cxSetResourceString(scxEditNullDisplayText, "");
    EXPECT_EQ(cxGetResourceString(scxEditNullDisplayText), "");
}

}  // namespace
}  // namespace kord
