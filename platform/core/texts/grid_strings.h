// Built-in texts of the grid: its empty view, group-by box, filter lists, filter box and filter
// dialogs, header and footer menus, and the data controller's errors. English by default; the
// program replaces them through cxSetResourceString.
#pragma once

#include "platform/core/resource_strings.h"

namespace kord {

// --- the view -------------------------------------------------------------------------------
inline constexpr TcxResourceString scxGridNoDataText{"<No data to display>"};
// inline gives each key one address in the whole program, and the override table knows a key by
// its object. Without it, each source file would own a constexpr copy, and a text set through one
// copy would not belong to the others.
inline constexpr TcxResourceString scxGridFilterRowPrompt{"Click here to define a filter"};
// A new key also needs a line in kGridStrings at the end: the array is kept by hand, and a key
// left out of it still compiles and reads, but is passed over by code that walks the list.
inline constexpr TcxResourceString scxGridFilterIsEmpty{"<Filter is Empty>"};
// Pass a key on by reference: a copied TcxResourceString has the same builtIn text but another
// address, so it is another key to the override table.
inline constexpr TcxResourceString scxGridGroupByBoxCaption{
    "Drag a column header here to group by that column"};
// Separate from scxGridCustomizationFormCaption, "Customize", which belongs to the field chooser's
// window.
inline constexpr TcxResourceString scxGridFilterCustomizeButton{"Customize..."};

// --- filter lists ---------------------------------------------------------------------------
inline constexpr TcxResourceString scxFilterListAll{"(All)"};
// The parentheses belong to the text, as in the other entries of this group. A replacement stands
// in for the whole text, so it has to bring its own.
inline constexpr TcxResourceString scxFilterListCustom{"(Custom...)"};
inline constexpr TcxResourceString scxFilterListBlanks{"(Blanks)"};
inline constexpr TcxResourceString scxFilterListNonBlanks{"(NonBlanks)"};

// --- the custom filter dialog ---------------------------------------------------------------
inline constexpr TcxResourceString scxCustomFilterCaption{"Custom Filter"};
// Has no placeholder, so it cannot say which value was refused; scxFilterFileBadValue is the text
// that names a line and a column.
inline constexpr TcxResourceString scxCustomFilterInvalidValue{"Invalid value"};
// A fragment: "Use" opens a sentence that the next two texts end, with room between for the
// wildcard itself. A translation has to read well in the same order.
inline constexpr TcxResourceString scxCustomFilterUse{"Use"};
inline constexpr TcxResourceString scxCustomFilterSingleCharacter{
    "to represent any single character"};
inline constexpr TcxResourceString scxCustomFilterAnyCharacters{
    "to represent any series of characters"};
inline constexpr TcxResourceString scxCustomFilterAnd{"AND"};
inline constexpr TcxResourceString scxCustomFilterOr{"OR"};
inline constexpr TcxResourceString scxCustomFilterShowRowsWhere{"Show rows where:"};

// --- the filter control and the filter builder ----------------------------------------------
inline constexpr TcxResourceString scxFilterRootCaption{"Filter"};
// By the usual Windows and Qt convention & marks the next letter as the keyboard mnemonic: C here,
// then G, R and A. The four differ, so that a key press can pick one; a translation should place
// its own marks with the same care.
inline constexpr TcxResourceString scxFilterAddCondition{"Add &Condition"};
inline constexpr TcxResourceString scxFilterAddGroup{"Add &Group"};
inline constexpr TcxResourceString scxFilterRemoveRow{"&Remove Row"};
inline constexpr TcxResourceString scxFilterClearAll{"Clear &All"};
inline constexpr TcxResourceString scxFilterAddConditionHint{
    "press the button to add a new condition"};
inline constexpr TcxResourceString scxFilterBuilderCaption{"Filter builder"};
inline constexpr TcxResourceString scxFilterBuilderOpenTitle{"Open an existing filter"};
inline constexpr TcxResourceString scxFilterBuilderSaveTitle{"Save the active filter to file"};
// The file dialog's buttons have keys of their own, scxFileDialogOpen and scxFileDialogSave,
// without the dots.
inline constexpr TcxResourceString scxFilterBuilderSaveAs{"&Save As..."};
inline constexpr TcxResourceString scxFilterBuilderOpen{"&Open..."};
inline constexpr TcxResourceString scxFilterBuilderApply{"&Apply"};
inline constexpr TcxResourceString scxFilterBuilderOk{"OK"};
inline constexpr TcxResourceString scxFilterBuilderCancel{"Cancel"};
// A label and a file mask with a bar between them. The (*.flt) before the bar is only part of the
// label; a translation changes the label and keeps the bar and the mask after it.
inline constexpr TcxResourceString scxFilterBuilderFileFilter{"Filters (*.flt)|*.flt"};
inline constexpr TcxResourceString scxFilterBuilderDefaultFileName{"untitled.flt"};
// Has no dot, while scxFilterBuilderDefaultFileName holds name and extension together. The
// extension is thus spelled in three texts, and a change to it has to reach all three.
inline constexpr TcxResourceString scxFilterBuilderFileExtension{"flt"};

// --- header and footer menus ----------------------------------------------------------------
inline constexpr TcxResourceString scxMenuSortAscending{"Sort Ascending"};
inline constexpr TcxResourceString scxMenuSortDescending{"Sort Descending"};
inline constexpr TcxResourceString scxMenuClearSorting{"Clear Sorting"};
inline constexpr TcxResourceString scxMenuGroupByThisField{"Group By This Field"};
inline constexpr TcxResourceString scxMenuRemoveFromGrouping{"Remove from grouping"};
inline constexpr TcxResourceString scxMenuGroupByBox{"Group By Box"};
inline constexpr TcxResourceString scxMenuAlignment{"Alignment"};
inline constexpr TcxResourceString scxMenuAlignLeft{"Align Left"};
inline constexpr TcxResourceString scxMenuAlignRight{"Align Right"};
inline constexpr TcxResourceString scxMenuAlignCenter{"Align Center"};
inline constexpr TcxResourceString scxMenuRemoveThisColumn{"Remove This Column"};
inline constexpr TcxResourceString scxMenuFieldChooser{"Field Chooser"};
inline constexpr TcxResourceString scxMenuBestFit{"Best Fit"};
inline constexpr TcxResourceString scxMenuBestFitAllColumns{"Best Fit (all columns)"};
inline constexpr TcxResourceString scxMenuFooter{"Footer"};
inline constexpr TcxResourceString scxMenuGroupFooters{"Group Footers"};
inline constexpr TcxResourceString scxMenuSummarySum{"Sum"};
inline constexpr TcxResourceString scxMenuSummaryMin{"Min"};
inline constexpr TcxResourceString scxMenuSummaryMax{"Max"};
inline constexpr TcxResourceString scxMenuSummaryCount{"Count"};
inline constexpr TcxResourceString scxMenuSummaryAverage{"Average"};
// Equal in text to scxMenuGroupSummaryNone but another object: a program that replaces only this
// key leaves that one at "None".
inline constexpr TcxResourceString scxMenuSummaryNone{"None"};
// The "no summary" item of a group footer's menu.
inline constexpr TcxResourceString scxMenuGroupSummaryNone{"None"};

// --- data controller errors -----------------------------------------------------------------
inline constexpr TcxResourceString scxDataStreamReadError{"Stream read error"};
// For an exception, read these texts with ResourceText: messages are UTF-8, while
// cxGetResourceString gives Windows-1251. The built-in ASCII texts are the same bytes in both, so
// a mix-up shows only after a replacement with Cyrillic letters.
inline constexpr TcxResourceString scxDataStreamWriteError{"Stream write error"};
inline constexpr TcxResourceString scxDataItemExists{"Item already exists"};
// Unlike EListError's "List index out of bounds (%d)", the range errors here have no placeholder,
// so the text does not tell the offending index.
inline constexpr TcxResourceString scxDataRecordIndexError{"RecordIndex out of range"};
inline constexpr TcxResourceString scxDataItemIndexError{"ItemIndex out of range"};
inline constexpr TcxResourceString scxDataProviderModeError{
    "This operation is not supported in provider mode"};
inline constexpr TcxResourceString scxDataInvalidStreamFormat{"Invalid stream format"};
inline constexpr TcxResourceString scxDataRowIndexError{"RowIndex out of range"};
inline constexpr TcxResourceString scxDataCompareNotImplemented{
    "GetInfoForCompare not implemented"};
inline constexpr TcxResourceString scxDataDetailFilterControllerNotFound{
    "DetailFilterController not found"};
inline constexpr TcxResourceString scxDataNotGridMode{"DataController not in GridMode"};
inline constexpr TcxResourceString scxDataKeyFieldNotFound{"Key Field not found"};

// --- texts of this grid beyond the program's replacement table ------------------------------
// Condition names of the filter dialogs and the filter box.
inline constexpr TcxResourceString scxFilterOperatorEqual{"equals"};
// The conditions come in opposites: equal and not equal, less and greater or equal, greater and
// less or equal, like and not like, blank and not blank. Only "is one of" has no negative text
// here.
inline constexpr TcxResourceString scxFilterOperatorNotEqual{"does not equal"};
inline constexpr TcxResourceString scxFilterOperatorLess{"is less than"};
inline constexpr TcxResourceString scxFilterOperatorLessEqual{"is less than or equal to"};
inline constexpr TcxResourceString scxFilterOperatorGreater{"is greater than"};
inline constexpr TcxResourceString scxFilterOperatorGreaterEqual{"is greater than or equal to"};
inline constexpr TcxResourceString scxFilterOperatorLike{"is like"};
inline constexpr TcxResourceString scxFilterOperatorNotLike{"is not like"};
// Needs no value after it: "Price is blank" is a whole condition, while "Price is less than" still
// waits for one.
inline constexpr TcxResourceString scxFilterOperatorBlank{"is blank"};
inline constexpr TcxResourceString scxFilterOperatorNonBlank{"is not blank"};
inline constexpr TcxResourceString scxFilterOperatorInList{"is one of"};
// The field chooser's window and the hint above its list of removed columns.
inline constexpr TcxResourceString scxGridCustomizationFormCaption{"Customize"};
inline constexpr TcxResourceString scxGridCustomizationFormHint{
    "Drag a column onto the header row, or double-click it, to show it again"};
// Filter files: what the filter builder says of a file it cannot open or save, and the labels
// of its file dialogs.
inline constexpr TcxResourceString scxFilterFileDamaged{
    "The file is not a filter file, or it is damaged (line %d)"};
// The quotation marks belong to the text. With Price for %s it reads: The filter names the column
// "Price", which this grid does not have.
inline constexpr TcxResourceString scxFilterFileUnknownColumn{
    "The filter names the column \"%s\", which this grid does not have"};
inline constexpr TcxResourceString scxFilterFileBadValue{
    "The filter's value on line %d is not a value of the column \"%s\""};
// The number is the limit, not the size of the file at hand. In a FormatMessage pattern a real
// percent sign is written %%.
inline constexpr TcxResourceString scxFilterFileTooLarge{
    "The file is larger than any filter file (%d bytes at most)"};
// Pattern and file name must share an encoding when they are joined: a UTF-8 path goes with the
// text from ResourceText, not with the Windows-1251 one.
inline constexpr TcxResourceString scxFilterFileReadError{"The file %s cannot be read"};
inline constexpr TcxResourceString scxFilterFileWriteError{"The file %s cannot be written"};
// The colons are part of these three labels; a replacement has to bring its own.
inline constexpr TcxResourceString scxFileDialogLookIn{"Look in:"};
inline constexpr TcxResourceString scxFileDialogFileName{"File name:"};
inline constexpr TcxResourceString scxFileDialogFileType{"Files of type:"};
inline constexpr TcxResourceString scxFileDialogOpen{"&Open"};
inline constexpr TcxResourceString scxFileDialogSave{"&Save"};
// The filter box's switch and the hint of its clear button.
inline constexpr TcxResourceString scxFilterBoxClearHint{"Clear the filter"};
inline constexpr TcxResourceString scxFilterBoxEnableHint{"Apply the filter"};
// The column menu that the keyboard opens, and a column's filter list below its header menu.
inline constexpr TcxResourceString scxGridColumnMenuCaption{"Columns"};
// Differs from scxFilterRootCaption, "Filter", by the dots alone, yet is replaced separately.
inline constexpr TcxResourceString scxGridColumnMenuFilter{"Filter..."};

// Every key above, for whoever must treat them all alike (a check that each text on screen comes
// from a key reads the whole list).
inline constexpr const TcxResourceString* kGridStrings[] = {
    &scxGridNoDataText,
    &scxGridFilterRowPrompt,
    &scxGridFilterIsEmpty,
    &scxGridGroupByBoxCaption,
    &scxGridFilterCustomizeButton,
    &scxFilterListAll,
    &scxFilterListCustom,
    &scxFilterListBlanks,
    &scxFilterListNonBlanks,
    &scxCustomFilterCaption,
    &scxCustomFilterInvalidValue,
    &scxCustomFilterUse,
    &scxCustomFilterSingleCharacter,
    &scxCustomFilterAnyCharacters,
    &scxCustomFilterAnd,
    &scxCustomFilterOr,
    &scxCustomFilterShowRowsWhere,
    &scxFilterRootCaption,
    &scxFilterAddCondition,
    &scxFilterAddGroup,
    &scxFilterRemoveRow,
    &scxFilterClearAll,
    &scxFilterAddConditionHint,
    &scxFilterBuilderCaption,
    &scxFilterBuilderOpenTitle,
    &scxFilterBuilderSaveTitle,
    &scxFilterBuilderSaveAs,
    &scxFilterBuilderOpen,
    &scxFilterBuilderApply,
    &scxFilterBuilderOk,
    &scxFilterBuilderCancel,
    &scxFilterBuilderFileFilter,
    &scxFilterBuilderDefaultFileName,
    &scxFilterBuilderFileExtension,
    &scxMenuSortAscending,
    &scxMenuSortDescending,
    &scxMenuClearSorting,
    &scxMenuGroupByThisField,
    &scxMenuRemoveFromGrouping,
    &scxMenuGroupByBox,
    &scxMenuAlignment,
    &scxMenuAlignLeft,
    &scxMenuAlignRight,
    &scxMenuAlignCenter,
    &scxMenuRemoveThisColumn,
    &scxMenuFieldChooser,
    &scxMenuBestFit,
    &scxMenuBestFitAllColumns,
    &scxMenuFooter,
    &scxMenuGroupFooters,
    &scxMenuSummarySum,
    &scxMenuSummaryMin,
    &scxMenuSummaryMax,
    &scxMenuSummaryCount,
    &scxMenuSummaryAverage,
    &scxMenuSummaryNone,
    &scxMenuGroupSummaryNone,
    &scxDataStreamReadError,
    &scxDataStreamWriteError,
    &scxDataItemExists,
    &scxDataRecordIndexError,
    &scxDataItemIndexError,
    &scxDataProviderModeError,
    &scxDataInvalidStreamFormat,
    &scxDataRowIndexError,
    &scxDataCompareNotImplemented,
    &scxDataDetailFilterControllerNotFound,
    &scxDataNotGridMode,
    &scxDataKeyFieldNotFound,
    &scxFilterOperatorEqual,
    &scxFilterOperatorNotEqual,
    &scxFilterOperatorLess,
    &scxFilterOperatorLessEqual,
    &scxFilterOperatorGreater,
    &scxFilterOperatorGreaterEqual,
    &scxFilterOperatorLike,
    &scxFilterOperatorNotLike,
    &scxFilterOperatorBlank,
    &scxFilterOperatorNonBlank,
    &scxFilterOperatorInList,
    &scxGridCustomizationFormCaption,
    &scxGridCustomizationFormHint,
    &scxFilterFileDamaged,
    &scxFilterFileUnknownColumn,
    &scxFilterFileBadValue,
    &scxFilterFileTooLarge,
    &scxFilterFileReadError,
    &scxFilterFileWriteError,
    &scxFileDialogLookIn,
    &scxFileDialogFileName,
    &scxFileDialogFileType,
    &scxFileDialogOpen,
    &scxFileDialogSave,
    &scxFilterBoxClearHint,
    &scxFilterBoxEnableHint,
    &scxGridColumnMenuCaption,
    &scxGridColumnMenuFilter,
};

}  // namespace kord
