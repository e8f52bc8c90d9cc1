/*
 * Stores the Ukrainian wording under its key, converted from UTF-8 to ANSI first.
 */
#include "app/texts/shell_texts.h"

#include "platform/core/code_page.h"

namespace kord {

void LocalizeShellTexts() {
    // Keep %1 in the wording: the territory's name goes there.
    cxSetResourceString(ssTerritoryNotShown,
                        Utf8ToAnsi("Не вдалося показати результати: %1.\rЗнову показано "
                                   "попередню територію."));
}

}  // namespace kord
