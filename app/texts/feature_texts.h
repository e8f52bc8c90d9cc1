// The texts of the viewer's search, chart, comparison, rankings and printing: keys of the one
// text-override table (platform/core/resource_strings.h) with English built-in texts, which
// LocalizeFeatureTexts replaces by their Ukrainian wording when the main window is created. Texts
// with %1, %2 … take arguments in that order (QString::arg).
#pragma once

#include "platform/core/resource_strings.h"

namespace kord {

// --- search ---------------------------------------------------------------------------------
inline constexpr TcxResourceString sfSearchPlaceholder{"Find a school or territory (Ctrl+F)"};
inline constexpr TcxResourceString sfSearchHint{
    "Type any part of a name; Enter shows the first hit, Up and Down choose another"};
inline constexpr TcxResourceString sfSearchNothingFound{"Nothing found"};
inline constexpr TcxResourceString sfSearchFound{"Found: %1"};
// %1 counts the hits found and %2 the part of them on show, for a list that is cut short;
// sfSearchFound is the wording without such a cut.
inline constexpr TcxResourceString sfSearchShownOf{"Found: %1, the best %2 shown"};
inline constexpr TcxResourceString sfSearchCountry{"country"};
inline constexpr TcxResourceString sfSearchRegion{"region"};
inline constexpr TcxResourceString sfSearchDistrict{"district or city"};
// The ampersand marks the next letter as the access key and is not itself shown. An ampersand
// meant to be seen has to be doubled.
inline constexpr TcxResourceString sfSearchGoTo{"&Show"};
inline constexpr TcxResourceString sfActionFind{"&Find"};
// What a screen reader calls the field's clear button, which shows a picture only.
inline constexpr TcxResourceString sfSearchClear{"Clear the search"};

// --- commands on rows, hits and totals ------------------------------------------------------
inline constexpr TcxResourceString sfPinRow{"&Add to comparison"};
inline constexpr TcxResourceString sfPinTotal{"Add the total of %1 to comparison"};
inline constexpr TcxResourceString sfPinAllRegions{"Add all &regions to comparison"};
inline constexpr TcxResourceString sfShowComparison{"Show the &comparison"};
inline constexpr TcxResourceString sfRankTerritory{"&Ranking of the schools of %1"};
inline constexpr TcxResourceString sfToggleChart{"Show or hide the &chart"};

// --- the chart ------------------------------------------------------------------------------
inline constexpr TcxResourceString sfChartTitle{"%1 - shares of candidates by score band"};
// Weighting matters when districts differ in size. With 100 candidates at 10 % and 300 at 20 %,
// the total is (100 * 10 + 300 * 20) / 400 = 17.5 %, not the plain average of 15 %.
inline constexpr TcxResourceString sfChartTotalsNote{
    "Totals of a district or city, a region and the country: from the per-district rows, all "
    "school types together, shares weighted by the candidates."};
inline constexpr TcxResourceString sfChartTotalOf{"%1, total"};
inline constexpr TcxResourceString sfChartCandidates{"%1 candidates"};
// The percent sign after %3 stays in the text, because QString::arg replaces just a percent sign
// followed by a digit. With a share of 12.5, 25 candidates and 200 in all, the second line ends in
// "12.5 % - 25 of 200 candidates".
inline constexpr TcxResourceString sfChartBarHint{"%1\n%2: %3 % - %4 of %5 candidates"};
inline constexpr TcxResourceString sfChartNoData{"No results for this subject"};
inline constexpr TcxResourceString sfSaveChartPng{"Save the chart as &PNG..."};
inline constexpr TcxResourceString sfSaveChartSvg{"Save the chart as &SVG..."};
inline constexpr TcxResourceString sfChartFileTitle{"Chart file"};
// The description stands before the bar and the file pattern after it. A translation may change
// the first part but must leave the pattern alone.
inline constexpr TcxResourceString sfChartPngFilter{"PNG picture (*.png)|*.png"};
inline constexpr TcxResourceString sfChartSvgFilter{"SVG drawing (*.svg)|*.svg"};
inline constexpr TcxResourceString sfChartSaveError{"The chart could not be saved to %1"};
inline constexpr TcxResourceString sfChartProposedName{"Chart"};

// --- columns of the comparison and the ranking ----------------------------------------------
inline constexpr TcxResourceString sfColumnName{"Name"};
inline constexpr TcxResourceString sfColumnType{"Type"};
inline constexpr TcxResourceString sfColumnTerritory{"Territory"};
inline constexpr TcxResourceString sfColumnDistrict{"District or city"};
inline constexpr TcxResourceString sfColumnRegion{"Region"};
inline constexpr TcxResourceString sfColumnMean{"Mean score"};
// Each midpoint is half the sum of a band's limits: (100 + 123.5) / 2 = 111.75. Half the
// candidates in the lowest band and half at 200 give (111.75 + 200) / 2 = 155.875. The numbers are
// written out here, so a change of the bands has to be carried into this text and its translation.
inline constexpr TcxResourceString sfColumnMeanHint{
    "The mean score on the 100-200 scale worked out from the bands' midpoints (111.75, 129.75, "
    "143, 156, 167.25, 178, 186.75, 192.75, 197.5, 200) weighted by the bands' shares"};
inline constexpr TcxResourceString sfColumnFrom190{"From 190.5, %"};
// These are the last three of the ten bands, fields C8Per to C10Per: shares of 5, 3 and 1 % give 9
// %.
inline constexpr TcxResourceString sfColumnFrom190Hint{
    "The share of the candidates in the bands from 190.5 (190.5-195, 195.5-199.5, 200)"};
inline constexpr TcxResourceString sfColumnBelow124{"Below 124, %"};
// This is the first band alone, field C1Per. "Below 124" and "up to 123.5" name the same band,
// since the next one starts at 124.
inline constexpr TcxResourceString sfColumnBelow124Hint{
    "The share of the candidates in the band 100-123.5"};
inline constexpr TcxResourceString sfColumnPlace{"Place"};
inline constexpr TcxResourceString sfBandSchool{"School or territory"};
inline constexpr TcxResourceString sfBandMeasures{"Measures"};

// --- the comparison window ------------------------------------------------------------------
inline constexpr TcxResourceString sfComparisonCaption{"Comparison"};
inline constexpr TcxResourceString sfSubjectLabel{"&Subject:"};
inline constexpr TcxResourceString sfExportButton{"&Export to MS EXCEL"};
inline constexpr TcxResourceString sfExportFileTitle{"Excel file"};
// Both this text and the next begin with "Remove", so their access keys are taken from later
// letters, m and a, to stay distinct.
inline constexpr TcxResourceString sfRemovePinned{"Re&move"};
inline constexpr TcxResourceString sfClearPinned{"Remove &all"};
inline constexpr TcxResourceString sfComparisonEmpty{
    "Nothing is compared yet: add rows from a grid's menu, the search or the chart"};
inline constexpr TcxResourceString sfComparisonCount{"Compared: %1"};
// Worded as a continuation of sfComparisonCount: "of them" refers to the rows counted there.
inline constexpr TcxResourceString sfComparisonMissing{
    "%1 of them without results for this subject"};
// Takes the place of a school type for a total, which covers several types at once.
inline constexpr TcxResourceString sfTotalType{"all types, total"};

// --- the ranking window ---------------------------------------------------------------------
inline constexpr TcxResourceString sfRankingCaption{"Ranking of schools"};
inline constexpr TcxResourceString sfRankingOf{"Ranking: %1"};
inline constexpr TcxResourceString sfMetricLabel{"&By:"};
inline constexpr TcxResourceString sfMetricMean{"mean score (from band midpoints)"};
inline constexpr TcxResourceString sfMetricFrom190{"share from 190.5"};
// Here a smaller share ranks higher, the reverse of the other two measures, and the wording has to
// tell the user so.
inline constexpr TcxResourceString sfMetricBelow124{"share below 124 (fewest first)"};
inline constexpr TcxResourceString sfThresholdLabel{"&Fewest candidates:"};
// "Fewer than" puts the threshold itself inside the ranking: with %3 at 10, a school with 10
// candidates is ranked and one with 9 is left out.
inline constexpr TcxResourceString sfRankingLeftOut{
    "%1 schools ranked; %2 with fewer than %3 candidates left out"};
// The wording for a ranking that leaves no school out, so it needs neither the second count nor
// the threshold.
inline constexpr TcxResourceString sfRankingAll{"%1 schools ranked"};
inline constexpr TcxResourceString sfRankingExportName{"Ranking"};

// --- printing -------------------------------------------------------------------------------
inline constexpr TcxResourceString sfPrintPreviewCaption{"Print preview"};
inline constexpr TcxResourceString sfSaveAsPdf{"Save as PDF"};
// %1 is the current page and %2 the number of pages; a translation may reorder the words around
// them but not swap the markers' meaning.
inline constexpr TcxResourceString sfPrintedPageNumber{"Page %1 of %2"};

// Replaces the built-in texts above by their Ukrainian wording.
void LocalizeFeatureTexts();

}  // namespace kord
