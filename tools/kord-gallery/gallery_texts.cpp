/*
 * Replaces the grid's built-in interface texts with Ukrainian ones. One local table pairs resource
 * keys with UTF-8 texts, a loop converts and registers each pair, and a last call covers the
 * further component texts that the table does not hold. A control that reads a text before this
 * has run gets whatever was registered earlier, so the call belongs before the windows are built.
 */
#include "gallery_texts.h"

#include "platform/core/code_page.h"
#include "platform/core/texts/grid_strings.h"
#include "platform/ui/common/ukrainian_extras.h"

namespace kord::gallery {

// Running it again registers the same texts once more, so a repeated call changes nothing in the
// table's share of the work.
void LocalizeGalleryTexts() {
    const struct {
        // A reference, because the key is the library's own string object and the entry must name
        // that object, not a copy of it.
        const TcxResourceString& key;
        const char* text;  // UTF-8
    } texts[] = {
        {scxGridNoDataText, "Відсутні дані"},
        {scxGridFilterIsEmpty, "<Фільтр не задано>"},
        {scxGridGroupByBoxCaption, "Перетягніть сюди необхідну(і) колонку(и) для групування"},
        {scxGridFilterCustomizeButton, "Налаштування..."},
        {scxFilterListAll, "(Всі)"},
        {scxFilterListCustom, "(Налаштувати...)"},
        {scxFilterListBlanks, "(Пусті)"},
        {scxFilterListNonBlanks, "(Непусті)"},
        {scxCustomFilterCaption, "Побудова Фільтру"},
        {scxCustomFilterInvalidValue, "Невірне значення"},
        {scxCustomFilterUse, "Використати"},
        {scxCustomFilterSingleCharacter, "для любого символу"},
        {scxCustomFilterAnyCharacters, "для любого набору символів"},
        {scxCustomFilterAnd, "ТА"},
        {scxCustomFilterOr, "АБО"},
        {scxCustomFilterShowRowsWhere, "Показати рядки де:"},
        {scxFilterRootCaption, "Фільтр"},
        {scxFilterAddCondition, "Додати &умову"},
        {scxFilterAddGroup, "Додати &групу"},
        {scxFilterRemoveRow, "Вилучити &рядок"},
        {scxFilterClearAll, "&Вилучити все"},
        {scxFilterAddConditionHint, "Натисніть кнопку для додавання нової умови"},
        {scxFilterBuilderCaption, "Побудова фільтру"},
        {scxFilterBuilderApply, "&Примінити"},
        {scxFilterBuilderOk, "ОК"},
        {scxFilterBuilderCancel, "Відмінити"},
        {scxMenuSortAscending, "Сортувати по зростанню"},
        {scxMenuSortDescending, "Сортувати по убуванню"},
        {scxMenuClearSorting, "Відмінити сортування"},
        {scxMenuGroupByThisField, "Групувати по цьому полю"},
        {scxMenuRemoveFromGrouping, "Вилучити з групування"},
        {scxMenuGroupByBox, "Панель для групування"},
        {scxMenuAlignment, "Вирівнювання"},
        {scxMenuAlignLeft, "по лівій стороні"},
        {scxMenuAlignRight, "по правій стороні"},
        {scxMenuAlignCenter, "по центру"},
        {scxMenuRemoveThisColumn, "Вилучити цю колонку"},
        {scxMenuFieldChooser, "Налаштування видимості колонок"},
        {scxMenuBestFit, "Підібрати ширину"},
        {scxMenuBestFitAllColumns, "Підібрати ширину для всіх колонок"},
        {scxMenuFooter, "Підвал сітки"},
        {scxMenuGroupFooters, "Підвал групи"},
        {scxMenuSummarySum, "Сума"},
        {scxMenuSummaryMin, "Мінімальне значення"},
        {scxMenuSummaryMax, "Максимальне значення"},
        {scxMenuSummaryCount, "Кількість рядків"},
        {scxMenuSummaryAverage, "Середнє значення"},
        {scxMenuSummaryNone, "Нічого"},
        {scxMenuGroupSummaryNone, "Нічого "},
    };
    // The source file is UTF-8 while the resource strings take text in the ANSI code page, hence
    // the conversion of each entry. Nothing else is altered: the & that marks a menu's shortcut
    // letter and the trailing space in "Нічого " arrive as written.
    for (const auto& [key, text] : texts) cxSetResourceString(key, Utf8ToAnsi(text));
    LocalizeComponentExtras();
}

}  // namespace kord::gallery
