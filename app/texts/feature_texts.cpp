/*
 * Replaces the English built-in texts of the viewer's features by Ukrainian ones. A local table
 * pairs each key with its UTF-8 wording, and one loop converts the wording to the ANSI code page
 * and stores it as that key's override. A text fetched before the call is not changed by it, so
 * the call belongs ahead of the code that builds captions from these keys. A key without an entry
 * here is left as it was.
 */
#include "app/texts/feature_texts.h"

#include "platform/core/code_page.h"

namespace kord {

// The table refers to the keys instead of copying them; being inline constexpr, each key is one
// object throughout the program. A translation has to keep the markers of its English text, though
// they may move within the sentence: "%1 candidates" becomes "учасників: %1". The ampersand marks
// the access key and is chosen anew for the Ukrainian letters, as in "&Показати" for "&Show".
void LocalizeFeatureTexts() {
    const struct {
        const TcxResourceString& key;
        const char* text;  // UTF-8
    } texts[] = {
        {sfSearchPlaceholder, "Пошук закладу або території (Ctrl+F)"},
        {sfSearchHint,
         "Наберіть будь-яку частину назви; Enter показує першу знахідку, стрілки вгору й "
         "униз обирають іншу"},
        {sfSearchNothingFound, "Нічого не знайдено"},
        {sfSearchFound, "Знайдено: %1"},
        {sfSearchShownOf, "Знайдено: %1, показано найкращі %2"},
        {sfSearchCountry, "країна"},
        {sfSearchRegion, "область"},
        {sfSearchDistrict, "район або місто"},
        {sfSearchGoTo, "&Показати"},
        {sfActionFind, "&Пошук"},
        {sfSearchClear, "Очистити пошук"},
        {sfPinRow, "&Додати до порівняння"},
        {sfPinTotal, "Додати до порівняння підсумок: %1"},
        {sfPinAllRegions, "Додати до порівняння всі &області"},
        {sfShowComparison, "Показати &порівняння"},
        {sfRankTerritory, "&Рейтинг закладів: %1"},
        {sfToggleChart, "Показати або сховати &діаграму"},
        {sfChartTitle, "%1 — частки учасників за діапазонами балів"},
        {sfChartTotalsNote,
         "Підсумки району чи міста, області та країни — з рядків районної таблиці, усі типи "
         "закладів разом, частки зважено за кількістю учасників."},
        {sfChartTotalOf, "%1, разом"},
        {sfChartCandidates, "учасників: %1"},
        {sfChartBarHint, "%1\n%2: %3 % — %4 з %5 учасників"},
        {sfChartNoData, "Немає результатів з цього предмета"},
        {sfSaveChartPng, "Зберегти діаграму як &PNG..."},
        {sfSaveChartSvg, "Зберегти діаграму як &SVG..."},
        {sfChartFileTitle, "Файл діаграми"},
        {sfChartPngFilter, "Рисунок PNG (*.png)|*.png"},
        {sfChartSvgFilter, "Рисунок SVG (*.svg)|*.svg"},
        {sfChartSaveError, "Не вдалося зберегти діаграму у файл %1"},
        {sfChartProposedName, "Діаграма"},
        {sfColumnName, "Назва"},
        {sfColumnType, "Тип"},
        {sfColumnTerritory, "Територія"},
        {sfColumnDistrict, "Район/Місто"},
        {sfColumnRegion, "Область"},
        {sfColumnMean, "Середній бал"},
        {sfColumnMeanHint,
         "Середній бал за шкалою 100–200, обчислений із середин діапазонів (111.75, 129.75, "
         "143, 156, 167.25, 178, 186.75, 192.75, 197.5, 200), зважених за частками діапазонів"},
        {sfColumnFrom190, "Від 190.5, %"},
        {sfColumnFrom190Hint,
         "Частка учасників у діапазонах від 190.5 (190.5–195, 195.5–199.5, 200)"},
        {sfColumnBelow124, "Нижче 124, %"},
        {sfColumnBelow124Hint, "Частка учасників у діапазоні 100–123.5"},
        {sfColumnPlace, "Місце"},
        {sfBandSchool, "Заклад або територія"},
        {sfBandMeasures, "Показники"},
        {sfComparisonCaption, "Порівняння"},
        {sfSubjectLabel, "&Предмет:"},
        {sfExportButton, "&Експорт в MS EXCEL"},
        {sfExportFileTitle, "Файл Excel"},
        {sfRemovePinned, "&Вилучити"},
        {sfClearPinned, "Вилучити в&се"},
        {sfComparisonEmpty,
         "Порівняння порожнє: додайте рядки з меню таблиці, з пошуку або з діаграми"},
        {sfComparisonCount, "У порівнянні: %1"},
        {sfComparisonMissing, "з них без результатів з цього предмета: %1"},
        {sfTotalType, "усі типи, разом"},
        {sfRankingCaption, "Рейтинг закладів"},
        {sfRankingOf, "Рейтинг: %1"},
        {sfMetricLabel, "&За:"},
        {sfMetricMean, "середнім балом (із середин діапазонів)"},
        {sfMetricFrom190, "часткою від 190.5"},
        {sfMetricBelow124, "часткою нижче 124 (менша — вище)"},
        {sfThresholdLabel, "&Щонайменше учасників:"},
        {sfRankingLeftOut,
         "У рейтингу закладів: %1; не враховано %2 з кількістю учасників менше %3"},
        {sfRankingAll, "У рейтингу закладів: %1"},
        {sfRankingExportName, "Рейтинг"},
        {sfPrintPreviewCaption, "Попередній перегляд друку"},
        {sfSaveAsPdf, "Зберегти як PDF"},
        {sfPrintedPageNumber, "Сторінка %1 з %2"},
    };
    // The conversion happens here, in one place, so the table can stay readable UTF-8. Markers,
    // ampersands and line breaks are ASCII and pass through unchanged. Because the set of pairs is
    // fixed, calling the function again stores the same texts once more.
    for (const auto& [key, text] : texts) cxSetResourceString(key, Utf8ToAnsi(text));
}

}  // namespace kord
