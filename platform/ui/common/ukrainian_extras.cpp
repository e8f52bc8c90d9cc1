/*
 * Gives the component texts their Ukrainian wording in one pass. Qt's own catalogue goes in first;
 * then a local table pairs resource-string keys with literals, and a loop converts each literal
 * and hands it to cxSetResourceString() under its key. The table lives only for the call, so
 * nothing here remembers that it has run.
 */
#include "platform/ui/common/ukrainian_extras.h"

#include "platform/core/code_page.h"
#include "platform/core/texts/export_strings.h"
#include "platform/core/texts/grid_strings.h"
#include "platform/core/texts/shell_strings.h"
#include "platform/ui/common/qt_translation.h"

namespace kord {

void LocalizeComponentExtras() {
    // The catalogue is installed on the running application object, so that object must exist by
    // now. A second call changes nothing, even if the first one found no catalogue.
    InstallQtTranslation();
    const struct {
        // A reference, so cxSetResourceString() is given the key object itself and not a copy of
        // it.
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
        {scxGridCustomizationFormCaption, "Налаштування колонок"},
        {scxGridCustomizationFormHint,
         "Перетягніть колонку на рядок заголовків або двічі клацніть її, щоб показати"},
        {scxFilterFileDamaged, "Файл не є файлом фільтру або пошкоджений (рядок %d)"},
        {scxFilterFileUnknownColumn, "Фільтр називає колонку \"%s\", якої немає в цій таблиці"},
        {scxFilterFileBadValue, "Значення фільтру в рядку %d не є значенням колонки \"%s\""},
        {scxPrintedPageOf, "Сторінка &P з &N"},
        {scxFilterFileTooLarge, "Файл більший за будь-який файл фільтру (щонайбільше %d байт)"},
        {scxFilterFileReadError, "Не вдалося прочитати файл %s"},
        {scxFilterFileWriteError, "Не вдалося записати файл %s"},
        {scxFileDialogLookIn, "Папка:"},
        {scxFileDialogFileName, "Ім'я файлу:"},
        {scxFileDialogFileType, "Тип файлів:"},
        {scxFileDialogOpen, "&Відкрити"},
        {scxFileDialogSave, "&Зберегти"},
        {scxFilterBoxClearHint, "Скасувати фільтр"},
        {scxFilterBoxEnableHint, "Застосувати фільтр"},
        {scxGridColumnMenuCaption, "Колонки"},
        {scxGridColumnMenuFilter, "Фільтр..."},
        {scxBarExtensionButton, "Інші команди панелі"},
        {scxPageControlScrollLeft, "Прокрутити вкладки ліворуч"},
        {scxPageControlScrollRight, "Прокрутити вкладки праворуч"},
    };
    // The literals are UTF-8 while the resource strings are set in the ANSI code page, hence the
    // conversion for each entry. New wording must keep to characters that code page has.
    for (const auto& [key, text] : texts) cxSetResourceString(key, Utf8ToAnsi(text));
}

}  // namespace kord
