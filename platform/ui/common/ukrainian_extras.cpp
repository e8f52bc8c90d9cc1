#include "platform/ui/common/ukrainian_extras.h"

#include "platform/core/code_page.h"
#include "platform/core/texts/grid_strings.h"

namespace kord {

void LocalizeComponentExtras() {
    const struct {
        const TcxResourceString& key;
        const char* text;  // UTF-8
    } texts[] = {
        {scxFilterOperatorEqual, "дорівнює"},
        {scxFilterOperatorNotEqual, "не дорівнює"},
        {scxFilterOperatorLess, "менше ніж"},
        {scxFilterOperatorLessEqual, "менше або дорівнює"},
        {scxFilterOperatorGreater, "більше ніж"},
        {scxFilterOperatorGreaterEqual, "більше або дорівнює"},
        {scxFilterOperatorLike, "схоже на"},
        {scxFilterOperatorNotLike, "не схоже на"},
        {scxFilterOperatorBlank, "порожнє"},
        {scxFilterOperatorNonBlank, "не порожнє"},
        {scxFilterOperatorInList, "одне з"},
        {scxFilterBoxClearHint, "Скасувати фільтр"},
        {scxFilterBoxEnableHint, "Застосувати фільтр"},
    };
    for (const auto& [key, text] : texts) cxSetResourceString(key, Utf8ToAnsi(text));
}

}  // namespace kord
